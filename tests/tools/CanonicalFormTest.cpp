// Two figures are one puzzle exactly when their drawn graphs match with the same order of lines
// round every point: size, slant, turning and mirror image do not count, the order does.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/figure/CanonicalForm.h"
#include "tools/level/Distinct.h"
#include "core/figure/Figure.h"
#include "core/figure/Loaded.h"

namespace unbroken::leveltool {
namespace {

// A house: a square, a roof, one diagonal and one arc, drawn through `place`.
Figure House(const std::function<Vec(Vec)>& place, bool mirrored = false) {
    Figure f;
    const Vec a{-200, -200}, b{200, -200}, c{200, 100}, d{-200, 100}, top{0, 300};
    f.Poly({place(a), place(b), place(c), place(d)}, true);
    f.Line(place(d), place(top));
    f.Line(place(top), place(c));
    f.Line(place(b), place(d));
    // The arc keeps its bulge relative to the drawing: a mirror image bulges the other way.
    f.Arc(place(a), place(c), 900 * Length(place(c) - place(a)) / Length(c - a), mirrored);
    return f;
}

CanonicalForm FormOfFigure(const Figure& figure, bool family = false) {
    std::string error;
    auto loaded = LoadJson(nlohmann::json::parse(figure.ToJson().dump()), "Test", error, false);
    EXPECT_TRUE(loaded) << error;
    if (!loaded) return {};
    return family ? FamilyFormOf(loaded->level()) : CanonicalFormOf(loaded->level());
}

struct Case {
    const char* name;
    std::function<Vec(Vec)> place;
    bool mirrored = false;
};

class CanonicalFormDrawingTest : public ::testing::TestWithParam<Case> {};

TEST_P(CanonicalFormDrawingTest, RedrawingKeepsTheForm) {
    const CanonicalForm original = FormOfFigure(House([](Vec p) { return p; }));
    ASSERT_FALSE(original.code.empty());
    EXPECT_EQ(FormOfFigure(House(GetParam().place, GetParam().mirrored)), original);
}

INSTANTIATE_TEST_SUITE_P(
    Redrawn, CanonicalFormDrawingTest,
    ::testing::Values(Case{"TurnedOddly", [](Vec p) { return Rotate(p, 37); }},
                      Case{"ScaledAndMoved",
                           [](Vec p) {
                               return p * 0.6 + Vec{40, -30};
                           }},
                      Case{"Stretched",
                           [](Vec p) {
                               return Vec{p.x * 1.3, p.y * 0.9};
                           }},
                      Case{"Slanted",
                           [](Vec p) {
                               return Vec{p.x + 0.35 * p.y, p.y};
                           }},
                      Case{"Mirrored",
                           [](Vec p) {
                               return Vec{-p.x, p.y};
                           },
                           true},
                      Case{"ScaledSlantedMirroredAndTurned",
                           [](Vec p) {
                               return Rotate(Vec{-(p.x + 0.3 * p.y) * 0.7, p.y * 0.7}, 120);
                           },
                           true},
                      Case{"RoofRaised",
                           [](Vec p) {
                               return p.y > 250 ? Vec{p.x + 60, p.y + 80} : p;
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanonicalForm, AnotherGraphIsAnotherPuzzle) {
    const CanonicalForm original = FormOfFigure(House([](Vec p) { return p; }));
    Figure moved = House([](Vec p) { return p; });
    // The diagonal moves from b-d to b and the roof's top: the same count of lines and points.
    moved.lines[6].b = moved.Point({0, 300});
    EXPECT_NE(FormOfFigure(moved), original);
}

// The same abstract graph drawn two ways: a bow tie of two loops through one point, the loops
// apart round it, and the loops interleaved (each line of one between the lines of the other).
// A stroke may pass straight through the first point twice; at the second it cannot.
DrawnGraph BowTie(bool interleaved, bool renumbered = false) {
    const double q = M_PI / 2;
    // Lines 0-1 and 0-2 leave point 0 at the first and second angle, 0-3 and 0-4 at the
    // third and fourth, each loop closed by the line between its far points.
    const double first[4] = {0, 0.5, 2, 2.5};
    const double other[4] = {0, 2, 0.5, 2.5};
    const double* at = interleaved ? other : first;
    DrawnGraph g;
    g.lines = {{0, 1, at[0] * q, 0}, {0, 2, at[1] * q, 0}, {1, 2, q, -q},
               {0, 3, at[2] * q, 0}, {0, 4, at[3] * q, 0}, {3, 4, q, -q}};
    if (renumbered) {
        std::reverse(g.lines.begin(), g.lines.end());
        for (auto& line : g.lines) std::swap(line.a, line.b), std::swap(line.leaveA, line.leaveB);
        for (auto& line : g.lines) line.leaveA += 1.0, line.leaveB += 1.0;  // all turned alike
    }
    return g;
}

TEST(CanonicalForm, TheOrderRoundAPointCounts) {
    EXPECT_NE(CanonicalFormOf(BowTie(false)), CanonicalFormOf(BowTie(true)));
    EXPECT_EQ(CanonicalFormOf(BowTie(false)), CanonicalFormOf(BowTie(false, true)));
    EXPECT_EQ(CanonicalFormOf(BowTie(true)), CanonicalFormOf(BowTie(true, true)));
    // Near relatives all the same: the same graph, the lines only ordered otherwise.
    EXPECT_EQ(FamilyFormOf(BowTie(false)), FamilyFormOf(BowTie(true)));
}

// Loops of any length, and a figure with one side split, are near relatives but other puzzles.
TEST(CanonicalForm, SmoothedPointsMakeNearRelatives) {
    Figure triangle, square;
    triangle.Poly({{-200, -200}, {200, -200}, {0, 200}}, true);
    square.Poly({{-200, -200}, {200, -200}, {200, 200}, {-200, 200}}, true);
    Figure house = House([](Vec p) { return p; });
    Figure splitHouse;
    splitHouse.Poly({{-200, -200}, {200, -200}, {200, 100}, {-200, 100}, {-200, -50}}, true);
    splitHouse.Line({-200, 100}, {0, 300});
    splitHouse.Line({0, 300}, {200, 100});
    splitHouse.Line({200, -200}, {-200, 100});
    splitHouse.Arc({-200, -200}, {200, 100}, 700);
    EXPECT_NE(FormOfFigure(triangle), FormOfFigure(square));
    EXPECT_EQ(FormOfFigure(triangle, true), FormOfFigure(square, true));
    EXPECT_NE(FormOfFigure(house), FormOfFigure(splitHouse));
    EXPECT_EQ(FormOfFigure(house, true), FormOfFigure(splitHouse, true));
    EXPECT_NE(FormOfFigure(house, true), FormOfFigure(square, true));
}

FormedLevel Level(const std::string& name, const std::string& form, const std::string& family) {
    return {name, {form}, {family}};
}

// Twenty levels: ten lessons, then ten more, each its own form and family unless a case says.
std::vector<FormedLevel> Set() {
    std::vector<FormedLevel> set;
    for (int i = 0; i < 20; ++i)
        set.push_back(Level("L" + std::to_string(i + 1), "f" + std::to_string(i),
                            "family" + std::to_string(i)));
    return set;
}

TEST(DistinctSet, LessonsMayShareFormsAndNothingElseMay) {
    EXPECT_TRUE(DistinctFaults(Set()).empty());
    auto lessons = Set();
    lessons[1].form = lessons[0].form;
    lessons[1].family = lessons[0].family;
    EXPECT_TRUE(DistinctFaults(lessons).empty()) << "two lessons share a form";

    auto repeated = Set();
    repeated[19].form = repeated[3].form;  // a later level repeats a lesson's form
    ASSERT_EQ(DistinctFaults(repeated).size(), 1u);
    EXPECT_NE(DistinctFaults(repeated)[0].find("L20 (position 20) is the same puzzle as L4"),
              std::string::npos)
        << DistinctFaults(repeated)[0];
}

TEST(DistinctSet, FamiliesAreCappedAndKeptApart) {
    auto close = Set();
    close[15].family = close[8].family;  // seven positions apart, one of them after the lessons
    EXPECT_EQ(DistinctFaults(close).size(), 1u);
    auto apart = Set();
    apart[18].family = apart[8].family;  // ten apart
    EXPECT_TRUE(DistinctFaults(apart).empty());
    auto big = Set();
    big[19].family = big[0].family;  // two of twenty: the tenth the set allows
    EXPECT_TRUE(DistinctFaults(big).empty());
    big[9].family = big[0].family;  // three of twenty
    const auto faults = DistinctFaults(big);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("holds 3 levels, more than 2"), std::string::npos) << faults[0];
}

}  // namespace
}  // namespace unbroken::leveltool
