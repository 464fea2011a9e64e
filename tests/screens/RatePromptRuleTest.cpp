// The rule that opens the rating prompt after a completion, on day-of-year numbers.
#include <gtest/gtest.h>

#include "screens/GameWindow.h"

using unbroken::GameWindow;

// Rows fill this by position, and two bools and then three day numbers sit side by side, so
// swapping neighbours still compiles and silently tests something else.
struct RateCase {
    const char* name;
    int completed;
    bool isRateGame;
    bool neverShown;
    int shownDay, createdDay, today;
    bool opens;
};

class RatePromptRule : public ::testing::TestWithParam<RateCase> {};

TEST_P(RatePromptRule, OpensOnlyWhenEveryConditionHolds) {
    const auto& c = GetParam();
    EXPECT_EQ(GameWindow::ShouldShowRatePrompt(c.completed, c.isRateGame, c.neverShown, c.shownDay,
                                               c.createdDay, c.today),
              c.opens);
}

// Counts 5 and 10 open the prompt while 0, 4 and 6 do not. TenNeverShown opens 299 days after
// creation, so age does not hold back a first showing. Each name becomes part of the test's name,
// so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RatePromptRule,
    ::testing::Values(RateCase{"FiveNeverShown", 5, false, true, 0, 100, 100, true},
                      RateCase{"TenNeverShown", 10, false, true, 0, 1, 300, true},
                      RateCase{"FourNeverShown", 4, false, true, 0, 100, 100, false},
                      RateCase{"SixNeverShown", 6, false, true, 0, 100, 100, false},
                      RateCase{"NoneCompleted", 0, false, true, 0, 100, 100, false},
                      RateCase{"AlreadyRated", 5, true, true, 0, 100, 100, false},
                      RateCase{"CreatedTodayShownYesterday", 10, false, false, 99, 100, 100, true},
                      RateCase{"CreatedYesterdayShownYesterday", 10, false, false, 99, 99, 100,
                               true},
                      RateCase{"ShownToday", 10, false, false, 100, 100, 100, false},
                      RateCase{"CreatedThreeDaysAgo", 10, false, false, 98, 97, 100, false},
                      RateCase{"AcrossNewYear", 10, false, false, 365, 365, 1, true},
                      RateCase{"CreatedLongBeforeNewYear", 10, false, false, 364, 300, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs as suite RatePromptRule, while the rows above run as Cases/RatePromptRule, so a filter for
// one does not select the other.
TEST(RatePromptRule, DayDistanceWrapsAcrossTheYear) {
    // The year counts as 365 days: 2 + 365 - 365 = 2. With 366 the result would be 3.
    EXPECT_EQ(GameWindow::DayDistance(365, 2), 2);
    EXPECT_EQ(GameWindow::DayDistance(10, 15), 5);
    EXPECT_EQ(GameWindow::DayDistance(15, 15), 0);
}
