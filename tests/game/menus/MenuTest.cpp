// The main menu in the running game: its rank card and key count, the rank list on the engine's
// virtualised list, the shop's rows and their purchase through the local store with the waiting
// panel, and a level chosen from the menu's level list.
#include <gtest/gtest.h>

#include <string>

#include "config/GameSettings.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "menus/DailyRewardWidget.h"
#include "menus/IQCollectionScroller.h"
#include "menus/IQLevelCollectionItem.h"
#include "menus/IQLevelPopup.h"
#include "menus/IQLevelPresenter.h"
#include "menus/IQLevelSettings.h"
#include "menus/MenuWindow.h"
#include "menus/ShopCollectionItem.h"
#include "menus/ShopSettings.h"
#include "monetisation/InAppManager.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserRecord.h"
#include "persistence/UserTable.h"
#include "screens/GameWindow.h"
#include "screens/WindowManager.h"
#include "support/GameHarness.h"

namespace unbroken::testing {
namespace {

// Plays the main menu through taps on scene paths and reads the results back from the widgets, the
// profile and the local services. SetUp boots a game, goes back to the menu with the game screen's
// button and waits for the store, so the fixture's tests start with the menu open and the store
// ready. The small helpers turn a child name into a full path, look up lists and answer the
// store's card. Expected values come from the settings assets where they can, so edited ranks or
// shop rows are followed. Two tests stand outside the fixture: one checks the reached rule without
// a game, the other boots just to the menu to meet the store while it is still starting.
class MenuTest : public ::testing::Test {
  protected:
    // A new player collects day one and is taken into the game; the home button leads back.
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, which is why the tests use
        // menu without checking it again.
        ASSERT_TRUE(game.BootToGame());
        ASSERT_TRUE(game.Tap(Game("TopPanel/MenuButton")));
        menu = WindowManager::GetWindow<MenuWindow>();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->node().activeInHierarchy());
        // The store starts up while the game steps; a shop opened before that would show its
        // no-ads row with an empty price.
        ASSERT_TRUE(game.backend().StepUntil([] { return InAppManager::IsInitialized(); }, 120));
    }

    static std::string Menu(const std::string& child) {
        return std::string(GameHarness::MenuPath) + "/" + child;
    }
    static std::string Game(const std::string& child) {
        return std::string(GameHarness::GamePath) + "/" + child;
    }
    // A path that finds no node also gives false, so a check that something is gone means little
    // alone. The tests first expect true for the same path.
    bool Active(const std::string& path) {
        auto* node = game.Find(path);
        return node && node->activeInHierarchy();
    }
    // The reference is to the live record, so a test can write to it directly. The rank test does
    // so and then calls SetupCurrentLevel to bring the card up to date.
    UserRecord& User() { return UserDBManager::user->Current(); }
    // The panel must have a Scroller child with a ScrollList, as both lookups are dereferenced
    // unchecked.
    engine::ScrollList& List(const std::string& panel) {
        return *game.Find(Menu(panel + "/Scroller"))->GetComponent<engine::ScrollList>();
    }
    // The store's card may come up some steps after the tap, hence the wait. A fatal assertion in
    // here ends this helper and not the test that called it.
    void AnswerStore(const char* button) {
        ASSERT_TRUE(game.backend().StepUntil(
            [this] { return game.services().store->overlay() != nullptr; }, 10));
        ASSERT_TRUE(game.Tap(game.services().store->overlay()->Path() + "/Card/" + button));
    }

    GameHarness game;
    MenuWindow* menu = nullptr;
};

TEST_F(MenuTest, TheRankCardFollowsTheCompletedLevelsAndHidesTheRemainderAtTheLastRank) {
    const auto& ranks = IQLevelSettings::Instance().data;
    ASSERT_GE(ranks.size(), 3u);
    struct Case {
        int completed;
        int rank;
    };
    // A rank is reached one level before its requirement.
    for (const Case c :
         {Case{0, 0}, Case{ranks[1].requirementLevelNumber - 1, 1},
          Case{ranks.back().requirementLevelNumber + 5, static_cast<int>(ranks.size()) - 1}}) {
        // The count comes from a replaceable function, so a case can pick its number without
        // touching the profile. The case is captured by value because the function outlives the
        // loop's turn.
        menu->iQLevelPresenter->completedLevelCount = [c] { return c.completed; };
        menu->SetupCurrentLevel();
        // Ranks are indexed from 0 but shown from 1: index 0 reads "IQ 1".
        EXPECT_EQ(menu->currentLevelNumber->text, "IQ " + std::to_string(c.rank + 1));
        EXPECT_FALSE(menu->currentLevelName->text.empty());
        EXPECT_EQ(menu->currentLevelName->text.find("[Error="), std::string::npos);
        // With three ranks the last index is 2, and 2 + 1 equals the size. No rank follows it, so
        // the remainder must be switched off.
        const bool last = c.rank + 1 == static_cast<int>(ranks.size());
        EXPECT_EQ(menu->nextLevelRequired->node().activeSelf(), !last) << c.completed;
    }
}

// The first number in a text ("7 levels to the next rank", "Complete 7 levels").
int NumberIn(const std::string& text) {
    // The search is for digits alone, so a minus sign is dropped and "-3" gives 3. stoi stops
    // after the last digit of that number. A text without digits gives -1, which the check for
    // more than 0 levels remaining catches.
    const auto at = text.find_first_of("0123456789");
    return at == std::string::npos ? -1 : std::stoi(text.substr(at));
}

// What the menu, the rank pop-up and the rank list tell the player is what the rank search
// does: completing the levels they name reaches the next rank, one fewer does not.
TEST_F(MenuTest, MenuPopupAndRankListNameTheLevelsThatReachTheNextRank) {
    const auto& ranks = IQLevelSettings::Instance().data;
    ASSERT_GE(ranks.size(), 3u);
    auto* popup = game.engine().SceneRoot().GetComponentInChildren<IQLevelPopup>(true);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->nextLevelRequired, nullptr);
    // Each requirement is tried from two below to one above, because the rank changes inside that
    // range. A requirement of 5 adds 3, 4, 5 and 6, and the new rank starts at 4. A low
    // requirement such as 1 also yields -1, which the loop skips.
    std::vector<int> counts = {0};
    for (size_t j = 1; j < ranks.size(); ++j)
        for (int d : {-2, -1, 0, 1}) counts.push_back(ranks[j].requirementLevelNumber + d);
    for (const int n : counts) {
        if (n < 0) continue;
        SCOPED_TRACE("completed " + std::to_string(n));
        User().levelCompleteCount = SafeInt(n);
        menu->SetupCurrentLevel();
        const int rank = menu->iQLevelPresenter->GetPlayerIQLevel();
        EXPECT_EQ(menu->currentLevelNumber->text, "IQ " + std::to_string(rank + 1));
        // At the last rank there is no next one, so neither text has a number to compare.
        if (rank + 1 == static_cast<int>(ranks.size())) continue;
        const int remaining = NumberIn(menu->nextLevelRequired->text);
        ASSERT_GT(remaining, 0) << menu->nextLevelRequired->text;
        // The number shown must be the smallest that reaches the next rank. With 3 levels done and
        // a requirement of 10, that rank starts at 9, so the text must say 6: 8 levels keep the
        // rank and 9 raise it.
        EXPECT_EQ(IQLevelPresenter::RankFor(n + remaining - 1, ranks), rank);
        EXPECT_EQ(IQLevelPresenter::RankFor(n + remaining, ranks), rank + 1);
        // The pop-up is not opened by a tap here, so it has to be filled from the presenter on
        // each turn before its text is read.
        popup->ChangeResultData(*menu->iQLevelPresenter);
        EXPECT_EQ(NumberIn(popup->nextLevelRequired->text), remaining)
            << popup->nextLevelRequired->text;
        // One level to go reads in the singular on the menu as on the pop-up.
        EXPECT_EQ(menu->nextLevelRequired->text, popup->nextLevelRequired->text);
        if (remaining == 1) {
            EXPECT_EQ(menu->nextLevelRequired->text, "1 level to the next rank");
        }
    }

    // The loop leaves the count one past the last requirement; the list is opened as a player with
    // no completed levels would see it.
    User().levelCompleteCount = SafeInt(0);
    ASSERT_TRUE(game.Tap(Menu("Buttons/RanksButton")));
    game.Step(2);
    // Row 0 is the rank held from the start and has no lower rank to compare with, so the check
    // begins at row 1.
    for (int j : {1, 2}) {
        SCOPED_TRACE("rank row " + std::to_string(j));
        auto* row = game.Find(Menu("IQLevelList/Scroller/Content/[Item] " + std::to_string(j)));
        ASSERT_NE(row, nullptr);
        const std::string text = row->GetComponent<IQLevelCollectionItem>()->levelRequirement->text;
        const int needed = NumberIn(text);
        // The row must name the levels that are enough, not the raw requirement. If rank 1
        // requires 5, its text has to say 4, since 4 gives rank 1 and 3 still gives rank 0.
        EXPECT_EQ(IQLevelPresenter::RankFor(needed, ranks), j) << text;
        EXPECT_EQ(IQLevelPresenter::RankFor(needed - 1, ranks), j - 1) << text;
    }
}

TEST_F(MenuTest, TheKeyCountFollowsTheProfileAndReadsZeroWithoutKeys) {
    // Removing the whole current count brings the profile to zero whatever the first day's reward
    // gave. The text must follow both changes without a call to the menu.
    UserDBManager::user->RemoveKey(User().keyCount.GetValue());
    EXPECT_EQ(menu->keyCountText->text, "0");
    UserDBManager::user->AddKey(4);
    EXPECT_EQ(menu->keyCountText->text, "4");
}

TEST_F(MenuTest, TheRankListMakesCellsOnlyForRowsInViewAndShowsReachedAndLockedLooks) {
    ASSERT_TRUE(game.Tap(Menu("Buttons/RanksButton")));
    game.Step(2);
    ASSERT_TRUE(Active(Menu("IQLevelList")));
    EXPECT_TRUE(Active(Menu("HintIcon")));
    auto& list = List("IQLevelList");
    const int rows = static_cast<int>(IQLevelSettings::Instance().data.size());
    ASSERT_EQ(list.numberOfCells(), rows);
    // Fewer cells than rows shows that the list builds cells for what is in view and not for the
    // whole asset.
    EXPECT_LT(list.createdCellCount(), rows);
    auto* first = game.Find(Menu("IQLevelList/Scroller/Content/[Item] 0"));
    ASSERT_NE(first, nullptr);
    auto* item = first->GetComponent<IQLevelCollectionItem>();
    // A new player already holds rank 0 but not rank 1. Each cell has one object per look, and
    // exactly one of the two may be on.
    EXPECT_TRUE(item->activeObject->activeSelf());
    EXPECT_FALSE(item->inactiveObject->activeSelf());
    auto* second = game.Find(Menu("IQLevelList/Scroller/Content/[Item] 1"))
                       ->GetComponent<IQLevelCollectionItem>();
    EXPECT_FALSE(second->activeObject->activeSelf());
    EXPECT_TRUE(second->inactiveObject->activeSelf());
    EXPECT_EQ(second->levelNameText->text.find("[Error="), std::string::npos);

    // Scrolled to the end, the recycled cells show the last ranks with their own looks.
    list.SetScrollPosition(list.ScrollSize());
    game.Step(2);
    // The node's name follows the row it shows now, not the order in which cells were made, so the
    // last row is found by its index.
    auto* last = game.Find(Menu("IQLevelList/Scroller/Content/[Item] " + std::to_string(rows - 1)));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetComponent<IQLevelCollectionItem>()->level(), rows - 1);
    EXPECT_TRUE(last->GetComponent<IQLevelCollectionItem>()->inactiveObject->activeSelf());
    // The count is still below the number of rows after scrolling to the end, so cells were reused
    // on the way.
    EXPECT_LT(list.createdCellCount(), rows);

    ASSERT_TRUE(game.Tap(Menu("IQLevelList/Header/CloseButton")));
    EXPECT_FALSE(Active(Menu("IQLevelList")));
    EXPECT_FALSE(Active(Menu("HintIcon")));
}

TEST(RankCell, ARankCountsAsReachedOneLevelBeforeItsRequirement) {
    struct Case {
        int completed, requirement;
        bool reached;
    };
    // One level short is enough: 4 + 1 meets a requirement of 5, while 3 + 1 does not.
    // Requirements of 0 and 1 are therefore both reached with nothing completed, and 2 is not.
    for (const Case c : {Case{3, 5, false}, Case{4, 5, true}, Case{9, 5, true}, Case{0, 0, true},
                         Case{0, 1, true}, Case{0, 2, false}})
        EXPECT_EQ(IQLevelCollectionItem::Reached(c.completed, c.requirement), c.reached)
            << c.completed << " of " << c.requirement;
}

TEST_F(MenuTest, ShopRowsFollowTheSettingsAssetWithTheStorePrice) {
    ASSERT_TRUE(game.Tap(Menu("Buttons/ShopButton")));
    game.Step(2);
    const auto& rows = ShopSettings::Instance().data;
    ASSERT_EQ(List("Shop").numberOfCells(), static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* cell = game.Find(Menu("Shop/Scroller/Content/[Item] " + std::to_string(i)));
        ASSERT_NE(cell, nullptr) << i;
        auto* row = cell->GetComponent<ShopCollectionItem>();
        // The right icon decides between the video icon and the price, and exactly one of them is
        // on.
        const bool free = rows[i].rightIconType == ShopItemData::RightIcon::Free;
        EXPECT_EQ(row->shopId(), rows[i].shopId);
        EXPECT_EQ(row->watchAdIcon->node().activeSelf(), free) << i;
        EXPECT_EQ(row->priceText->node().activeSelf(), !free) << i;
        EXPECT_EQ(row->noAdsIcon->node().activeSelf(),
                  rows[i].leftIconType == ShopItemData::LeftIcon::NoAds);
        // The stroke type picks which of two buttons the row uses. Other tests tap these node
        // names, so a rename breaks their paths too.
        EXPECT_EQ(row->itemButton()->node().name,
                  rows[i].strokeType == ShopItemData::Stroke::Free ? "FreeStroke" : "PaidStroke");
        EXPECT_EQ(row->description->text.find("[Error="), std::string::npos);
        if (free) {
            const int reward = GameSettings::Instance().addKeyForReward;
            // A reward of 1 reads "+1 key" and a reward of 3 reads "+3 keys".
            EXPECT_EQ(row->watchAdText->text,
                      "+" + std::to_string(reward) + (reward == 1 ? " key" : " keys"));
        }
        if (rows[i].shopId == InAppManager::NoAds) {
            EXPECT_EQ(row->priceText->text, game.services().store->settings().priceText);
        }
    }
}

TEST_F(MenuTest, TheNoAdsRowBuysThroughTheLocalStoreBehindTheWaitingPanel) {
    ASSERT_TRUE(game.Tap(Menu("Buttons/ShopButton")));
    game.Step(2);
    // The row is found by its product id, so the asset may be reordered without breaking this
    // test.
    int row = -1;
    const auto& rows = ShopSettings::Instance().data;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].shopId == InAppManager::NoAds) row = static_cast<int>(i);
    ASSERT_GE(row, 0) << "the shop lists the no-ads product";
    const std::string cell = Menu("Shop/Scroller/Content/[Item] " + std::to_string(row));
    ASSERT_TRUE(game.Tap(cell + "/PaidStroke"));
    // The panel must already be up after the tap, before the store has been answered.
    EXPECT_TRUE(Active(Menu("ShopWaitingPanel")));
    AnswerStore("BuyButton");
    game.Step(3);
    EXPECT_TRUE(User().disableAds);
    EXPECT_FALSE(Active(Menu("ShopWaitingPanel")));
    // The bought product leaves the shop and the rows below take its place.
    EXPECT_EQ(List("Shop").numberOfCells(), static_cast<int>(rows.size()) - 1);
    std::vector<ShopCollectionItem*> shown;
    game.Find(Menu("Shop/Scroller/Content"))->GetComponentsInChildren(shown, false);
    // Without this check the loop below would pass on a list with no cells at all.
    EXPECT_FALSE(shown.empty());
    for (const auto* item : shown) EXPECT_NE(item->shopId(), InAppManager::NoAds);
    EXPECT_FALSE(game.services().adNetwork->bannerShown());
    EXPECT_TRUE(game.services().store->owned().contains(InAppManager::NoAds));
}

TEST_F(MenuTest, AStoreThatReportsTheEndBeforeTheStartNeverShowsTheWaitingPanel) {
    menu->OnPurchaseBegin();
    EXPECT_TRUE(menu->shopWaitingPanel->activeSelf());
    menu->OnPurchaseEnd();
    EXPECT_FALSE(menu->shopWaitingPanel->activeSelf());
    // The second purchase of the visit: its end came first.
    menu->OnPurchaseEnd();
    menu->OnPurchaseBegin();
    EXPECT_FALSE(menu->shopWaitingPanel->activeSelf());
    EXPECT_FALSE(menu->purchaseEnd());
    menu->OnPurchaseBegin();
    EXPECT_TRUE(menu->shopWaitingPanel->activeSelf());
}

TEST_F(MenuTest, ACancelledPurchaseTakesTheWaitingPanelAway) {
    ASSERT_TRUE(game.Tap(Menu("Buttons/ShopButton")));
    game.Step(2);
    // The path relies on the first row of the asset being a paid one.
    ASSERT_TRUE(game.Tap(Menu("Shop/Scroller/Content/[Item] 0/PaidStroke")));
    EXPECT_TRUE(Active(Menu("ShopWaitingPanel")));
    AnswerStore("CancelButton");
    game.Step(3);
    EXPECT_FALSE(Active(Menu("ShopWaitingPanel")));
    EXPECT_FALSE(User().disableAds);
}

TEST_F(MenuTest, TheVideoRowGrantsTheRewardedKeysOnceTheVideoEnds) {
    ASSERT_TRUE(game.Tap(Menu("Buttons/ShopButton")));
    game.Step(2);
    const auto& rows = ShopSettings::Instance().data;
    int row = -1;
    // The video row is the one without a shop id, as it sells no store product.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].shopId.empty()) row = static_cast<int>(i);
    ASSERT_GE(row, 0);
    game.StepSeconds(1);  // the rewarded video has loaded
    const int keys = User().keyCount.GetValue();
    ASSERT_TRUE(
        game.Tap(Menu("Shop/Scroller/Content/[Item] " + std::to_string(row) + "/FreeStroke")));
    // The tap by itself grants nothing; the keys come after the video.
    EXPECT_EQ(User().keyCount.GetValue(), keys);
    game.StepSeconds(4);  // the video plays and closes, the key flies
    EXPECT_EQ(User().keyCount.GetValue(), keys + GameSettings::Instance().addKeyForReward);
    EXPECT_EQ(menu->keyCountText->text, std::to_string(User().keyCount.GetValue()));
}

TEST_F(MenuTest, ALevelChosenInTheMenusListOpensTheGameScreenWithThatLevel) {
    ASSERT_TRUE(game.Tap(Menu("Buttons/LevelsButton")));
    game.Step(3);
    ASSERT_TRUE(Active(Menu("LevelList")));
    engine::Node* scroller = game.Find(Menu("LevelList/Scroller/Content"));
    ASSERT_NE(scroller, nullptr);
    // The first row of levels' left card is level 1, which is always open; a chapter's header
    // comes before it.
    engine::Node* card = nullptr;
    // Takes the first active child of the first active row that has one; rfind at position 0 tests
    // whether the name starts with "[Level]". Once card is set, the remaining rows and children
    // are passed over.
    for (const auto& row : scroller->children())
        if (!card && row->activeSelf() && row->name.rfind("[Level]", 0) == 0)
            for (const auto& child : row->children())
                if (!card && child->activeSelf()) card = child.get();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(game.Tap(card->Path()));
    game.Step(3);
    EXPECT_FALSE(menu->node().activeInHierarchy());
    EXPECT_TRUE(GameWindowOf(*GameController::instance)->node().activeInHierarchy());
    ASSERT_TRUE(GameController::instance->currentLevel);
    // The menu itself is hidden by now, so Active would be false even with the list left open. The
    // node's own switch shows that the list was closed.
    EXPECT_FALSE(game.Find(Menu("LevelList"))->activeSelf());
}

TEST_F(MenuTest, TheMouseWheelScrollsTheRankListAndTheShop) {
    struct Case {
        const char* button;
        const char* panel;
    };
    for (const Case& c :
         {Case{"Buttons/RanksButton", "IQLevelList"}, {"Buttons/ShopButton", "Shop"}}) {
        SCOPED_TRACE(c.panel);
        ASSERT_TRUE(game.Tap(Menu(c.button)));
        game.StepSeconds(1);
        engine::ScrollList& list = List(c.panel);
        list.SetScrollPosition(0);
        // The pointer is put over the list first so that the wheel has a target under it.
        game.backend().Move(game.backend().CentreOf(list.node()));
        game.backend().engine().input.AddScroll(-1);
        game.Step();
        // One notch moves by wheelStep but stops at the end: with a step of 40 and 25 left to
        // scroll, the position is 25. A list that fits its view stays at 0, which is why the rank
        // list gets a further check.
        EXPECT_FLOAT_EQ(list.scrollPosition(), std::min(list.wheelStep, list.ScrollSize()));
        if (std::string(c.panel) == "IQLevelList") {
            EXPECT_GT(list.scrollPosition(), 0) << "the rank list is longer than its view";
        }
        // The panel is closed so that the next case can tap its own button in the menu.
        ASSERT_TRUE(game.Tap(Menu(std::string(c.panel) + "/Header/CloseButton")));
    }
}

}  // namespace
}  // namespace unbroken::testing

namespace unbroken::testing {

TEST(ShopBeforeTheStore, ARowShownBeforeTheStoreIsReadyTakesThePriceOnceItIs) {
    GameHarness game;
    ASSERT_TRUE(game.BootToMenu());
    // The test is meaningless if the store is already up, so this stops it instead of letting it
    // pass for the wrong reason.
    ASSERT_FALSE(InAppManager::IsInitialized()) << "the store is still starting";
    auto* menu = WindowManager::GetWindow<MenuWindow>();
    menu->OnButtonShop();
    game.Step(2);
    auto* cell = game.Find(std::string(GameHarness::MenuPath) + "/Shop/Scroller/Content/[Item] 0");
    ASSERT_NE(cell, nullptr);
    auto* row = cell->GetComponent<ShopCollectionItem>();
    ASSERT_EQ(row->shopId(), InAppManager::NoAds);
    // The row pointer is kept from here on: the same cell must fill in its price, without the shop
    // being reopened.
    EXPECT_EQ(row->priceText->text, "");
    ASSERT_TRUE(game.backend().StepUntil([] { return InAppManager::IsInitialized(); }, 120));
    game.Step();
    EXPECT_EQ(row->priceText->text, game.services().store->settings().priceText);
}

}  // namespace unbroken::testing
