// Texts of the string table that have a place on a screen, shown there through the binary: the
// daily view's "come back tomorrow", the game screen's out-of-lives caption, the shop's no-ads
// detail line and the settings screen's version.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/RunBinary.h"
#include "support/ScriptSteps.h"

namespace unbroken::testing {
namespace {

constexpr const char* Menu = "Game/Canvas/Screens/MenuWindow";
const std::string Game = GameWindowPath;

struct PlacedText {
    const char* name;
    nlohmann::json (*steps)();
    const char* node;  // under Game/Canvas/Screens/
    const char* text;
};

nlohmann::json ToMenu() {
    nlohmann::json steps = EnterGameSteps();
    steps.push_back(TapStep(Game + "/TopPanel/MenuButton"));
    steps.push_back(WaitStep(1));
    return steps;
}

nlohmann::json DailyView() {
    nlohmann::json steps = ToMenu();
    steps.push_back(TapStep(std::string(Menu) + "/TopPanel/DailyRewardButton"));
    steps.push_back(WaitStep(0.5));
    return steps;
}

nlohmann::json LastLifeLost() {
    nlohmann::json steps = EnterGameSteps();
    const nlohmann::json path = SolutionPath(LevelOrders().at(0));
    // Each stroke lifted after one step is a mistake; the third takes the last life, and the
    // dump is written while the lives are gone, before they come back.
    for (int i = 0; i < 3; ++i) {
        steps.push_back(DragStep({path[0], path[1]}));
        if (i < 2) steps.push_back(WaitStep(0.8));
    }
    steps.push_back({{"frames", 2}});
    return steps;
}

nlohmann::json Shop() {
    nlohmann::json steps = ToMenu();
    steps.push_back(TapStep(std::string(Menu) + "/Buttons/ShopButton"));
    steps.push_back(WaitStep(0.5));
    return steps;
}

nlohmann::json Settings() {
    nlohmann::json steps = ToMenu();
    steps.push_back(TapStep(std::string(Menu) + "/TopPanel/SettingsButton"));
    steps.push_back(WaitStep(1));
    return steps;
}

class PlacedTexts : public ::testing::TestWithParam<PlacedText> {};

TEST_P(PlacedTexts, ShowWhereTheScreenGivesThemAPlace) {
    TempDir dir;
    std::ofstream(dir.File("script.json")) << nlohmann::json{{"steps", GetParam().steps()}}.dump();
    const auto run = RunGame({"--headless", "--data-dir", dir.File("data"), "--script",
                              dir.File("script.json"), "--dump", dir.File("dump.json")});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto dump = ReadJson(dir.File("dump.json"));
    const auto* node =
        FindNode(dump["scene"], std::string("Game/Canvas/Screens/") + GetParam().node);
    ASSERT_NE(node, nullptr) << GetParam().node;
    EXPECT_TRUE(node->value("activeInHierarchy", false));
    EXPECT_EQ(node->value("text", ""), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PlacedTexts,
    ::testing::Values(
        PlacedText{"DailyView", DailyView, "MenuWindow/DailyReward/Card/ComeBack",
                   "Come back tomorrow for more keys"},
        PlacedText{"OutOfLives", LastLifeLost, "GameWindow/Hearts/LivesOver", "Out of lives"},
        PlacedText{"ShopNoAds", Shop, "MenuWindow/Shop/Scroller/Content/[Item] 0/Detail",
                   "No more banners and no ads between levels"},
        PlacedText{"SettingsVersion", Settings, "SettingsWindow/Version", "Version 1.0.0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unbroken::testing
