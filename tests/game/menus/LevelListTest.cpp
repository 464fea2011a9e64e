// The level list on the real game: its rows, the look of each card by the player's progress and
// completion records, the coming-soon card, and what a tap on an open or a locked card does.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "config/GameSettings.h"
#include "engine/ui/ScrollList.h"
#include "flow/GameController.h"
#include "menus/ChapterHeaderData.h"
#include "menus/CollectionScroller.h"
#include "menus/LevelCollectionItem.h"
#include "menus/LevelGroupCollectionData.h"
#include "menus/LevelListWidget.h"
#include "persistence/UserCompleteLevelTable.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "platform/services/RecordingAudio.h"
#include "screens/GameWindow.h"
#include "services/AudioPort.h"
#include "support/GameHarness.h"

namespace unbroken {
namespace {

using testing::GameHarness;

// Checks the level list on a fully booted game, from the rows the scroller builds to the cards on
// screen and the taps on them. The fixture writes progress and completion records straight into
// the user tables, opens the list, and finds cards by level position, which counts from 1. Taps go
// through the harness's backend as a player's would, and a recording audio port tells a chosen
// level from a refused one. Level order and chapter size live in shared settings that the tests
// shorten to get small cases. The data must be set before the list is opened or reloaded, because
// that is when the checks expect it to be taken up.
constexpr const char* ListButton = "Game/Canvas/Screens/GameWindow/TopPanel/LevelListButton";
constexpr const char* CloseButton = "Game/Canvas/Screens/GameWindow/LevelList/Header/CloseButton";

// The audio recorder is declared before the game, so it is destroyed after it and outlives
// anything in the game that still holds the port.
class LevelListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before the boot, so the game finds the recorder as its audio port from its first
        // frame.
        AudioPort::SetCurrent(&audio);
        ASSERT_TRUE(game.BootToGame());
        controller = GameController::instance;
        window = GameWindowOf(*controller);
        ASSERT_TRUE(window->levelListWidget);
        list = window->levelListWidget.Get();
        scroller = list->GetComponentInChildren<CollectionScroller>(true);
        ASSERT_NE(scroller, nullptr);
    }
    // The port points at a member of this fixture, so it must be cleared before the fixture is
    // destroyed or the next test would find a dangling pointer.
    void TearDown() override { AudioPort::SetCurrent(nullptr); }

    std::vector<int>& Order() { return GameSettings::Instance().levelOrders; }
    int LevelCount() { return static_cast<int>(Order().size()); }
    UserRecord& User() { return UserDBManager::user->Current(); }
    // Changes the current record in memory without saving it. `passed` decides which cards are
    // open, `lastLoaded` which one is marked as current.
    void SetProgress(int passed, int lastLoaded) {
        User().levelCompleteCount = SafeInt(passed);
        User().lastLoadedLevel = SafeInt(lastLoaded);
    }
    // Records a completion of the level at a position without touching the progress.
    void Complete(int position, float time, const std::string& error = "") {
        // The count is put back after the record is written, so recording a completion cannot move
        // the progress a test has chosen.
        const SafeInt passed = User().levelCompleteCount;
        // Positions count from 1 and the order list from 0, so position 3 records the level stored
        // at index 2.
        UserDBManager::userCompleteLevel->SetCompleteLevel(Order()[position - 1], time, error);
        User().levelCompleteCount = passed;
    }
    void Open() {
        list->SetActive(true);
        // One frame lets the list that was just activated build its cells before a test looks for
        // cards.
        game.Step();
    }
    void ShowRow(int row) {
        list->GetComponentInChildren<engine::ScrollList>()->JumpToDataIndex(row);
        game.Step();
    }
    // The cards on screen by level position.
    std::map<int, LevelCollectionItem*> Cards() {
        // Only active children count, so a cell that holds a hidden card does not add an entry for
        // a level that is not shown.
        std::map<int, LevelCollectionItem*> cards;
        for (auto& row : list->GetComponentInChildren<engine::ScrollList>()->ActiveCells())
            for (auto& child : row.node->children())
                if (auto* card = child->GetComponent<LevelCollectionItem>();
                    card && child->activeSelf())
                    cards[card->level()] = card;
        return cards;
    }
    // A missing card is first reported by its position. The lookup then throws, which ends the
    // test instead of handing back a bad reference.
    LevelCollectionItem& Card(int position) {
        auto cards = Cards();
        EXPECT_TRUE(cards.count(position)) << "card " << position << " is on screen";
        return *cards.at(position);
    }
    // The assertions in here leave only this helper, not the calling test, so callers still check
    // the outcome for themselves.
    void TapCard(int position) {
        engine::Node& card = Card(position).node();
        // A fading cover or an interstitial may still lie over the list.
        ASSERT_TRUE(game.backend().StepUntil([&] { return game.backend().Reachable(&card); }, 900));
        // Earlier sounds are dropped just before the tap, so the last recorded clip belongs to
        // this tap.
        audio.Clear();
        ASSERT_TRUE(game.backend().Tap(card));
        game.Step(2);
    }
    std::string LastSound() const {
        return audio.played().empty() ? "" : audio.played().back().clip;
    }

    RecordingAudio audio;
    GameHarness game;
    GameController* controller = nullptr;
    GameWindow* window = nullptr;
    engine::Node* list = nullptr;
    CollectionScroller* scroller = nullptr;
};

// The list holds one entry more than there are levels, for the levels to come. Five levels give
// six entries in three full rows, four give five entries with a single one in the last row, and no
// levels still leave one card.
TEST_F(LevelListTest, RowsHoldTwoEntriesAndEndWithTheLevelsToCome) {
    struct Case {
        int levels;
        std::vector<std::vector<int>> rows;
    };
    const std::vector<Case> cases = {
        {5, {{1, 2}, {3, 4}, {5, 6}}},
        {4, {{1, 2}, {3, 4}, {5}}},
        {1, {{1, 2}}},
        {0, {{1}}},
    };
    // A copy is needed because each round overwrites the live order; without it a later case could
    // not be cut from the full list.
    const std::vector<int> shipped = Order();
    for (const auto& c : cases) {
        Order().assign(shipped.begin(), shipped.begin() + c.levels);
        scroller->LoadData();
        std::vector<std::vector<int>> rows;
        for (const auto& row : scroller->data()) {
            // Chapter headers share the list with the level rows and are skipped here, so the
            // expected rows hold level numbers alone.
            if (dynamic_cast<const ChapterHeaderData*>(row.get())) continue;
            auto* group = dynamic_cast<const LevelGroupCollectionData*>(row.get());
            ASSERT_NE(group, nullptr);
            rows.emplace_back();
            for (const auto& entry : group->levelCollectionDatas)
                rows.back().push_back(entry.levelNumber);
        }
        EXPECT_EQ(rows, c.rows) << c.levels << " levels";
    }
}

// The list stays closed throughout, so its data can only follow through the controller's own
// notice of a change and not through being opened.
TEST_F(LevelListTest, ClosedListFollowsTheControllersListChange) {
    ASSERT_FALSE(list->activeSelf());
    const std::vector<int> shipped = Order();
    Order().assign(shipped.begin(), shipped.begin() + 3);
    controller->SkipLevelComplete("stuck");
    EXPECT_EQ(scroller->data().size(), 3u)
        << "the first chapter's header, three levels and the levels to come, two a row";
    Order().assign(shipped.begin(), shipped.begin() + 5);
    controller->SkipLevelComplete("stuck");
    // Five levels and the card for those to come make six entries, so three rows, and the header
    // brings it to four.
    EXPECT_EQ(scroller->data().size(), 4u);
}

TEST_F(LevelListTest, CardsShowProgressAndCompletionRecords) {
    // Position 2 was skipped: passed, but without a record.
    Complete(1, 65.4f);
    Complete(3, 12, "level_list_error");
    // Three levels are passed and the second was loaded last. Positions 1 and 3 have records and
    // show as complete, 2 is passed without a record and so stays open, 4 is the next to play, and
    // 5 onward are locked.
    SetProgress(3, 2);
    Open();

    struct Case {
        int position;
        bool complete, open, current, locked, timer;
        const char* time;
        const char* note;  // empty when no note shows
    };
    // The time is shown in whole minutes and seconds with the fraction dropped: 65.4 seconds read
    // "01:05". A record with an error still counts as complete and keeps its time, with the note
    // added.
    const std::vector<Case> cases = {
        {1, true, false, false, false, true, "01:05", ""},
        {2, false, true, true, false, false, "", ""},
        {3, true, false, false, false, true, "00:12", "This level could not be loaded"},
        {4, false, true, false, false, false, "", ""},
        {5, false, false, false, true, false, "", ""},
        {6, false, false, false, true, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("position " + std::to_string(c.position));
        auto& card = Card(c.position);
        EXPECT_EQ(card.levelNumberText->text, std::to_string(c.position));
        EXPECT_EQ(card.levelComplete->activeSelf(), c.complete);
        EXPECT_EQ(card.activeObject->activeSelf(), c.open);
        EXPECT_EQ(card.current->activeSelf(), c.current);
        EXPECT_EQ(card.deActiveObject->activeSelf(), c.locked);
        EXPECT_EQ(card.timerText->node().activeSelf(), c.timer);
        // The timer's text is compared only where the timer shows; on other cards it is hidden and
        // its content is not checked.
        if (c.timer) {
            EXPECT_EQ(card.timerText->text, c.time);
        }
        EXPECT_EQ(card.error->activeSelf(), *c.note != '\0');
        EXPECT_EQ(card.errorText->text, c.note);
        if (c.complete) {
            // The shipped levels have pictures; the card shows the one of its own level.
            EXPECT_EQ(card.levelCompletedIcon->sprite, LevelCollectionItem::IconPath(c.position));
            EXPECT_TRUE(card.levelCompletedIcon->node().activeSelf());
            EXPECT_FALSE(card.levelCompletedIconMissing->activeSelf());
        }
    }
}

TEST_F(LevelListTest, CompletedLevelWithoutAPictureShowsTheTickInstead) {
    // The number is changed before the completion is recorded, since the record is stored under
    // the number found at this position.
    Order()[0] = 9999;  // no picture under that number
    Complete(1, 30);
    SetProgress(1, 2);
    Open();
    auto& card = Card(1);
    EXPECT_TRUE(card.levelComplete->activeSelf());
    EXPECT_FALSE(card.levelCompletedIcon->node().activeSelf());
    EXPECT_TRUE(card.levelCompletedIconMissing->activeSelf());
}

// The extra card sits one position past the last level. With one level unpassed it is locked and a
// tap leaves the game where it was; with none left it opens and the controller moves to that
// position.
TEST_F(LevelListTest, ComingSoonCardOpensOnlyOnceEveryLevelIsPassed) {
    struct Case {
        int passedShort;  // levels still to pass
        bool open;
    };
    for (Case c : {Case{1, false}, {0, true}}) {
        SCOPED_TRACE(c.open ? "all passed" : "one level left");
        const int levels = LevelCount();
        SetProgress(levels - c.passedShort, 1);
        // Closing first makes the second round a real opening, so the cards are built again from
        // the new progress.
        list->SetActive(false);
        Open();
        // The card is in the last row, which may lie outside the view, and only rows in view have
        // cards to find.
        ShowRow(static_cast<int>(scroller->data().size()) - 1);
        auto& card = Card(levels + 1);
        EXPECT_EQ(card.levelNumberText->text, LevelCollectionItem::ComingSoonText);
        EXPECT_EQ(card.activeObject->activeSelf(), c.open);
        EXPECT_EQ(card.deActiveObject->activeSelf(), !c.open);
        EXPECT_FALSE(card.levelComplete->activeSelf());
        EXPECT_FALSE(card.timerText->node().activeSelf());

        const int before = controller->CurrentLevelIndex();
        TapCard(levels + 1);
        EXPECT_EQ(controller->CurrentLevelIndex(), c.open ? levels + 1 : before);
        EXPECT_EQ(list->activeSelf(), !c.open);
        ASSERT_FALSE(audio.played().empty());
        // Compares two truths: the error sound must be last exactly when the card was locked, so
        // both a missing sound and a wrong one fail.
        EXPECT_EQ(LastSound() == "Sounds/Error", !c.open);
    }
}

TEST_F(LevelListTest, TapOnAnOpenCardLoadsItAndOnALockedOnePlaysTheErrorSound) {
    struct Case {
        int position;
        bool loads;
    };
    for (Case c : {Case{4, true}, {5, false}, {2, true}, {6, false}}) {
        SCOPED_TRACE("position " + std::to_string(c.position));
        // Each round starts again from three levels passed and level 1 loaded, because a
        // successful tap in the round before moved the game on. A locked card is then expected to
        // leave the index at 1.
        SetProgress(3, 1);
        controller->LoadLevel(1);
        game.Step(2);
        Open();
        TapCard(c.position);
        EXPECT_EQ(controller->CurrentLevelIndex(), c.loads ? c.position : 1);
        EXPECT_EQ(list->activeSelf(), !c.loads) << "the list closes when a level is chosen";
        ASSERT_FALSE(audio.played().empty()) << "a tap sound or the error sound";
        EXPECT_EQ(LastSound() == "Sounds/Error", !c.loads);
    }
}

TEST_F(LevelListTest, ListButtonOpensTheListOverTheLevelAndCloseBringsItBack) {
    // The node is taken before the list opens, so the last check proves that the same level was
    // hidden and shown again, not replaced by a new one.
    engine::Node& level = window->levelContainer->child(0);
    ASSERT_TRUE(game.Tap(ListButton));
    EXPECT_TRUE(list->activeSelf());
    EXPECT_FALSE(level.activeSelf());
    EXPECT_FALSE(Cards().empty());
    ASSERT_TRUE(game.Tap(CloseButton));
    EXPECT_FALSE(list->activeSelf());
    EXPECT_TRUE(level.activeSelf());
}

// Each chapter opens with its header and a row of its own; a chapter of odd size ends on a row
// of one level rather than sharing a row with the next chapter.
TEST_F(LevelListTest, ChaptersHaveHeadersAndRowsOfTheirOwn) {
    const std::vector<int> shipped = Order();
    const int size = GameSettings::Instance().chapterSize;
    GameSettings::Instance().chapterSize = 3;
    // Seven levels at three a chapter split into 1 to 3, 4 to 6, and 7 alone. The card for the
    // levels to come joins the last chapter, so that row reads "7 8".
    Order().assign(shipped.begin(), shipped.begin() + 7);
    scroller->LoadData();
    std::vector<std::string> rows;
    for (const auto& row : scroller->data()) {
        if (const auto* header = dynamic_cast<const ChapterHeaderData*>(row.get())) {
            rows.push_back("chapter " + std::to_string(header->chapter));
            continue;
        }
        std::string levels;
        for (const auto& entry :
             dynamic_cast<const LevelGroupCollectionData&>(*row).levelCollectionDatas)
            levels += std::to_string(entry.levelNumber) + " ";
        rows.push_back(levels);
    }
    // Restored before the checks, so a failure cannot leave the small chapters behind. The lookups
    // further down still answer for the rows loaded with three levels a chapter.
    GameSettings::Instance().chapterSize = size;
    EXPECT_EQ(rows, (std::vector<std::string>{"chapter 1", "1 2 ", "3 ", "chapter 2", "4 5 ", "6 ",
                                              "chapter 3", "7 8 "}));
    // The third chapter's first row is reached through its header.
    EXPECT_EQ(scroller->DataIndexOfLevelRow(4), 6);
    // Level rows are counted without the headers: row 1 holds level 3 and lies at index 2, after
    // the first header and the row of levels 1 and 2. It does not begin a chapter, so its own
    // index is returned.
    EXPECT_EQ(scroller->DataIndexOfLevelRow(1), 2);
}

TEST_F(LevelListTest, OpensAtTheCurrentLevelsRow) {
    struct Case {
        int current, levels, row;
    };
    // Two levels share a row, so level 3 starts at row 1. Near the end the start is held back: 14
    // levels and the extra card fill 8 rows, and levels 10 and 14 both start at row 3; 101 entries
    // fill 51 rows, and level 98 starts at row 46. A level of 0 or one past a short list gives row
    // 0.
    for (Case c : {Case{1, 14, 0},
                   {2, 14, 0},
                   {3, 14, 1},
                   {10, 14, 3},
                   {14, 14, 3},
                   {98, 100, 46},
                   {0, 14, 0},
                   {5, 3, 0}})
        EXPECT_EQ(LevelListWidget::StartRow(c.current, c.levels), c.row)
            << "level " << c.current << " of " << c.levels;

    SetProgress(13, 10);
    controller->LoadLevel(10);
    game.Step(2);
    Open();
    const int levels = static_cast<int>(GameSettings::Instance().levelOrders.size());
    // The first active cell is the top row in view. Its index counts the chapter headers too, so
    // the start row is converted before the comparison.
    EXPECT_EQ(list->GetComponentInChildren<engine::ScrollList>()->ActiveCells().front().dataIndex,
              scroller->DataIndexOfLevelRow(LevelListWidget::StartRow(10, levels)));
    EXPECT_TRUE(Card(10).current->activeSelf());
}

TEST_F(LevelListTest, TheMouseWheelScrollsTheOpenList) {
    ASSERT_TRUE(game.Tap(ListButton));
    auto* scroll = list->GetComponentInChildren<engine::ScrollList>();
    ASSERT_NE(scroll, nullptr);
    // With no room to scroll, the position could not change and the wheel checks would show
    // nothing.
    ASSERT_GT(scroll->ScrollSize(), 0);
    // Wherever a cover or the list's own fade leaves it, the list under the pointer moves.
    game.StepSeconds(1);
    const float before = scroll->scrollPosition();
    // The pointer is placed over the list first, because the wheel acts on what lies under it.
    game.backend().Move(game.backend().CentreOf(scroll->node()));
    game.backend().engine().input.AddScroll(-3);
    game.Step();
    // Three notches down move the list by three wheel steps, but no further than its end.
    EXPECT_FLOAT_EQ(scroll->scrollPosition(),
                    std::min(before + 3 * scroll->wheelStep, scroll->ScrollSize()));
    game.backend().engine().input.AddScroll(3);
    game.Step();
    EXPECT_FLOAT_EQ(scroll->scrollPosition(), before);
}

// A card keeps about its shape in a tall and in a wide window: never much wider than high, the
// two of a row side by side about the screen's centre, a gap apart.
TEST(LevelListShape, CardsKeepTheirShapeInEveryWindow) {
    struct Window {
        int width, height;
    };
    for (const Window w : {Window{1080, 1920}, {720, 900}, {1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        // The window size is fixed when the harness is made, so each size gets a game of its own,
        // which ends before the next one begins.
        GameHarness game(GameHarness::FastAds(), std::pair{w.width, w.height});
        ASSERT_TRUE(game.BootToGame());
        ASSERT_TRUE(game.Tap(ListButton));
        game.Step(2);
        auto* scroll = GameWindowOf(*GameController::instance)
                           ->levelListWidget->GetComponentInChildren<engine::ScrollList>();
        ASSERT_NE(scroll, nullptr);
        int rows = 0;
        for (auto& row : scroll->ActiveCells()) {
            std::vector<engine::Rect> cards;
            for (auto& child : row.node->children())
                if (child->GetComponent<LevelCollectionItem>() && child->activeSelf()) {
                    const engine::Rect r = child->LocalRect();
                    // Two opposite corners are carried out of the card's own space, so both cards
                    // of a row are measured in the same coordinates and with their scaling
                    // applied.
                    const engine::Vec3 a = child->TransformPoint({r.x, r.y, 0});
                    const engine::Vec3 b =
                        child->TransformPoint({r.x + r.width, r.y + r.height, 0});
                    cards.push_back({a.x, a.y, b.x - a.x, b.y - a.y});
                }
            // Headers and rows with a single card have no pair to measure. The count of measured
            // rows is checked at the end, so the test cannot pass by skipping them all.
            if (cards.size() != 2) continue;
            ++rows;
            for (const engine::Rect& c : cards)
                EXPECT_LE(c.width, 1.5f * c.height) << "a card " << c.width << " wide";
            const float gap = cards[1].x - (cards[0].x + cards[0].width);
            EXPECT_GT(gap, 10);
            EXPECT_LT(gap, 60);
            // The left edge of the first card and the right edge of the second add up to 0 when
            // the pair is centred: -500 and 500, for example. Two units of rounding are allowed.
            EXPECT_NEAR(cards[0].x + cards[1].x + cards[1].width, 0, 2) << "centred";
        }
        EXPECT_GT(rows, 0);
    }
}

}  // namespace
}  // namespace unbroken
