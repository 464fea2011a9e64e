// The day's figure: a fixed figure for a date, another the next day, at a middle grade, never a
// shipped puzzle; and the calendar arithmetic it is seeded by.
#include <gtest/gtest.h>

#include "config/GameSettings.h"
#include "core/figure/DailyFigure.h"
#include "engine/Log.h"

namespace unbroken::figures {
namespace {

TEST(DailyFigure, CountsDaysOfTheCalendar) {
    struct Case {
        int y, m, d, day;
    };
    const Case cases[] = {{1970, 1, 1, 0},      {1970, 1, 2, 1},     {2000, 3, 1, 11017},
                          {2024, 2, 29, 19782}, {2027, 1, 2, 20820}, {1969, 12, 31, -1}};
    for (const Case& c : cases) EXPECT_EQ(DayNumber(c.y, c.m, c.d), c.day) << c.y << "-" << c.m;
    EXPECT_EQ(DayOfSeconds(0), 0);
    EXPECT_EQ(DayOfSeconds(86399), 0);
    EXPECT_EQ(DayOfSeconds(86400), 1);
    EXPECT_EQ(DayOfSeconds(-1), -1);
    int day = 0;
    EXPECT_TRUE(ParseDay("2027-01-02", day));
    EXPECT_EQ(day, 20820);
    for (const char* bad :
         {"2027-02-30", "2027-13-01", "2027-1-2", "20270102", "2027-01-02x", "", "1969-12-31"})
        EXPECT_FALSE(ParseDay(bad, day)) << bad;
}

// The figure of a date is a fixed value: a change to the generator, the families, the rules or
// the grade that moved it would give every player a different figure from the one they shared.
TEST(DailyFigure, ADateGivesItsFigureAndTheNextDateAnother) {
#ifdef UNBROKEN_SANITIZED
    // Two days' figures take minutes under the sanitizers; the values are the optimised build's
    // to check, and the sanitizers see the same code run by the binary in FigureJourney.
    GTEST_SKIP() << "checked in the optimised build";
#endif
    engine::LogSilence quiet;
    GameSettings::Reset();
    ShippedForms shipped;
    auto check = [&](const CanonicalForm& form, int points, int lines) {
        return shipped.Contains(form, points, lines);
    };
    const int day = DayNumber(2027, 1, 2);
    const DailyFigure first = MakeDailyFigure(day, check);
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(first.code, MakeDailyFigure(day, check).code);
    EXPECT_GE(first.playable.grade.grade, DailyGradeLow);
    EXPECT_LE(first.playable.grade.grade, DailyGradeHigh);
    EXPECT_EQ(first.code, "AQkNvLwAvES8AABEALxEAERERLwAABAEIAxAFGAYcCBQBDAMYAhAEHAAMARAIGBycQ");

    const DailyFigure next = MakeDailyFigure(day + 1, check);
    ASSERT_TRUE(next.ok);
    EXPECT_NE(next.code, first.code);
}

// A shipped puzzle is passed over: told that every form is shipped, no day finds a figure.
TEST(DailyFigure, NeverAShippedPuzzle) {
#ifdef UNBROKEN_SANITIZED
    GTEST_SKIP() << "checked in the optimised build";
#endif
    engine::LogSilence quiet;
    int asked = 0;
    const DailyFigure none = MakeDailyFigure(
        DayNumber(2027, 1, 2),
        [&](auto&, int, int) {
            ++asked;
            return true;
        },
        60);
    EXPECT_FALSE(none.ok);
    EXPECT_GT(asked, 0);
    EXPECT_EQ(none.attempts, 0);
}

}  // namespace
}  // namespace unbroken::figures
