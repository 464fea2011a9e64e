// The figures screen's list of kept figures on the real game: every kept figure is listed,
// newest first, in a list that makes only the rows in view and scrolls by wheel and by finger;
// a row's buttons play and delete its own figure, whichever row of the list it was recycled to.
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/ui/ScrollList.h"
#include "menus/FigurePlayWindow.h"
#include "menus/FiguresWindow.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserFigureTable.h"
#include "support/GameHarness.h"

namespace unbroken::testing {
namespace {

constexpr const char* Screens = "Game/Canvas/Screens/";
// A house with both diagonals, a roof and an arc under its floor (docs/figures.md).
constexpr const char* HouseCode = "AQcM2M4AzijOKArYCgDsADwAEAQgCDAMQBAAAFAIUAxQEFAQYBgwACw0HVc";
constexpr int Kept = 14;

class FiguresListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.BootToGame());
        ASSERT_NE(UserDBManager::userFigure, nullptr);
        // Each figure its own grade, so a row's text tells which figure it shows.
        for (int i = 1; i <= Kept; ++i) ASSERT_EQ(UserDBManager::userFigure->Keep(HouseCode, i), i);
        ASSERT_TRUE(game.Tap(std::string(Screens) + "GameWindow/TopPanel/MenuButton"));
        ASSERT_TRUE(game.Tap(std::string(Screens) + "MenuWindow/Create/FiguresButton"));
        game.Step(2);
        window = game.Find(std::string(Screens) + "FiguresWindow")->GetComponent<FiguresWindow>();
        ASSERT_NE(window, nullptr);
        list = window->list.Get();
        ASSERT_NE(list, nullptr);
    }

    std::vector<std::string> RowsShown() const {
        std::vector<std::string> rows;
        for (const auto& cell : list->ActiveCells()) rows.push_back(cell.node->name);
        return rows;
    }
    std::string Row(int id) const {
        return std::string(Screens) + "FiguresWindow/List/Content/Figure" + std::to_string(id);
    }
    // A row out of view or deleted waits hidden for reuse, under its last name.
    bool Shown(int id) {
        engine::Node* row = game.Find(Row(id));
        return row && row->activeInHierarchy();
    }
    std::string NameOf(int id) {
        engine::Node* name = game.Find(Row(id) + "/Name");
        return name ? name->GetComponent<engine::Text>()->text : "";
    }

    GameHarness game;
    FiguresWindow* window = nullptr;
    engine::ScrollList* list = nullptr;
};

TEST_F(FiguresListTest, EveryKeptFigureIsListedNewestFirstInRowsMadeOnlyInView) {
    std::vector<int> ids;
    for (int i = Kept; i >= 1; --i) ids.push_back(i);
    EXPECT_EQ(window->listedIds(), ids);
    EXPECT_EQ(list->numberOfCells(), Kept);
    const std::vector<std::string> shown = RowsShown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "Figure" + std::to_string(Kept));
    // Not every row fits, and only the rows in view are made.
    EXPECT_LT(list->createdCellCount(), Kept);
    EXPECT_FALSE(Shown(1));
    EXPECT_EQ(NameOf(Kept), "Figure " + std::to_string(Kept) + " · grade " + std::to_string(Kept));
}

TEST_F(FiguresListTest, TheWheelScrollsToTheOldestWhoseRowPlaysItsOwnFigure) {
    game.backend().Move(game.backend().CentreOf(list->node()));
    game.engine().input.AddScroll(-50);
    game.Step();
    EXPECT_FLOAT_EQ(list->scrollPosition(), list->ScrollSize());
    EXPECT_EQ(RowsShown().back(), "Figure1");
    // The recycled row shows the oldest figure's own text, not the text of the row it was.
    EXPECT_EQ(NameOf(1), "Figure 1 · grade 1");
    ASSERT_TRUE(game.Tap(Row(1) + "/PlayButton"));
    game.Step(2);
    EXPECT_TRUE(game.Find(std::string(Screens) + "FigurePlayWindow")->activeInHierarchy());
}

TEST_F(FiguresListTest, AFingerDraggedOnARowScrollsAndPressesNoButton) {
    engine::Node* play = game.Find(Row(Kept - 1) + "/PlayButton");
    ASSERT_NE(play, nullptr);
    const engine::Vec2 from = game.backend().CentreOf(*play);
    game.backend().Press(from);
    game.Step();
    // Upward on the screen (pixels from the lower left) scrolls towards the older figures.
    for (int i = 1; i <= 20; ++i) {
        game.backend().Move({from.x, from.y + 30.0f * i});
        game.Step();
    }
    game.backend().Release();
    game.Step(30);
    EXPECT_GT(list->scrollPosition(), 300);
    EXPECT_FALSE(game.Find(std::string(Screens) + "FigurePlayWindow")->activeInHierarchy());
    EXPECT_TRUE(window->node().activeInHierarchy());
}

TEST_F(FiguresListTest, DeletingARowLeavesTheOthersAndTheirPlace) {
    game.backend().Move(game.backend().CentreOf(list->node()));
    game.engine().input.AddScroll(-2);
    game.Step();
    const float scrolled = list->scrollPosition();
    ASSERT_GT(scrolled, 0);
    const std::vector<std::string> shown = RowsShown();
    ASSERT_GE(shown.size(), 3u);
    const int id = std::stoi(shown[1].substr(6));
    ASSERT_TRUE(game.Tap(Row(id) + "/DeleteButton"));
    game.Step();
    EXPECT_EQ(window->listedIds().size(), static_cast<size_t>(Kept - 1));
    EXPECT_EQ(std::count(window->listedIds().begin(), window->listedIds().end(), id), 0);
    EXPECT_EQ(UserDBManager::userFigure->GetObjectById<UserFigureRecord>(id), nullptr);
    EXPECT_FLOAT_EQ(list->scrollPosition(), scrolled);
    EXPECT_FALSE(Shown(id));
}

TEST_F(FiguresListTest, OpenedAgainTheListStartsAtTheNewest) {
    game.backend().Move(game.backend().CentreOf(list->node()));
    game.engine().input.AddScroll(-50);
    game.Step();
    ASSERT_GT(list->scrollPosition(), 0);
    window->OnButtonBack();
    game.Step(2);
    ASSERT_TRUE(game.Tap(std::string(Screens) + "MenuWindow/Create/FiguresButton"));
    game.Step(2);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
    EXPECT_EQ(RowsShown().front(), "Figure" + std::to_string(Kept));
}

}  // namespace
}  // namespace unbroken::testing
