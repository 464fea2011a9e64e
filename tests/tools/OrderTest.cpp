// The play order built from graded levels: every level once, the lessons first, and no two
// neighbours of one generated family where another family is at hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "tools/level/Order.h"

namespace unbroken::leveltool {
namespace {

Graded Level(int number, const std::string& family, double rating, bool forced = false,
             int junctions = 0) {
    Graded g;
    g.number = number;
    g.family = family;
    g.shape = family + std::to_string(number);
    g.grade.rating = rating;
    g.grade.score = rating;
    g.grade.grade = static_cast<int>(rating);
    g.grade.forcedStart = forced;
    g.grade.junctions = junctions;
    return g;
}

// Forty levels: ten easy drawings for the lessons, then five generated families whose grades
// interleave closely, the kind of set where a plain sort by grade puts one family in runs.
std::vector<Graded> GradedSet() {
    std::vector<Graded> set;
    for (int i = 0; i < 10; ++i) set.push_back(Level(i, "drawing", 1 + 0.1 * i, i >= 2, i >= 4));
    const char* families[] = {"heart", "star", "lattice", "ring", "wave"};
    for (int i = 10; i < 40; ++i)
        set.push_back(Level(i, families[(i / 4) % 5], 3 + 0.2 * (i - 10), true, 1));
    return set;
}

TEST(PlayOrder, HoldsEveryLevelOnce) {
    const auto set = GradedSet();
    const auto order = PlayOrder(set);
    ASSERT_EQ(order.size(), set.size());
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), set.size());
}

TEST(PlayOrder, NeighboursComeFromDifferentFamilies) {
    const auto set = GradedSet();
    std::map<int, const Graded*> byNumber;
    for (const Graded& g : set) byNumber[g.number] = &g;
    const auto order = PlayOrder(set);
    // The four hardest are all of one family, so the last stretch cannot help repeating it.
    for (size_t i = 1; i + 5 < order.size(); ++i) {
        const Graded& a = *byNumber[order[i - 1]];
        const Graded& b = *byNumber[order[i]];
        if (a.family != "drawing") {
            EXPECT_NE(a.family, b.family) << "positions " << i << " and " << i + 1;
        }
    }
}

TEST(PlayOrder, TheLessonsComeFirstAndTheHardestIsNotAmongThem) {
    const auto order = PlayOrder(GradedSet());
    for (int i = 0; i < 10; ++i) EXPECT_LT(order[i], 10) << "position " << i + 1;
    // The hardest level sits in the last stretch, a rest at most after it.
    const auto hardest = std::find(order.begin(), order.end(), 39) - order.begin();
    EXPECT_GE(hardest, static_cast<long>(order.size()) - 6);
}

// Near relatives (one family form) spread through the set; a plain sort by grade would put the
// two of each form side by side. The last ten have nothing left to choose from.
TEST(PlayOrder, NearRelativesStandTenApart) {
    auto set = GradedSet();
    for (int i = 10; i < 40; i += 3) set[i].relatives = set[i + 1].relatives = std::to_string(i);
    std::map<int, const Graded*> byNumber;
    for (const Graded& g : set) byNumber[g.number] = &g;
    const auto order = PlayOrder(set);
    std::map<std::string, size_t> last;
    for (size_t i = 0; i + 10 < order.size(); ++i) {
        const std::string& form = byNumber[order[i]]->relatives;
        if (form.empty()) continue;
        if (last.count(form)) {
            EXPECT_GE(i - last[form], 10u) << form << " at position " << i + 1;
        }
        last[form] = i;
    }
}

}  // namespace
}  // namespace unbroken::leveltool
