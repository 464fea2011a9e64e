// The completion panel's bar through the binary, on a play order of three levels: a skipped
// level counts on the bar as it counts in the level number and the menu, the last block ends at
// the last level, and the bar says what it counts.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/RunBinary.h"
#include "support/ScriptSteps.h"

namespace unbroken::testing {
namespace {

const std::string Bar = std::string(GameWindowPath) + "/CompletePanel/IQBar";

double FillOf(const nlohmann::json& dump, int segment) {
    const auto* fill =
        FindNode(dump["scene"], Bar + "/Segment" + std::to_string(segment) + "/Fill");
    return fill ? fill->value("fillAmount", 1.0) : -1;
}

bool Shown(const nlohmann::json& dump, const std::string& path) {
    const auto* node = FindNode(dump["scene"], path);
    return node && node->value("activeInHierarchy", false);
}

TEST(CompletionBar, CountsASkipEndsAtTheLastLevelAndHasACaption) {
    TempDir dir;
    const auto orders = LevelOrders();
    ASSERT_GE(orders.size(), 3u);
    const std::string assets = AssetsPlaying(dir.File("assets"), {orders[0], orders[1], orders[2]});
    nlohmann::json steps = EnterGameSteps();
    steps.push_back(TapStep(std::string(GameWindowPath) + "/BottomBar/SkipButton"));
    steps.push_back(TapStep(std::string(GameWindowPath) + "/SkipLevel/Card/SkipButton"));
    steps.push_back(TapStep(AdClosePath, true, 8));
    steps.push_back(WaitStep(1.5));
    steps.push_back(DragStep(SolutionPath(orders[1])));
    steps.push_back(
        {{"waitFor", std::string(GameWindowPath) + "/CompletePanel/NextButton"}, {"timeout", 10}});
    steps.push_back(WaitStep(2));
    std::ofstream(dir.File("script.json")) << nlohmann::json{{"steps", steps}}.dump();
    const auto run =
        RunGame({"--headless", "--assets", assets, "--data-dir", dir.File("data"), "--script",
                 dir.File("script.json"), "--dump", dir.File("dump.json")});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto dump = ReadJson(dir.File("dump.json"));
    ASSERT_EQ(dump["profile"]["User"][0]["levelCompleteCount"], 2);
    ASSERT_EQ(dump["profile"]["UserCompleteLevel"].size(), 1u);  // the skip left no record

    const auto* begin = FindNode(dump["scene"], Bar + "/Begin");
    const auto* end = FindNode(dump["scene"], Bar + "/EndCircle/End");
    ASSERT_TRUE(begin && end);
    EXPECT_EQ(begin->value("text", ""), "0");
    EXPECT_EQ(end->value("text", ""), "3");
    EXPECT_EQ(FillOf(dump, 0), 1);
    EXPECT_EQ(FillOf(dump, 1), 1) << "the skipped level is not on the bar";
    EXPECT_EQ(FillOf(dump, 2), 0);
    EXPECT_TRUE(Shown(dump, Bar + "/Segment2"));
    for (int i = 3; i < 10; ++i)
        EXPECT_FALSE(Shown(dump, Bar + "/Segment" + std::to_string(i))) << "past the last level";

    const auto* caption = FindNode(dump["scene"], Bar + "/Label");
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->value("activeInHierarchy", false));
    EXPECT_EQ(caption->value("text", ""), "Levels");
}

// The bar's row, left to right: the last segment, the circle with the block's last count, the
// rank's star and its number. Each keeps clear of the next, and the number stays inside the
// panel with a margin, so "10" and "IQ 2" do not sit tight at the bar's end.
TEST(CompletionBar, ItsPartsKeepApartAndInsideThePanel) {
    TempDir dir;
    nlohmann::json steps = EnterGameSteps();
    steps.push_back(WaitStep(1.5));
    steps.push_back(DragStep(SolutionPath(LevelOrders().at(0))));
    steps.push_back(
        {{"waitFor", std::string(GameWindowPath) + "/CompletePanel/NextButton"}, {"timeout", 10}});
    std::ofstream(dir.File("script.json")) << nlohmann::json{{"steps", steps}}.dump();
    const auto run = RunGame({"--headless", "--data-dir", dir.File("data"), "--script",
                              dir.File("script.json"), "--dump", dir.File("dump.json")});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto dump = ReadJson(dir.File("dump.json"));
    struct Span {
        double left, right;
    };
    auto span = [&](const std::string& path) {
        const auto* node = FindNode(dump["scene"], path);
        if (!node || !node->contains("rect")) ADD_FAILURE() << "no rectangle at " << path;
        const auto r = node ? node->value("rect", nlohmann::json::array({0, 0, 0, 0}))
                            : nlohmann::json::array({0, 0, 0, 0});
        return Span{r[0].get<double>(), r[0].get<double>() + r[2].get<double>()};
    };
    const std::string row[] = {Bar + "/Segment9", Bar + "/EndCircle", Bar + "/Badge/Image",
                               Bar + "/Badge/Number"};
    for (size_t i = 0; i + 1 < std::size(row); ++i)
        EXPECT_GE(span(row[i + 1]).left - span(row[i]).right, 12) << row[i] << " / " << row[i + 1];
    const Span panel = span(std::string(GameWindowPath) + "/CompletePanel");
    EXPECT_GE(panel.right - span(row[3]).right, 24) << "the rank's number reaches the panel's edge";
    EXPECT_GE(span(Bar + "/Label").left - panel.left, 24);
}

}  // namespace
}  // namespace unbroken::testing
