// The page probe the browser test steers its touches by: node centres and the solution path in
// CSS pixels of a page whose canvas has twice as many pixels as CSS pixels, and what it says of
// nodes a tap cannot reach or that do not exist.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/PageProbe.h"
#include "support/GameHarness.h"

namespace unbroken::testing {
namespace {

using nlohmann::json;

constexpr const char* GameWindow = "Game/Canvas/Screens/GameWindow";

class PageProbeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.BootToGame());
        // The screen's white cover fades and the level builds its points on its first frames.
        game.StepSeconds(2);
        const auto& camera = game.engine().camera;
        mapping = {camera.screenWidth() / 2, camera.screenHeight() / 2, camera.screenWidth(),
                   camera.screenHeight()};
    }
    bool OnPage(const json& point) const {
        const float x = point[0], y = point[1];
        return x >= 0 && y >= 0 && x <= mapping.windowWidth && y <= mapping.windowHeight;
    }

    GameHarness game;
    ScreenMapping mapping;
};

TEST_F(PageProbeTest, NodesAreFoundWhereTheyShowFromTheTopLeft) {
    PageProbe probe(game.engine(), mapping);
    const json settings =
        json::parse(probe.Node(std::string(GameWindow) + "/TopPanel/SettingsButton"));
    ASSERT_TRUE(settings["found"]);
    EXPECT_TRUE(settings["active"]);
    EXPECT_TRUE(settings["reachable"]);
    // The settings button sits in the top right corner.
    EXPECT_GT(settings["x"].get<float>(), mapping.windowWidth * 0.75f);
    EXPECT_LT(settings["y"].get<float>(), mapping.windowHeight * 0.15f);

    const json caption = json::parse(probe.Node(std::string(GameWindow) + "/LevelCaption"));
    EXPECT_EQ(caption["text"], "Level 1");

    const json hidden = json::parse(probe.Node("Game/Canvas/Screens/SettingsWindow/BackButton"));
    EXPECT_TRUE(hidden["found"]);
    EXPECT_FALSE(hidden["active"]);
    EXPECT_FALSE(hidden["reachable"]);
    EXPECT_FALSE(json::parse(probe.Node("Game/No/Such/Node"))["found"]);
}

TEST_F(PageProbeTest, TheSolutionPathIsSampledOnThePage) {
    PageProbe probe(game.engine(), mapping);
    const json level = json::parse(probe.Level(4));
    EXPECT_EQ(level["position"], 1);
    EXPECT_EQ(level["lives"], 3);
    EXPECT_FALSE(level["complete"]);
    const json& path = level["path"];
    ASSERT_GE(path.size(), 10u);
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_TRUE(OnPage(path[i])) << i;
        if (i == 0 || i + 1 == path.size()) continue;
        const float dx = path[i][0].get<float>() - path[i - 1][0].get<float>();
        const float dy = path[i][1].get<float>() - path[i - 1][1].get<float>();
        EXPECT_GE(dx * dx + dy * dy, 16.0f * 0.99f) << "points at least the spacing apart, " << i;
    }
}

}  // namespace
}  // namespace unbroken::testing
