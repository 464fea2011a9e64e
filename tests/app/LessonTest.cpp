// The lesson on the crossing rule through the binary: the level that carries it starts its
// tutorial hint by itself, away from the first positions, with its own caption in the player's
// language, and the next level shows no caption.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "support/RunBinary.h"
#include "support/ScriptSteps.h"

namespace unbroken::testing {
namespace {

nlohmann::json ReadJson(const std::string& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The play position of the level that teaches the crossing rule, and its caption id.
std::pair<int, std::string> CrossingLesson() {
    const auto settings = ReadJson(engine::Resources::Root() + "/Settings/GameSettings.json");
    const auto& order = settings["levelOrders"];
    for (size_t i = 0; i < order.size(); ++i) {
        char name[48];
        std::snprintf(name, sizeof name, "/Levels/Level%04d.json", order[i].get<int>());
        const auto level = ReadJson(engine::Resources::Root() + name);
        if (level.contains("lesson")) return {static_cast<int>(i) + 1, level["lesson"]};
    }
    return {0, ""};
}

std::string English(const std::string& id) {
    for (const auto& item : ReadJson(engine::Resources::Root() + "/Localization/text_EN.json"))
        if (item.value("id", "") == id) return item.value("text", "");
    return "";
}

const char* const Caption = "Game/Canvas/Screens/GameWindow/TutorialText";

// Plays to the level after `played` levels and dumps the game screen a few seconds into it.
nlohmann::json ScreenAfter(const TempDir& dir, int played, const std::string& name) {
    if (played > 0) {
        const auto run = RunGame({"--headless", "--data-dir", dir.File("data"), "--seed", "3",
                                  "--autoplay", std::to_string(played)});
        EXPECT_EQ(run.status, 0) << run.output;
    }
    const std::string script = dir.File(name + ".json");
    std::ofstream(script) << nlohmann::json{
        {"steps",
         {TapStep("Game/Canvas/Screens/MenuWindow/DailyReward/Card/CollectButton", true, 3),
          TapStep("Game/Canvas/Screens/MenuWindow/PlayButton"), WaitStep(3)}}};
    const std::string dump = dir.File(name + "-dump.json");
    const auto run =
        RunGame({"--headless", "--data-dir", dir.File("data"), "--script", script, "--dump", dump});
    EXPECT_EQ(run.status, 0) << run.output;
    return ReadJson(dump);
}

TEST(CrossingLesson, ShowsItsCaptionWhereItStands) {
    const auto [position, caption] = CrossingLesson();
    ASSERT_GT(position, 2) << "the lesson stands past the first tutorial levels";
    ASSERT_FALSE(English(caption).empty()) << caption;
    TempDir dir;
    // Autoplay plays the levels before the lesson; a completion moves Play on to the next one.
    const auto dump = ScreenAfter(dir, position - 1, "lesson");
    const auto* text = FindNode(dump["scene"], Caption);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->value("activeInHierarchy", false));
    EXPECT_EQ(text->value("text", ""), English(caption));
}

TEST(CrossingLesson, TheLevelAfterItHasNoCaption) {
    const auto [position, caption] = CrossingLesson();
    TempDir dir;
    const auto dump = ScreenAfter(dir, position, "after");
    const auto* text = FindNode(dump["scene"], Caption);
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->value("activeInHierarchy", true));
}

}  // namespace
}  // namespace unbroken::testing
