// Daily reward: when it is due, the schedule's index and its wrap, the tile looks, the collected
// keys landing through the user table, and the doubled amount only after the video's reward.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "config/GameSettings.h"
#include "flow/GameController.h"
#include "menus/DailyButton.h"
#include "menus/DailyRewardWidget.h"
#include "persistence/DateTimeExtensions.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserRecord.h"
#include "persistence/UserTable.h"
#include "screens/GameWindow.h"
#include "support/CaseName.h"
#include "support/GameHarness.h"

using namespace unbroken;
using unbroken::testing::GameHarness;
using unbroken::testing::NamedCase;

namespace {

// Checks the daily reward first as plain rules (when it is due, which index follows, how much is
// paid) and then on the real panel of a booted game. The panel tests share one fixture, which
// swaps the widget's clock for a date the test sets and reads the schedule from the settings. A
// test notes the key count, shows the panel, collects by a tap or a direct call, then steps time
// and compares the user record. The time steps matter because the index is saved at once, while
// the keys are added when the flying key lands.
DateTime At(int year, unsigned month, unsigned day, int hours = 0) {
    return DateTimeExtensions::Make(year, month, day, hours);
}

struct DueCase {
    const char* name;
    DateTime last, today;
    bool due;
};

class DailyDue : public ::testing::TestWithParam<DueCase> {};

// Due means a different calendar date, not 24 hours gone by: midnight to 23:00 on 5 March is not
// due, yet the first hour of 6 March is.
TEST_P(DailyDue, DueOncePerCalendarDate) {
    EXPECT_EQ(DailyRewardWidget::IsDue(GetParam().last, GetParam().today), GetParam().due)
        << GetParam().name;
}

// Several rows defeat a shortcut in the date comparison. 5 March and 5 April share a day number, 5
// March 2023 and 2024 share day and month, and going from the 31st to the 1st lowers the day
// number.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyDue,
    ::testing::Values(DueCase{"never", DateTimeExtensions::MinValue(), At(2024, 3, 5, 9), true},
                      DueCase{"same day later", At(2024, 3, 5), At(2024, 3, 5, 23), false},
                      DueCase{"next day", At(2024, 3, 5), At(2024, 3, 6, 0), true},
                      DueCase{"a week later", At(2024, 3, 5), At(2024, 3, 12, 8), true},
                      DueCase{"same day of a later month", At(2024, 3, 5), At(2024, 4, 5), true},
                      DueCase{"31st then the 1st", At(2024, 1, 31), At(2024, 2, 1), true},
                      DueCase{"same date a year on", At(2023, 3, 5), At(2024, 3, 5), true}),
    NamedCase{});

TEST(DailySchedule, IndexAdvancesByOneAndWrapsAfterTheLastDay) {
    // A place outside the schedule, down to the limits of int, starts it again.
    const std::vector<std::vector<int>> cases = {{0, 7, 1},       {5, 7, 6},       {6, 7, 0},
                                                 {0, 1, 0},       {7, 7, 0},       {-1, 7, 0},
                                                 {INT_MAX, 7, 0}, {INT_MIN, 7, 0}, {3, 0, 0}};
    // A row is index, schedule length, expected index: 5 of 7 gives 6 and 6 of 7 gives 0. INT_MAX
    // would overflow if one were added before the range check, and a length of 0 would break a
    // plain remainder.
    for (const auto& c : cases)
        EXPECT_EQ(DailyRewardWidget::NextIndex(c[0], c[1]), c[2]) << c[0] << " of " << c[1];
}

TEST(DailySchedule, TheAdvertisementDoublesTheRewardSaturatingAtTheLimits) {
    struct Case {
        int reward;
        bool doubled;
        int amount;
    };
    // INT_MAX / 2 is 1073741823, which doubles to 2147483646, one below the limit. One more would
    // double past int, so the amount stops at INT_MAX; INT_MIN stops at the lower limit in the
    // same way.
    const Case cases[] = {
        {1, false, 1},
        {1, true, 2},
        {INT_MAX, false, INT_MAX},
        {INT_MAX, true, INT_MAX},
        {INT_MAX / 2 + 1, true, INT_MAX},
        {INT_MAX / 2, true, INT_MAX - 1},
        {INT_MIN, true, INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyRewardWidget::Amount(c.reward, c.doubled), c.amount)
            << c.reward << (c.doubled ? " doubled" : "");
}

constexpr const char* Panel = "Game/Canvas/Screens/MenuWindow/DailyReward";

class DailyRewardTest : public ::testing::Test {
  protected:
    // The advertisement settings come in through the constructor because the harness is built in
    // the initializer list, before SetUp runs. A derived fixture can thus choose other settings.
    explicit DailyRewardTest(LocalAdNetworkSettings ads = GameHarness::FastAds()) : game(ads) {}
    void SetUp() override {
        ASSERT_TRUE(game.BootToMenu());
        game.StepSeconds(1);  // the panel is up and the rewarded video has loaded
        ASSERT_TRUE(game.Find(Panel));
        widget = game.Find(Panel)->GetComponent<DailyRewardWidget>();
        ASSERT_NE(widget, nullptr);
        // The lambda reads the fixture's date at each call, so a test moves to another day by
        // assigning `today`, even after the panel has been shown.
        widget->clock = [this] { return today; };
        schedule = GameSettings::Instance().dailyRewards;
        // Tests use one index for both the tile and its reward, so the two lists must have the
        // same length.
        ASSERT_EQ(schedule.size(), widget->dailyButtons.size());
        keysChanged = 0;
        // Subscribed after the boot, so the counter holds only key changes made by the test
        // itself.
        UserDBManager::user->onChangeKeyCount.Subscribe([this] { ++keysChanged; });
    }

    UserRecord& User() { return UserDBManager::user->Current(); }
    int Keys() { return User().keyCount.GetValue(); }
    int Index() { return User().dailyRewardIndex.GetValue(); }
    bool Open() { return game.Find(Panel)->activeSelf(); }
    void SetIndex(int x) {
        User().dailyRewardIndex = SafeInt(x);
        EXPECT_TRUE(UserDBManager::SaveRecord(User()));
    }

    GameHarness game;
    DailyRewardWidget* widget = nullptr;
    DateTime today = At(2024, 3, 5, 10);
    std::vector<int> schedule;
    int keysChanged = 0;
};

TEST_F(DailyRewardTest, NewProfileCollectsDayOneAndTheKeysLandThroughTheUserTable) {
    const int keys = Keys();
    widget->Show(false);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(widget->dailyButtons[0]->active->activeSelf());
    EXPECT_EQ(widget->dailyButtons[0]->rewardText[0]->text, std::to_string(schedule[0]));
    EXPECT_EQ(widget->dailyButtons[0]->dayText[0]->text, "Day 1");
    ASSERT_TRUE(game.Tap(std::string(Panel) + "/Card/CollectButton"));
    EXPECT_FALSE(Open());
    // Saved as collected at once; the keys wait for the flying key to land.
    EXPECT_EQ(Index(), 1);
    // The clock stands at 10:00 but the stored time is midnight: the date alone is kept.
    EXPECT_EQ(User().lastDailyShowTime, At(2024, 3, 5));
    EXPECT_EQ(Keys(), keys);
    game.StepSeconds(1.5);
    EXPECT_EQ(Keys(), keys + schedule[0]);
    EXPECT_EQ(keysChanged, 1);
}

TEST_F(DailyRewardTest, NotDueAgainTheSameDayButDueTheNextWithTheNextDayInFocus) {
    widget->Show(false);
    widget->OnGetReward(false);
    game.StepSeconds(1.5);
    // Twelve hours after the first collection the date is still 5 March, so Show must leave the
    // panel closed. At 07:00 the next day, nine hours later, it must open.
    today = At(2024, 3, 5, 22);
    widget->Show(false);
    EXPECT_FALSE(Open());
    today = At(2024, 3, 6, 7);
    widget->Show(false);
    ASSERT_TRUE(Open());
    EXPECT_FALSE(widget->dailyButtons[0]->active->activeSelf());
    EXPECT_TRUE(widget->dailyButtons[0]->passive->activeSelf());
    EXPECT_TRUE(widget->dailyButtons[1]->active->activeSelf());
}

TEST_F(DailyRewardTest, TheLastDayOfTheScheduleWrapsBackToTheFirst) {
    const int last = static_cast<int>(schedule.size()) - 1;
    // With n days the last index is n - 1. Collecting there pays that day's reward and stores 0,
    // not n.
    SetIndex(last);
    const int keys = Keys();
    widget->Show(false);
    widget->OnGetReward(false);
    game.StepSeconds(1.5);
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(Keys(), keys + schedule[last]);
}

TEST_F(DailyRewardTest, TheVideoDoublesTheRewardOnlyOnceItsRewardArrives) {
    SetIndex(2);
    const int keys = Keys();
    widget->Show(false);
    ASSERT_TRUE(game.Tap(std::string(Panel) + "/Card/WatchAdButton"));
    // The video is playing: nothing collected yet.
    EXPECT_FALSE(widget->rewardWatched());
    EXPECT_EQ(Index(), 2);
    EXPECT_EQ(Keys(), keys);
    // Four seconds cover both the video and the flight of the key, so the index and the doubled
    // keys can be checked together.
    game.StepSeconds(4);
    EXPECT_TRUE(widget->rewardWatched());
    EXPECT_EQ(Index(), 3);
    EXPECT_EQ(Keys(), keys + 2 * schedule[2]);
    EXPECT_FALSE(Open());
}

TEST_F(DailyRewardTest, ASecondTapWhileThePanelWaitsForTheKeysCollectsNothing) {
    // With this flag the panel stays open until the key lands, which leaves time for a second
    // request. Both ways of asking again are tried, and the total must still rise by a single
    // undoubled reward.
    widget->disableAfterAnimation = true;
    const int keys = Keys();
    widget->Show(false);
    widget->OnGetReward(true);
    EXPECT_TRUE(Open());
    widget->OnGetReward(true);
    widget->OnAdsWatched();
    game.StepSeconds(1.5);
    EXPECT_EQ(Keys(), keys + schedule[0]);
    EXPECT_EQ(Index(), 1);
    EXPECT_FALSE(Open());  // closed when the key landed
}

struct LooksCase {
    bool fromMenu;
    std::vector<std::string> looks;  // per day: A(ctive), P(assive), L(ocked), or a mix
};

// With index 3, days 0 to 2 are collected. Shown as due, day 3 is active; opened from the menu,
// day 2 is both active and passive and day 3 looks locked, though its button is the one that can
// be pressed in both cases.
TEST_F(DailyRewardTest, TileLooksFollowThePlaceInTheSchedule) {
    SetIndex(3);
    const std::vector<LooksCase> cases = {
        {false, {"P", "P", "P", "A", "L", "L", "L"}},
        {true, {"P", "P", "AP", "L", "L", "L", "L"}},
    };
    for (const auto& c : cases) {
        widget->Show(c.fromMenu);
        EXPECT_EQ(widget->buttonClose->node().activeSelf(), c.fromMenu);
        EXPECT_EQ(widget->buttonGetReward->node().activeSelf(), !c.fromMenu);
        for (size_t day = 0; day < c.looks.size() && day < widget->dailyButtons.size(); ++day) {
            const DailyButton& tile = *widget->dailyButtons[day];
            // The letters are added in the fixed order A, P, L, so a tile with two looks gives
            // "AP" and never "PA".
            std::string look;
            if (tile.active->activeSelf()) look += "A";
            if (tile.passive->activeSelf()) look += "P";
            if (tile.locked->activeSelf()) look += "L";
            EXPECT_EQ(look, c.looks[day]) << "day " << day << " fromMenu " << c.fromMenu;
            EXPECT_EQ(tile.button->interactable, day == 3u);
        }
    }
}

// Show is not called here: the panel is already open from the boot in SetUp, with the collect
// button and without the close button.
TEST_F(DailyRewardTest, TheMenuOffersItOnTheDayTheProfileWasMade) {
    EXPECT_TRUE(Open());
    EXPECT_TRUE(widget->buttonGetReward->node().activeSelf());
    EXPECT_FALSE(widget->buttonClose->node().activeSelf());
    EXPECT_TRUE(widget->dailyButtons[0]->active->activeSelf());
    EXPECT_FALSE(GameWindowOf(*GameController::instance)->node().activeInHierarchy());
}

class DailyRewardNoAdsTest : public DailyRewardTest {
  protected:
    // A fill rate of 0 means no video becomes ready. The function is static because it runs before
    // the base fixture is constructed.
    static LocalAdNetworkSettings NoFill() {
        auto s = GameHarness::FastAds();
        s.fillRate = 0;
        return s;
    }
    DailyRewardNoAdsTest() : DailyRewardTest(NoFill()) {}
};

TEST_F(DailyRewardNoAdsTest, AVideoThatIsNotReadyCollectsNothingAndLeavesThePanelOpen) {
    const int keys = Keys();
    widget->Show(false);
    widget->OnButtonWatchAdClicked();
    // This is the same wait as in the test where the video pays out, so a reward that came late
    // would be noticed.
    game.StepSeconds(4);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(Keys(), keys);
    EXPECT_FALSE(widget->rewardWatched());
}

}  // namespace
