// The position Play goes on from is saved with the completion: a game that ends at any moment
// after its completion reached the file, quit from the script or killed, opens the next level
// behind the menu's Play on the next start, never the level already won.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "support/RunBinary.h"
#include "support/ScriptSteps.h"
#include "support/StoredProfile.h"

namespace unbroken::testing {
namespace {

using nlohmann::json;

enum class Ending { QuitAtOnce, QuitHalfASecondLater, KilledWhenSaved };

struct EndingCase {
    const char* name;
    Ending ending;
};

class CompletionPosition : public ::testing::TestWithParam<EndingCase> {};

// The caption of the level the game screen shows, from a scene dump.
std::string ShownCaption(const std::string& dumpFile) {
    const json scene = ReadJson(dumpFile);
    const json* caption = FindNode(scene["scene"], std::string(GameWindowPath) + "/LevelCaption");
    return caption ? caption->value("text", "") : "";
}

TEST_P(CompletionPosition, PlayOpensTheNextLevelAfterTheGameEndsOnceTheCompletionIsSaved) {
    TempDir data, scratch;
    const int firstLevel = LevelOrders().at(0);
    const std::string db = data.File("user.db");

    // The first level traced to its end; the script then ends the run (a quit) as soon as the
    // completion panel shows, or half a second later, or the run goes on and is killed the
    // moment the completion is in the file.
    json steps = EnterGameSteps();
    steps.push_back(DragStep(TracedSolutionPath(firstLevel)));
    const Ending ending = GetParam().ending;
    if (ending != Ending::KilledWhenSaved)
        steps.push_back(json{{"waitFor", std::string(GameWindowPath) + "/CompletePanel"}});
    if (ending == Ending::QuitHalfASecondLater) steps.push_back(WaitStep(0.5));
    const std::string play = scratch.File("play.json");
    std::ofstream(play) << json{{"steps", steps}}.dump();
    if (ending == Ending::KilledWhenSaved) {
        const int pid = StartGame(
            {"--headless", "--data-dir", data.path(), "--script", play, "--seconds", "60"},
            scratch.File("output.txt"));
        ASSERT_GT(pid, 0);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!StoredCompletion(db, firstLevel) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        kill(pid, SIGKILL);
        WaitGame(pid);
    } else {
        const auto run =
            RunGame({"--headless", "--data-dir", data.path(), "--script", play, "--frames", "0"});
        ASSERT_EQ(run.status, 0) << run.output;
    }
    ASSERT_TRUE(StoredCompletion(db, firstLevel)) << "the completion never reached the file";

    // The next start: the day's reward is already collected, so the menu shows; Play.
    const std::string again = scratch.File("again.json");
    std::ofstream(again) << json{{"steps",
                                  json::array({TapStep("Game/Canvas/Screens/MenuWindow/PlayButton"),
                                               WaitStep(1)})}}
                                .dump();
    const std::string dump = scratch.File("dump.json");
    const auto next =
        RunGame({"--headless", "--data-dir", data.path(), "--script", again, "--dump", dump});
    ASSERT_EQ(next.status, 0) << next.output;
    EXPECT_EQ(ShownCaption(dump), "Level 2");
}

INSTANTIATE_TEST_SUITE_P(Profile, CompletionPosition,
                         ::testing::Values(EndingCase{"QuitAtOnce", Ending::QuitAtOnce},
                                           EndingCase{"QuitHalfASecondLater",
                                                      Ending::QuitHalfASecondLater},
                                           EndingCase{"KilledWhenSaved", Ending::KilledWhenSaved}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unbroken::testing
