// The shipped play order as the grader sees it: lessons easy, grade 3 by position 25 and grade 5
// by position 80, the top grades only in the last fifth, and an easier level every few; and the
// grade agreeing with the greedy players, fewer of whom finish the higher grades.
// Grading every level is dear under the sanitizers, and the curve is a property of the whole
// set, so it is measured in the optimised build only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "core/figure/Grade.h"
#include "core/figure/Loaded.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/ShippedLevelSet.h"

namespace unbroken::figures {
namespace {

std::vector<Grade> MeasuredInPlayOrder() {
    std::ifstream in(engine::Resources::Root() + "/Settings/GameSettings.json");
    const auto settings = nlohmann::json::parse(in);
    const engine::LogSilence quiet;
    std::vector<Grade> measured;
    for (const auto& number : settings["levelOrders"]) {
        char name[48];
        std::snprintf(name, sizeof name, "/Levels/Level%04d.json", number.get<int>());
        std::string error;
        auto loaded = LoadLevelFile(engine::Resources::Root() + name, error);
        EXPECT_TRUE(loaded) << error;
        measured.push_back(loaded ? Measure(*loaded) : Grade{});
    }
    return measured;
}

// The highest grade among positions from..to (1-based, inclusive).
int Highest(const std::vector<int>& grades, size_t from, size_t to) {
    return *std::max_element(grades.begin() + from - 1, grades.begin() + to);
}

TEST(ShippedCurve, ClimbsWithRests) {
    if (!unbroken::testing::PlaysEveryLevel())
        GTEST_SKIP() << "the whole set is graded in the optimised build";
    const std::vector<Grade> measured = MeasuredInPlayOrder();
    std::vector<int> grades;
    for (const Grade& g : measured) grades.push_back(g.grade);
    ASSERT_GE(grades.size(), 100u);
    EXPECT_LE(Highest(grades, 1, 10), 2) << "the lessons";
    EXPECT_GE(Highest(grades, 11, 25), 3) << "grade 3 by position 25";
    EXPECT_GE(Highest(grades, 11, 80), 5) << "grade 5 by position 80";
    const size_t lastFifth = grades.size() - grades.size() / 5;
    const int top = *std::max_element(grades.begin(), grades.end());
    for (size_t i = 0; i < lastFifth; ++i)
        EXPECT_LT(grades[i], top) << "the top grade at position " << i + 1;
    // In every stretch of six after the lessons one level is easier than the hardest there.
    for (size_t i = 10; i + 6 <= grades.size(); ++i) {
        const auto stretch = std::minmax_element(grades.begin() + i, grades.begin() + i + 6);
        if (*stretch.second >= 4) {
            EXPECT_LT(*stretch.first, *stretch.second) << "no rest in positions " << i + 1;
        }
    }
    // Fewer greedy players finish a higher grade: the mean share of each grade held by five
    // levels or more is no higher than a lower grade's, give or take a few players in a hundred.
    std::map<int, std::pair<double, int>> byGrade;
    for (const Grade& g : measured) {
        byGrade[g.grade].first += g.greedyShare;
        ++byGrade[g.grade].second;
    }
    double lowest = 1;
    for (const auto& [grade, sum] : byGrade) {
        if (sum.second < 5) continue;
        const double mean = sum.first / sum.second;
        EXPECT_LE(mean, lowest + 0.03) << "greedy players finish grade " << grade << " more often";
        lowest = std::min(lowest, mean);
    }
}

}  // namespace
}  // namespace unbroken::figures
