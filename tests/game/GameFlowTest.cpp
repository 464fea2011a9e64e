// The whole road of a level through the real game: boot, load, play by the solution, complete,
// next level; with the profile and the analytics events checked along the way.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Autoplay.h"
#include "config/GameSettings.h"
#include "core/BaseLevel.h"
#include "engine/Log.h"
#include "flow/GameController.h"
#include "persistence/UserCompleteLevelRecord.h"
#include "persistence/UserCompleteLevelTable.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserRecord.h"
#include "persistence/UserTable.h"
#include "screens/GameWindow.h"
#include "support/GameHarness.h"

using namespace unbroken;
using unbroken::testing::GameHarness;

namespace {

// Copies the matching events recorded so far. The result is a snapshot: an event sent after the
// call shows up only when Events is called again, which is why the tests ask afresh after each
// action.
std::vector<nlohmann::ordered_json> Events(const GameHarness& game, const std::string& name) {
    std::vector<nlohmann::ordered_json> found;
    for (const auto& r : game.eventMetrics().OfKind("event"))
        if (r["name"] == name) found.push_back(r);
    return found;
}

// Looks the record up on each call, so a check made after more play reads the current user rather
// than a reference kept from before.
UserRecord& User() {
    return UserDBManager::user->Current();
}

// Autoplay writes its report to a stream that is dropped here; only its verdict matters to the
// tests.
bool PlayLevels(GameHarness& game, int count) {
    std::ostringstream out;
    return Autoplay(game.backend()).Run(count, out);
}

}  // namespace

// Follows one level from boot to the load of the next, checking at each stage both the saved
// profile and the events sent.
TEST(GameFlow, FirstLevelIsPlayedRecordedAndTheNextOneLoads) {
    GameHarness game;
    ASSERT_TRUE(game.BootToGame());
    auto* controller = GameController::instance;
    EXPECT_EQ(controller->CurrentLevelIndex(), 1);
    EXPECT_EQ(controller->startType, "new_game");
    ASSERT_EQ(Events(game, "level_start").size(), 1u);
    // Positions count from 1 but levelOrders counts from 0, so position 1 is the level numbered
    // levelOrders[0]. The event carries that level's number, not its position.
    EXPECT_EQ(Events(game, "level_start")[0]["parameters"]["level_name"],
              "level_" + std::to_string(GameSettings::Instance().levelOrders[0]));

    ASSERT_TRUE(PlayLevels(game, 1));
    EXPECT_EQ(User().levelCompleteCount.GetValue(), 1);
    EXPECT_NE(UserDBManager::userCompleteLevel->GetObjectById<UserCompleteLevelRecord>(
                  GameSettings::Instance().levelOrders[0]),
              nullptr);
    const auto finishes = Events(game, "level_finish");
    // Stops the test here when no event came, since the next line reads the first element.
    ASSERT_FALSE(finishes.empty());
    EXPECT_EQ(finishes[0]["parameters"]["result"], "win");
    // Autoplay pressed the next-level button: position 2 is loaded and saved.
    ASSERT_TRUE(
        game.backend().StepUntil([&] { return controller->CurrentLevelIndex() == 2; }, 600));
    EXPECT_EQ(User().lastLoadedLevel.GetValue(), 2);
}

TEST(GameFlow, OnlyLoadsAfterTheFirstAskForTheBeforeLevelInterstitial) {
    // Created before the game so that lines logged during boot are captured too; the count of 0
    // below covers the first load.
    engine::LogCapture log;
    GameHarness game;
    ASSERT_TRUE(game.BootToGame());
    auto* window = GameWindowOf(*GameController::instance);
    EXPECT_EQ(window->loadedLevelCountInCurrentSession(), 1);
    EXPECT_EQ(log.Count("Try show video before_level"), 0u);

    ASSERT_TRUE(game.Tap("Game/Canvas/Screens/GameWindow/TopPanel/ResetButton"));
    EXPECT_EQ(window->loadedLevelCountInCurrentSession(), 2);
    EXPECT_EQ(log.Count("Try show video before_level"), 1u);
    // A reset closes the running attempt with its own finish event before the level loads again,
    // so one tap gives exactly one event with the result "restart".
    const auto restarts = Events(game, "level_finish");
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0]["parameters"]["result"], "restart");

    // The flag lasts for one load: the second reset must leave the count at 1 and turn the flag
    // off, so a further load would ask again.
    GameController::notPlayAdsBeforeLevel = true;
    ASSERT_TRUE(game.Tap("Game/Canvas/Screens/GameWindow/TopPanel/ResetButton"));
    EXPECT_EQ(log.Count("Try show video before_level"), 1u);  // skipped once, flag consumed
    EXPECT_FALSE(GameController::notPlayAdsBeforeLevel);
}

TEST(GameFlow, FiveLevelsReachTheFirstMilestoneAndReplayStartsAsRepeat) {
    GameHarness game;
    ASSERT_TRUE(game.BootToGame());
    ASSERT_TRUE(PlayLevels(game, 5));
    EXPECT_EQ(User().levelCompleteCount.GetValue(), 5);
    bool milestone = false;
    // Searches the whole record as text, so the check holds wherever in the record the milestone's
    // name stands.
    for (const auto& r : game.attribution().records)
        if (r.dump().find("5_levels_completed") != std::string::npos) milestone = true;
    EXPECT_TRUE(milestone);

    // Back to position 1 from the level list path: a completed level starts as a replay.
    GameController::instance->LoadLevel(1);
    EXPECT_EQ(GameController::instance->startType, "replay_game");
}

TEST(GameFlow, CompletionPanelShowsTheLocalisedCaptionAndNextButtonComesLast) {
    GameHarness game;
    ASSERT_TRUE(game.BootToGame());
    auto* window = GameWindowOf(*GameController::instance);
    EXPECT_EQ(window->topPanel.currentLongLevelText->text, "Level 1");
    EXPECT_EQ(window->completePanel.currentWinLevelText->text, "Level 1 passed!");
    // Sets the state by hand instead of playing, so the panel's timing is measured from the call
    // to LevelComplete on the next line.
    GameController::instance->currentLevel->complete = true;  // as the level reports itself
    GameController::instance->LevelComplete();
    EXPECT_TRUE(window->completePanel.completeWidget->activeSelf());
    EXPECT_FALSE(window->completePanel.buttonNextLevel->activeSelf());
    // delayToComplete + delayToAds + 0.5 s, with a frame of slack for the rating check.
    game.StepSeconds(window->delayToComplete + window->delayToAds + 0.4);
    EXPECT_FALSE(window->completePanel.buttonNextLevel->activeSelf());
    // The clock stands 0.4 s past the two delays, short of the 0.5 s the button needs. Another 0.3
    // s brings it to 0.7 s, which leaves 0.2 s of slack.
    game.StepSeconds(0.3);
    EXPECT_TRUE(window->completePanel.buttonNextLevel->activeSelf());
}

TEST(GameFlow, KeyCounterOpensTheGetKeysOfferAndCompletedLevelsIgnoreIt) {
    GameHarness game;
    ASSERT_TRUE(game.BootToGame());
    const std::string offer = "Game/Canvas/Screens/GameWindow/GetMoreKeys";
    ASSERT_TRUE(game.Tap("Game/Canvas/Screens/GameWindow/TopPanel/KeyCounter"));
    EXPECT_TRUE(game.Find(offer)->activeSelf());
    ASSERT_TRUE(game.Tap(offer + "/Card/CloseButton"));
    EXPECT_FALSE(game.Find(offer)->activeSelf());

    // Only the flag changes; the level is not taken through LevelComplete. The tap must still land
    // on the counter, so what is tested is that the offer stays closed, not that the button is
    // gone.
    GameController::instance->currentLevel->complete = true;
    ASSERT_TRUE(game.Tap("Game/Canvas/Screens/GameWindow/TopPanel/KeyCounter"));
    EXPECT_FALSE(game.Find(offer)->activeSelf());
}
