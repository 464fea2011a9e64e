// A scripted player through the game binary: a hint on level 3 bought with a rewarded video,
// a key-paid skip of level 4, three mistakes on level 5 and the lives refilled, with the profile
// and the event files showing each step.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Resources.h"
#include "support/RunBinary.h"
#include "support/ScriptSteps.h"

using nlohmann::json;

namespace {

using namespace unbroken::testing;

constexpr const char* GameWindow = GameWindowPath;
constexpr const char* AdClose = AdClosePath;

// Completes the current level by its solution and moves on with the next-level button,
// closing an after-level advertisement if one shows.
void CompleteAndNext(json& steps, int levelNumber) {
    steps.push_back(DragStep(SolutionPath(levelNumber)));
    steps.push_back(TapStep(AdClose, true, 8));
    steps.push_back(TapStep(std::string(GameWindow) + "/CompletePanel/NextButton"));
    steps.push_back(TapStep(AdClose, true, 8));  // a before-level advertisement
}

}  // namespace

TEST(PlayerJourney, HintSkipAndLivesThroughAScript) {
    const json settings = ReadJson(engine::Resources::FileFor("Settings/GameSettings", ".json"));
    const auto orders = settings["levelOrders"].get<std::vector<int>>();
    ASSERT_GE(orders.size(), 5u);
    ASSERT_GE(settings["keyCountOnStart"].get<int>(), settings["skipCostInKeys"].get<int>());

    json steps = json::array();
    // The menu offers day one's reward; collecting it takes a new player into the first level.
    steps.push_back(TapStep("Game/Canvas/Screens/MenuWindow/DailyReward/Card/CollectButton"));
    steps.push_back({{"wait", 1.5}});
    CompleteAndNext(steps, orders[0]);
    CompleteAndNext(steps, orders[1]);
    // Level 3: the first hint costs a rewarded video, watched to its end.
    steps.push_back(TapStep(std::string(GameWindow) + "/BottomBar/HintButton"));
    steps.push_back({{"wait", 6}});
    steps.push_back(TapStep(AdClose));
    steps.push_back({{"wait", 1}});
    CompleteAndNext(steps, orders[2]);
    // Level 4: skipped with keys.
    steps.push_back(TapStep(std::string(GameWindow) + "/BottomBar/SkipButton"));
    steps.push_back(TapStep(std::string(GameWindow) + "/SkipLevel/Card/SkipButton"));
    steps.push_back(TapStep(AdClose, true, 8));
    steps.push_back({{"wait", 1}});
    // Level 5: three strokes lifted after one step, each a mistake.
    const json path = SolutionPath(orders[4]);
    for (int i = 0; i < 3; ++i) {
        steps.push_back(DragStep({path[0], path[1]}));
        steps.push_back({{"wait", 0.8}});
    }
    steps.push_back(TapStep(AdClose, true, 8));  // the interstitial after the last life
    steps.push_back({{"wait", 1}});

    TempDir dir;
    std::ofstream(dir.File("journey.json")) << json{{"steps", steps}}.dump(1);
    auto run = RunGame({"--headless", "--data-dir", dir.File("data"), "--script",
                        dir.File("journey.json"), "--dump", dir.File("dump.json")});
    ASSERT_EQ(run.status, 0) << run.output.substr(
        run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    const json dump = ReadJson(dir.File("dump.json"));
    const json& user = dump["profile"]["User"][0];

    // The skip paid its keys (day one's reward among them) and counts level 4 as passed.
    EXPECT_EQ(user["levelCompleteCount"], 4);
    EXPECT_EQ(user["keyCount"], settings["keyCountOnStart"].get<int>() +
                                    settings["dailyRewards"][0].get<int>() -
                                    settings["skipCostInKeys"].get<int>());
    EXPECT_EQ(user["lastLoadedLevel"], 5);

    // The third mistake took the last life: the death interstitial was asked for, then the
    // lives came back on the same level with every heart lit.
    EXPECT_NE(run.output.find("Try show video death"), std::string::npos);
    const std::string hearts = std::string(GameWindow) + "/Hearts";
    for (int i = 0; i < 3; ++i) {
        const json* full = FindNode(dump["scene"], hearts + "/Heart" + std::to_string(i) + "/Full");
        ASSERT_NE(full, nullptr);
        EXPECT_TRUE((*full)["activeInHierarchy"].get<bool>()) << "heart " << i;
    }

    std::map<std::string, std::vector<json>> events;
    for (const auto& r : ReadJsonLines(dir.File("data/analytics_events.jsonl")))
        if (r.value("kind", "") == "event") events[r["name"]].push_back(r["parameters"]);
    // The hint trail is counted in the level's report; its video was watched to the end.
    bool hintVideoWatched = false;
    for (const auto& e : events["video_ads_watch"])
        if (e.dump().find("hint") != std::string::npos &&
            e.dump().find("watched") != std::string::npos)
            hintVideoWatched = true;
    EXPECT_TRUE(hintVideoWatched);
    int hintsOnLevel3 = -1;
    for (const auto& e : events["level_finish"])
        if (e["level_name"] == "level_" + std::to_string(orders[2]) && e["result"] == "win")
            hintsOnLevel3 = e["hint"].get<int>();
    EXPECT_EQ(hintsOnLevel3, 1);
    ASSERT_EQ(events["level_skip"].size(), 1u);
    EXPECT_EQ(events["level_skip"][0]["level_name"], "level_" + std::to_string(orders[3]));
    EXPECT_GE(events["level_finish"].size(), 3u);
    EXPECT_EQ(events["level_start"].back()["level_name"], "level_" + std::to_string(orders[4]));
}
