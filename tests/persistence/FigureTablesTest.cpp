// The tables of the figures: the days of the day's figure and their streak, and the figures a
// player kept, written through the one save path and read back by the next start.
#include <gtest/gtest.h>

#include "PersistenceFixture.h"
#include "persistence/UserDailyFigureTable.h"
#include "persistence/UserFigureTable.h"

namespace unbroken::testing {
namespace {

class FigureTablesTest : public ProfileTest {};

TEST_F(FigureTablesTest, TheStreakCountsDaysInARowUpToTodayOrYesterday) {
    ASSERT_TRUE(StartRun());
    auto& days = *UserDBManager::userDailyFigure;
    EXPECT_EQ(days.Streak(100), 0);
    for (int day : {90, 92, 93, 94}) ASSERT_TRUE(days.SetComplete(day, 0));
    // Today still open: the streak up to yesterday stands.
    EXPECT_EQ(days.Streak(95), 3);
    EXPECT_EQ(days.Streak(94), 3);
    // A day missed ends it.
    EXPECT_EQ(days.Streak(96), 0);
    ASSERT_TRUE(days.SetComplete(95, 2));
    EXPECT_EQ(days.Streak(95), 4);
    // A day completed again keeps its first record.
    ASSERT_TRUE(days.SetComplete(95, 7));
    Restart();
    EXPECT_EQ(UserDBManager::userDailyFigure->Streak(95), 4);
    EXPECT_EQ(UserDBManager::userDailyFigure->GetObjectById<UserDailyFigureRecord>(95)
                  ->mistakes.GetValue(),
              2);
}

TEST_F(FigureTablesTest, KeptFiguresStayInTheirOrderAndForgottenOnesGo) {
    ASSERT_TRUE(StartRun());
    auto& figures = *UserDBManager::userFigure;
    const int first = figures.Keep("AAAA", 3);
    const int second = figures.Keep("BBBB", 5);
    const int third = figures.Keep("CCCC", 7);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(figures.Forget(second));
    Restart();
    const auto kept = UserDBManager::userFigure->Figures();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0]->id, first);
    EXPECT_EQ(*kept[0]->code, "AAAA");
    EXPECT_EQ(kept[1]->id, third);
    EXPECT_EQ(kept[1]->grade.GetValue(), 7);
}

}  // namespace
}  // namespace unbroken::testing
