// Headless game tests of the hint button, the key counter, both skip routes, the keys for an
// advertisement and the lives, on the real game with the local ad network.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/BaseLevel.h"
#include "flow/GameController.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "screens/GameWindow.h"
#include "screens/HintWidget.h"
#include "screens/LifeWidget.h"
#include "screens/NeedMoreKeysWidget.h"
#include "support/GameHarness.h"

namespace unbroken {
namespace {

using testing::GameHarness;

// These tests call the window's button handlers directly on a booted game and let the local ad
// network play its advertisements. What they check is how keys, level, hint and lives change, and
// at which moment.
class GameFlowsTest : public ::testing::Test {
  protected:
    // The ad settings are passed through the constructor because the game is built with them. A
    // derived fixture can replace them before anything starts.
    explicit GameFlowsTest(LocalAdNetworkSettings ads = GameHarness::FastAds()) : game(ads) {}

    void SetUp() override {
        ASSERT_TRUE(game.BootToGame());
        controller = GameController::instance;
        window = GameWindowOf(*controller);
    }

    // The position given here is the number CurrentLevelIndex later returns, so tests can tell
    // whether a skip moved on from it.
    void Play(int position) {
        controller->LoadLevel(position);
        game.Step(2);
        ASSERT_TRUE(controller->currentLevel);
    }
    bool RewardedReady() { return game.WaitForRewardedAd(); }
    // Lets a shown advertisement run out and close by itself.
    void WatchAd() {
        // Two waits are needed. Before the advertisement opens there is no overlay either, so
        // waiting only for its absence would end at once.
        game.backend().StepUntil([this] { return game.services().adNetwork->overlay() != nullptr; },
                                 60);
        game.backend().StepUntil([this] { return game.services().adNetwork->overlay() == nullptr; },
                                 600);
        // The closing of the advertisement gets two frames to reach the game before the caller
        // checks for a reward.
        game.Step(2);
    }
    UserRecord& User() { return UserDBManager::user->Current(); }
    void SetKeys(int keys) {
        // The count is emptied and refilled through the user table's own calls instead of being
        // written into the record. Going from 3 to 1 key removes 3 and then adds 1.
        UserDBManager::user->RemoveKey(User().keyCount.GetValue());
        UserDBManager::user->AddKey(keys);
    }
    // With no level loaded this is false, so it can be asked at any moment.
    bool HintRunning() const {
        return controller->currentLevel && controller->currentLevel->hintTask.has_value();
    }

    GameHarness game;
    GameController* controller = nullptr;
    GameWindow* window = nullptr;
};

TEST_F(GameFlowsTest, KeyCounterReadsAdAtZeroKeys) {
    struct Case {
        int keys;
        const char* text;
    };
    // The zero case is the one where the counter offers an advertisement in place of a number. The
    // others show it returning to digits.
    for (Case c : {Case{0, "ad"}, {3, "3"}, {1, "1"}}) {
        SetKeys(c.keys);
        EXPECT_EQ(window->topPanel.keyCountText->text, c.text);
    }
}

TEST_F(GameFlowsTest, HintButtonPaysOnceByVideoThenToggles) {
    Play(3);
    ASSERT_TRUE(RewardedReady());
    EXPECT_TRUE(window->hintButtonLooks.hintButtonAdsIcon->activeSelf());

    window->OnShowHintButtonClicked();
    // The press alone only opens the advertisement, and the hint may start only after it has run
    // to its end.
    EXPECT_FALSE(HintRunning()) << "the hint waits for the reward";
    WatchAd();
    EXPECT_TRUE(HintRunning());
    EXPECT_FALSE(window->hintButtonLooks.hintButtonAdsIcon->activeSelf());
    EXPECT_TRUE(window->hintButtonLooks.hintButtonEnabled->activeSelf());
    // Uses are counted when a hint starts. Switching it off below adds nothing, and switching it
    // on again makes two.
    EXPECT_EQ(controller->hintUsed, 1);

    window->OnShowHintButtonClicked();
    EXPECT_FALSE(HintRunning());
    EXPECT_FALSE(window->hintOverlay.hintLineObject->activeSelf());
    EXPECT_TRUE(window->hintButtonLooks.hintButtonDisabled->activeSelf());

    window->OnShowHintButtonClicked();
    // The level's hint is already paid for, so this press starts it directly, with no
    // advertisement and no frame in between.
    EXPECT_EQ(game.services().adNetwork->overlay(), nullptr) << "no second advertisement";
    EXPECT_TRUE(HintRunning());
    EXPECT_EQ(controller->hintUsed, 2);
}

TEST_F(GameFlowsTest, VideoClosedEarlyGivesNoHint) {
    Play(3);
    ASSERT_TRUE(RewardedReady());
    window->OnShowHintButtonClicked();
    // Five frames are enough for the advertisement to open but not for it to run out, so closing
    // it now is an early close.
    game.Step(5);
    ASSERT_NE(game.services().adNetwork->overlay(), nullptr);
    game.services().adNetwork->CloseAd();
    game.Step(5);
    EXPECT_FALSE(HintRunning());
    EXPECT_TRUE(window->HintAdsShowed() == false);
}

TEST_F(GameFlowsTest, TutorialLevelStartsItsHintAndHidesTheButton) {
    Play(1);
    game.StepSeconds(1);
    EXPECT_TRUE(HintRunning());
    EXPECT_FALSE(window->hintButtonLooks.hintButton->activeSelf());
    // The level started this hint by itself, so it is not counted as one the player used.
    EXPECT_EQ(controller->hintUsed, 0);
}

TEST_F(GameFlowsTest, KeySkipWithTooFewKeysOffersAVideoWhoseKeyArrivesAfterTheFlight) {
    Play(4);
    ASSERT_TRUE(RewardedReady());
    // A skip costs two keys, so with one key the player is exactly one short.
    SetKeys(1);
    window->OnConfirmSkipLevel();
    // The refused skip must take nothing and leave the level where it was. It only opens the
    // offer.
    EXPECT_EQ(User().keyCount.GetValue(), 1);
    EXPECT_EQ(controller->CurrentLevelIndex(), 4);
    ASSERT_TRUE(window->popups.needMoreKeysWidget->node().activeSelf());

    window->popups.needMoreKeysWidget->OnButtonWatchAdClicked();
    // The waits go through three states in order: no overlay, the video's overlay, and no overlay
    // again.
    game.backend().StepUntil([this] { return game.services().adNetwork->overlay() == nullptr; },
                             30);
    game.backend().StepUntil([this] { return game.services().adNetwork->overlay() != nullptr; },
                             60);
    game.backend().StepUntil([this] { return game.services().adNetwork->overlay() == nullptr; },
                             600);
    game.Step(3);
    // The reward is granted when the video closes, but the key is added only when its flight to
    // the counter ends. Three frames later the count must still be the old one.
    EXPECT_EQ(User().keyCount.GetValue(), 1) << "the key is still flying";
    // The flight has ended within this time, and the key has been added.
    game.StepSeconds(1.1);
    EXPECT_EQ(User().keyCount.GetValue(), 2);

    window->OnConfirmSkipLevel();
    game.Step(2);
    // The two keys now pay for the skip, 2 - 2 = 0, and the game moves from level 4 to 5.
    EXPECT_EQ(User().keyCount.GetValue(), 0);
    EXPECT_EQ(controller->CurrentLevelIndex(), 5);
}

TEST_F(GameFlowsTest, SkipRaisesTheCompletedCountOnlyForALevelAhead) {
    struct Case {
        int position;
        int completedBefore;
        int completedAfter;
    };
    // Skipping level 4 with 3 completed reaches new ground, so the count becomes 4. Skipping level
    // 2 with 5 completed is a replay, and the count must not fall or grow.
    for (Case c : {Case{4, 3, 4}, {2, 5, 5}}) {
        SCOPED_TRACE(c.position);
        User().levelCompleteCount = SafeInt(c.completedBefore);
        EXPECT_TRUE(UserDBManager::SaveRecord(User()));
        Play(c.position);
        SetKeys(3);
        window->OnConfirmSkipLevel();
        game.Step(2);
        EXPECT_EQ(User().levelCompleteCount.GetValue(), c.completedAfter);
        // Both skips cost the same two keys, 3 - 2 = 1, whether or not they raise the count.
        EXPECT_EQ(User().keyCount.GetValue(), 1);
        EXPECT_EQ(window->topPanel.keyCountText->text, "1");
        EXPECT_NE(controller->CurrentLevelIndex(), c.position) << "the next level loads";
    }
}

TEST_F(GameFlowsTest, KeySkipDoesNothingOnACompletedLevel) {
    Play(4);
    SetKeys(3);
    controller->currentLevel->OnComplete();
    game.Step(2);
    // The skip is refused because of this state, so the test makes sure of it before pressing.
    ASSERT_EQ(controller->gameState, GameController::GameStates::AfterGame);
    // The event list also holds what start-up and the completion reported. Its length is kept so
    // that only events after the press are searched.
    const auto eventsBefore = game.EventNames().size();

    window->OnConfirmSkipLevel();
    game.Step(2);
    EXPECT_EQ(User().keyCount.GetValue(), 3);
    EXPECT_EQ(controller->CurrentLevelIndex(), 4);
    const auto names = game.EventNames();
    EXPECT_EQ(std::count(names.begin() + eventsBefore, names.end(), "level_skip"), 0);
}

TEST_F(GameFlowsTest, ALevelLoadedWhileTheShineFadesInShowsNoShine) {
    Play(4);
    controller->currentLevel->OnComplete();
    game.Step(2);
    engine::CanvasGroup* shine = window->effects.shineCanvasGroup.Get();
    ASSERT_TRUE(shine);
    // These two checks catch the fade in the middle. Were it not started or already finished,
    // loading a level now would not test the interruption.
    ASSERT_GT(shine->alpha, 0) << "the shine fades in over the completed level";
    ASSERT_LT(shine->alpha, 1) << "and is still fading in when the next level loads";
    Play(5);
    // A fade that outlived the load would have raised the alpha visibly in sixty frames.
    game.Step(60);
    EXPECT_EQ(shine->alpha, 0) << "the shine of the last level stays off the new one";
}

TEST_F(GameFlowsTest, EveryModalWidgetCountsAsActive) {
    // The hint panels are not part of this scene's layout; the check must see them all the same.
    for (engine::Ref<HintWidget>* panel :
         {&window->popups.hintWidget, &window->popups.bigPicHintWidget})
        if (!*panel) {
            engine::Node& node = window->node().AddChild("TestHintPanel");
            node.SetActive(false);
            *panel = &node.AddComponent<HintWidget>();
        }
    struct Case {
        const char* name;
        engine::Node* widget;
    };
    // The table is built after the loop above because it dereferences both hint panels.
    const Case cases[] = {
        {"completion panel", window->completePanel.completeWidget.Get()},
        {"daily reward", window->dailyRewardWidget.Get()},
        {"get-keys offer", &window->popups.getMoreKeysWidget->node()},
        {"level list", window->levelListWidget.Get()},
        {"text hint panel", &window->popups.hintWidget->node()},
        {"picture hint panel", &window->popups.bigPicHintWidget->node()},
        {"rating prompt", window->rateUsWidget.Get()},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.widget, nullptr) << c.name;
        // Everything listed is hidden first, so the check starts from a state where nothing modal
        // is open.
        c.widget->SetActive(false);
    }
    EXPECT_FALSE(window->AnyWidgetActive());
    // The skip confirmation and the not-enough-keys offer are not modal.
    window->popups.needMoreKeysWidget->node().SetActive(true);
    EXPECT_FALSE(window->AnyWidgetActive());
    window->popups.needMoreKeysWidget->node().SetActive(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each widget is shown alone and hidden again, so one that the check overlooks fails under
        // its own name instead of being masked by another.
        c.widget->SetActive(true);
        EXPECT_TRUE(window->AnyWidgetActive());
        c.widget->SetActive(false);
    }
}

TEST_F(GameFlowsTest, ThreeMistakesDarkenTheHeartsAndTheLivesRefillOnTheSameLevel) {
    Play(5);
    auto* hearts = window->lifeWidget->GetComponent<LifeWidget>();
    ASSERT_NE(hearts, nullptr);
    auto lit = [&] {
        int n = 0;
        for (const auto& heart : hearts->activeHearts) n += heart->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(lit(), 3);
    for (int expected : {2, 1, 0}) {
        controller->Error();
        // The hearts are read before any frame runs, so Error itself must update them.
        EXPECT_EQ(lit(), expected);
        game.Step(2);
    }
    game.StepSeconds(1);
    // Losing the last life leads to a refill on the same level within the second, not to a restart
    // elsewhere.
    EXPECT_EQ(controller->LifeCount(), 3);
    EXPECT_EQ(lit(), 3);
    EXPECT_EQ(controller->CurrentLevelIndex(), 5);
}

class GameFlowsNoAdsTest : public GameFlowsTest {
  protected:
    // The function is static because its result goes to the base constructor, before this object's
    // own part exists. With a fill rate of zero no request gets an advertisement.
    static LocalAdNetworkSettings NoFill() {
        auto s = GameHarness::FastAds();
        s.fillRate = 0;
        return s;
    }
    GameFlowsNoAdsTest() : GameFlowsTest(NoFill()) {}
};

TEST_F(GameFlowsNoAdsTest, RewardedRequestsWithoutAVideoOnlyShowTheNotice) {
    Play(4);
    game.StepSeconds(1);
    // The keys are noted once before the loop, so a key gained in any round shows in that round
    // and in those after it.
    const int keys = User().keyCount.GetValue();
    struct Case {
        const char* name;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"hint", [this] { window->OnShowHintButtonClicked(); }},
        {"skip", [this] { window->OnButtonSkipClicked(); }},
        {"keys", [this] { window->ShowLevelSkipVideoAd(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The notice left by the previous round is closed first, so finding it open afterwards is
        // the work of this press.
        window->CloseAdNotReadyWidget();
        c.press();
        // The pause gives a late reward or level change time to show up before the checks below
        // rule it out.
        game.StepSeconds(1.5);
        EXPECT_TRUE(window->adNotReadyWidget->activeSelf());
        EXPECT_FALSE(HintRunning());
        EXPECT_EQ(controller->CurrentLevelIndex(), 4);
        EXPECT_EQ(User().keyCount.GetValue(), keys);
    }
}

}  // namespace
}  // namespace unbroken
