// The dark-theme switch builds the scene again in the new colours; the settings screen it comes
// back to must still return to the screen it was opened from, by its back button and by the
// system's back action alike.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/RunBinary.h"
#include "support/ScriptSteps.h"

namespace unbroken::testing {
namespace {

constexpr const char* Menu = "Game/Canvas/Screens/MenuWindow";
constexpr const char* Game = "Game/Canvas/Screens/GameWindow";
constexpr const char* Settings = "Game/Canvas/Screens/SettingsWindow";

struct ReturnCase {
    const char* name;
    const char* from;  // the screen whose settings button opens the settings
    bool backButton;   // the screen's back button, else the system's back action
};

bool ActiveIn(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* node = FindNode(dump["scene"], path);
    return node && node->value("activeInHierarchy", false);
}

class SettingsAfterThemeSwitch : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(SettingsAfterThemeSwitch, ReturnsToTheScreenItWasOpenedFrom) {
    const ReturnCase& c = GetParam();
    TempDir dir;
    nlohmann::json steps = EnterGameSteps();
    const bool fromMenu = std::string(c.from) == Menu;
    if (fromMenu) steps.push_back(TapStep(std::string(Game) + "/TopPanel/MenuButton"));
    steps.push_back(WaitStep(1));
    steps.push_back(TapStep(std::string(c.from) + "/TopPanel/SettingsButton"));
    steps.push_back(WaitStep(1));
    steps.push_back(TapStep(std::string(Settings) + "/DarkTheme/Switch"));
    // The new scene is built and opens the settings screen again.
    steps.push_back(WaitStep(2));
    steps.push_back({{"waitFor", Settings}, {"timeout", 5}});
    if (c.backButton)
        steps.push_back(TapStep(std::string(Settings) + "/BackButton"));
    else
        steps.push_back({{"back", true}});
    steps.push_back(TapStep(AdClosePath, true, 8));
    steps.push_back(WaitStep(1));
    std::ofstream(dir.File("script.json")) << nlohmann::json{{"steps", steps}}.dump();
    const auto run = RunGame({"--headless", "--data-dir", dir.File("data"), "--script",
                              dir.File("script.json"), "--dump", dir.File("dump.json")});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto dump = ReadJson(dir.File("dump.json"));
    EXPECT_TRUE(ActiveIn(dump, c.from)) << "back did not return to " << c.from;
    EXPECT_FALSE(ActiveIn(dump, Settings));
    EXPECT_FALSE(ActiveIn(dump, fromMenu ? Game : Menu));
    EXPECT_EQ(dump["profile"]["User"][0].value("theme", ""), "Dark");
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsAfterThemeSwitch,
                         ::testing::Values(ReturnCase{"MenuByBackButton", Menu, true},
                                           ReturnCase{"MenuByBackAction", Menu, false},
                                           ReturnCase{"GameByBackButton", Game, true},
                                           ReturnCase{"GameByBackAction", Game, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unbroken::testing
