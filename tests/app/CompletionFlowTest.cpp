// The flows around a completed level through the game binary: a player who wanders off while the
// completion sequence runs (to the level list, to settings, out of the game), the one vibration
// of a completion, the hint overlay of a level loaded in the session, and a settings swipe that
// must not reach the puzzle below.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "support/RunBinary.h"
#include "support/ScriptSteps.h"

using nlohmann::json;

namespace unbroken::testing {
namespace {

const std::string Screen = GameWindowPath;
const std::string NextButton = Screen + "/CompletePanel/NextButton";
const std::string SettingsButton = Screen + "/TopPanel/SettingsButton";
const std::string SettingsBack = "Game/Canvas/Screens/SettingsWindow/BackButton";
const std::string ListButton = Screen + "/TopPanel/LevelListButton";
// The card of the second position: the first row's second column.
const std::string SecondCard = Screen + "/LevelList/Scroller/Content/[Level] 0/Cell1";

struct ScriptRun {
    RunResult result;
    json dump;
    std::vector<json> events;  // the event-analytics events, in order

    std::vector<json> Events(const std::string& name) const {
        std::vector<json> out;
        for (const auto& e : events)
            if (e.value("name", "") == name) out.push_back(e["parameters"]);
        return out;
    }
    size_t LogCount(const std::string& line) const {
        size_t count = 0;
        for (size_t at = result.output.find(line); at != std::string::npos;
             at = result.output.find(line, at + 1))
            ++count;
        return count;
    }
    bool ActiveInScene(const std::string& path) const {
        const json* node = FindNode(dump["scene"], path);
        return node && (*node)["activeInHierarchy"].get<bool>();
    }
    std::set<int> CompletedLevels() const {
        std::set<int> ids;
        for (const auto& r : dump["profile"]["UserCompleteLevel"]) ids.insert(r["id"].get<int>());
        return ids;
    }
    const json& User() const { return dump["profile"]["User"][0]; }
};

// Every script starts where a new player's first minute takes them: into the first level.
ScriptRun RunScript(const json& steps) {
    TempDir dir;
    json all = EnterGameSteps();
    for (const auto& step : steps) all.push_back(step);
    std::ofstream(dir.File("script.json")) << json{{"steps", all}}.dump(1);
    ScriptRun run;
    run.result = RunGame({"--headless", "--seed", "7", "--data-dir", dir.File("data"), "--script",
                          dir.File("script.json"), "--dump", dir.File("dump.json")});
    run.dump = ReadJson(dir.File("dump.json"));
    for (auto& r : ReadJsonLines(dir.File("data/analytics_events.jsonl")))
        if (r.value("kind", "") == "event") run.events.push_back(std::move(r));
    return run;
}

std::string Tail(const std::string& output) {
    return output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
}

std::string LevelName(int levelNumber) {
    return "level_" + std::to_string(levelNumber);
}

class CompletionFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        orders = LevelOrders();
        ASSERT_GE(orders.size(), 3u);
        steps.push_back(WaitStep(1));
    }
    void Complete(int position) { steps.push_back(DragStep(SolutionPath(orders[position - 1]))); }

    std::vector<int> orders;
    json steps = json::array();
};

TEST_F(CompletionFlow, LevelChosenFromTheListEndsTheRunningCompletion) {
    Complete(1);
    // Within the completion's first second the player opens the list and picks position 2.
    steps.push_back(TapStep(ListButton));
    steps.push_back(TapStep(SecondCard));
    steps.push_back(TapStep(AdClosePath, true, 4));
    steps.push_back(WaitStep(3));
    Complete(2);
    steps.push_back(WaitStep(3));

    const ScriptRun run = RunScript(steps);
    ASSERT_EQ(run.result.status, 0) << Tail(run.result.output);
    EXPECT_EQ(run.CompletedLevels(), (std::set<int>{orders[0], orders[1]}));
    EXPECT_EQ(run.User()["lastLoadedLevel"], 3) << "the second completion moved on by one";
    // Every win is for a level that was started, and the only after-level advertisement is the
    // second completion's.
    std::vector<std::string> started;
    for (const auto& e : run.Events("level_start")) started.push_back(e["level_name"]);
    for (const auto& e : run.Events("level_finish")) {
        if (e["result"] == "win") {
            EXPECT_NE(std::find(started.begin(), started.end(), e["level_name"]), started.end())
                << e["level_name"];
        }
    }
    EXPECT_EQ(run.LogCount("Try show video after_level"), 1u);
}

TEST_F(CompletionFlow, SettingsOpenedDuringTheCompletionStillOffersTheNextLevel) {
    Complete(1);
    steps.push_back(TapStep(SettingsButton));
    steps.push_back(WaitStep(2));
    steps.push_back(TapStep(SettingsBack));
    steps.push_back(TapStep(NextButton, true, 5));
    steps.push_back(TapStep(AdClosePath, true, 4));
    steps.push_back(WaitStep(1));

    const ScriptRun run = RunScript(steps);
    ASSERT_EQ(run.result.status, 0) << Tail(run.result.output);
    EXPECT_EQ(run.User()["lastLoadedLevel"], 2);
    const auto starts = run.Events("level_start");
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.back()["level_name"], LevelName(orders[1]));
    EXPECT_FALSE(run.ActiveInScene(Screen + "/CompletePanel"));
}

TEST_F(CompletionFlow, CompletionVibratesOnce) {
    Complete(1);
    steps.push_back(WaitStep(3));

    const ScriptRun run = RunScript(steps);
    ASSERT_EQ(run.result.status, 0) << Tail(run.result.output);
    ASSERT_EQ(run.Events("level_finish").size(), 1u);
    EXPECT_EQ(run.LogCount("Vibrate "), 1u);
    EXPECT_EQ(run.LogCount("Impact haptic light"), 1u);
}

TEST_F(CompletionFlow, QuitReportsALeaveOnlyForALevelInPlay) {
    struct Case {
        const char* name;
        bool completeFirst;
        size_t leaves;
    };
    for (const Case c : {Case{"mid-level", false, 1}, Case{"on the completion panel", true, 0}}) {
        SCOPED_TRACE(c.name);
        steps = json::array({WaitStep(1)});
        if (c.completeFirst) Complete(1);
        steps.push_back(WaitStep(3));

        const ScriptRun run = RunScript(steps);
        ASSERT_EQ(run.result.status, 0) << Tail(run.result.output);
        std::vector<json> leaves;
        for (const auto& e : run.Events("level_finish"))
            if (e["result"] == "leave") leaves.push_back(e);
        ASSERT_EQ(leaves.size(), c.leaves);
        for (const auto& e : leaves) EXPECT_EQ(e["level_name"], LevelName(orders[0]));
    }
}

TEST_F(CompletionFlow, HintOverlayBelongsToTheLevelLoadedInTheSession) {
    // Position 2 is a tutorial position: its trail starts by itself after the load.
    Complete(1);
    steps.push_back(TapStep(NextButton));
    // Read well before the trail's first lap ends, since each lap shows the overlay again.
    steps.push_back(WaitStep(0.5));

    const ScriptRun run = RunScript(steps);
    ASSERT_EQ(run.result.status, 0) << Tail(run.result.output);
    ASSERT_EQ(run.Events("level_start").back()["level_name"], LevelName(orders[1]));
    EXPECT_TRUE(run.ActiveInScene(Screen + "/HintLine"));
    EXPECT_TRUE(run.ActiveInScene(Screen + "/TutorialText"));
}

TEST_F(CompletionFlow, SettingsSwipeDoesNotReachThePuzzle) {
    const json path = SolutionPath(orders[0]);
    const float x = path[0][0], y = path[0][1];
    steps.push_back(TapStep(SettingsButton));
    steps.push_back(WaitStep(1));
    // The press lands beside the first point; the swipe's first move closes settings on top of
    // that point, and the finger goes on along the first line and past the second point.
    steps.push_back({{"press", {{"world", {x - 80, y}}}}});
    steps.push_back({{"move", {{"world", path[0]}}}});
    steps.push_back({{"move", {{"world", path[1]}}}});
    steps.push_back({{"move",
                      {{"world",
                        {(path[1][0].get<float>() + path[2][0].get<float>()) / 2,
                         (path[1][1].get<float>() + path[2][1].get<float>()) / 2}}}}});
    steps.push_back({{"release", true}});
    steps.push_back(WaitStep(1));

    const ScriptRun run = RunScript(steps);
    ASSERT_EQ(run.result.status, 0) << Tail(run.result.output);
    ASSERT_TRUE(run.ActiveInScene(Screen)) << "the swipe closed settings";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(run.ActiveInScene(Screen + "/Hearts/Heart" + std::to_string(i) + "/Full"))
            << "heart " << i;
}

}  // namespace
}  // namespace unbroken::testing
