// The skip button over a passed level, through the binary in windows where the completion panel
// leaves the bottom bar in view: it is hidden while the panel shows, a press where it was opens
// no offer and costs nothing, and it is back on the next level.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/RunBinary.h"
#include "support/ScriptSteps.h"

namespace unbroken::testing {
namespace {

const std::string Game = GameWindowPath;

bool Active(const nlohmann::json& dump, const std::string& path) {
    const auto* node = FindNode(dump["scene"], path);
    return node && node->value("activeInHierarchy", false);
}

class SkipOverPassedLevel : public ::testing::TestWithParam<const char*> {};

TEST_P(SkipOverPassedLevel, IsHiddenWhileTheCompletionPanelShows) {
    TempDir dir;
    const int first = LevelOrders().at(0);
    nlohmann::json steps = EnterGameSteps();
    steps.push_back({{"dump", dir.File("playing.json")}});
    steps.push_back(DragStep(SolutionPath(first)));
    steps.push_back({{"waitFor", Game + "/CompletePanel/NextButton"}, {"timeout", 10}});
    steps.push_back(WaitStep(1.5));
    steps.push_back({{"dump", dir.File("passed.json")}});
    // A press where the button was, as a player aiming at it would make.
    steps.push_back(TapStep(Game + "/BottomBar/SkipButton", true, 1));
    steps.push_back(WaitStep(0.5));
    steps.push_back({{"dump", dir.File("pressed.json")}});
    steps.push_back(TapStep(AdClosePath, true, 8));
    steps.push_back(TapStep(Game + "/CompletePanel/NextButton"));
    steps.push_back(TapStep(AdClosePath, true, 8));
    steps.push_back(WaitStep(1.5));
    std::ofstream(dir.File("script.json")) << nlohmann::json{{"steps", steps}}.dump();
    const auto run =
        RunGame({"--headless", "--size", GetParam(), "--data-dir", dir.File("data"), "--script",
                 dir.File("script.json"), "--dump", dir.File("dump.json")});
    ASSERT_EQ(run.status, 0) << run.output;

    const auto playing = ReadJson(dir.File("playing.json"));
    const auto* skip = FindNode(playing["scene"], Game + "/BottomBar/SkipButton");
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(skip->value("activeInHierarchy", false)) << "no skip button while playing";
    // The button sits in view beside the panel in this window, so only hiding it keeps it away.
    const auto passed = ReadJson(dir.File("passed.json"));
    const auto* panel = FindNode(passed["scene"], Game + "/CompletePanel");
    ASSERT_NE(panel, nullptr);
    const auto& b = (*skip)["rect"];
    const auto& p = (*panel)["rect"];
    const bool covered =
        b[0] >= p[0] && b[1] >= p[1] &&
        b[0].get<double>() + b[2].get<double>() <= p[0].get<double>() + p[2].get<double>() &&
        b[1].get<double>() + b[3].get<double>() <= p[1].get<double>() + p[3].get<double>();
    EXPECT_FALSE(covered) << "the panel covers the button in this window";

    EXPECT_FALSE(Active(passed, Game + "/BottomBar/SkipButton"));
    EXPECT_FALSE(Active(ReadJson(dir.File("pressed.json")), Game + "/SkipLevel"))
        << "a skip offer over a passed level";
    EXPECT_TRUE(Active(ReadJson(dir.File("dump.json")), Game + "/BottomBar/SkipButton"))
        << "no skip button on the next level";
}

INSTANTIATE_TEST_SUITE_P(Windows, SkipOverPassedLevel, ::testing::Values("1920x1080", "720x900"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return "Window" + name.replace(name.find('x'), 1, "By");
                         });

}  // namespace
}  // namespace unbroken::testing
