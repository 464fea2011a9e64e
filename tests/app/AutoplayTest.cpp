// The game binary's --autoplay: levels played by their own solutions through the real game.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "support/RunBinary.h"

using unbroken::testing::RunGame;
using unbroken::testing::TempDir;

namespace {

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The level file the shipped play order puts at `position`.
std::string FileAt(int position) {
    std::ifstream in(engine::Resources::Root() + "/Settings/GameSettings.json");
    const auto settings = nlohmann::json::parse(in);
    char name[32];
    std::snprintf(name, sizeof name, "Level%04d", settings["levelOrders"][position - 1].get<int>());
    return name;
}

TEST(Autoplay, PlaysLevelsInARowWithoutAMistake) {
    TempDir dir;
    auto run =
        RunGame({"--headless", "--data-dir", dir.File("data"), "--seed", "7", "--autoplay", "3"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Count(run.output, ": complete, 0 mistakes"), 3u) << run.output;
    EXPECT_NE(run.output.find("autoplay: level 1 (" + FileAt(1) + ")"), std::string::npos);
    EXPECT_NE(run.output.find("autoplay: level 3 (" + FileAt(3) + ")"), std::string::npos);
    // The profile keeps the position after the last completion, so a second run goes on there.
    auto next = RunGame({"--headless", "--data-dir", dir.File("data"), "--autoplay", "1"});
    ASSERT_EQ(next.status, 0) << next.output;
    EXPECT_NE(next.output.find("autoplay: level 4 (" + FileAt(4) + "): complete"),
              std::string::npos)
        << next.output;
}

const nlohmann::json* NodeAt(const nlohmann::json& node, const std::string& path) {
    if (node.value("path", "") == path) return &node;
    if (const auto children = node.find("children"); children != node.end())
        for (const auto& child : *children)
            if (const auto* found = NodeAt(child, path)) return found;
    return nullptr;
}

// The second rank is reached on the way, so its pop-up opens mid-run; autoplay closes it with its
// own button and goes on, as a player would, instead of leaving it over the game.
TEST(Autoplay, ClosesTheNewRankPopUpAndGoesOn) {
    TempDir dir;
    const std::string dump = dir.File("scene.json");
    auto run = RunGame({"--headless", "--data-dir", dir.File("data"), "--seed", "3", "--autoplay",
                        "10", "--dump", dump});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Count(run.output, ": complete, 0 mistakes"), 10u) << run.output;
    std::ifstream in(dump);
    const auto scene = nlohmann::json::parse(in);
    const auto* popup =
        NodeAt(scene.at("scene"), "Game/Canvas/Screens/GameWindow/IQLevelPopup/PopUp");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->at("active").get<bool>());
}

TEST(Autoplay, RefusesABadCount) {
    auto run = RunGame({"--headless", "--autoplay", "0"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("--autoplay needs a number of levels of at least 1"),
              std::string::npos);
}

}  // namespace
