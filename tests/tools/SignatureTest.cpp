// Two figures count as one when they are the same graph drawn the same way up to rotation,
// mirror image and scale; any other change makes a new figure.
#include <gtest/gtest.h>

#include <functional>

#include "tools/level/Figure.h"
#include "tools/level/Loaded.h"
#include "tools/level/Signature.h"

namespace unbroken::leveltool {
namespace {

// A house with a roof and one arc, drawn through `place`.
Figure House(const std::function<Vec(Vec)>& place) {
    Figure f;
    const Vec a{-200, -200}, b{200, -200}, c{200, 100}, d{-200, 100}, top{0, 300};
    f.Poly({place(a), place(b), place(c), place(d)}, true);
    f.Line(place(d), place(top));
    f.Line(place(top), place(c));
    // The radius grows with the distance between the arc's ends, 500 in the unplaced house. Scaled
    // by 0.6 that distance is 300 and the radius 192. The arc must stay the last line added,
    // because the tests reach it through lines.back().
    f.Arc(place(a), place(c), 320 * Length(place(c) - place(a)) / Length(c - a));
    return f;
}

// Sends the figure through JSON text and the loader, so the shape is taken from a loaded level and
// not from the Figure itself. A failed load gives an empty Shape.
Shape ShapeOfFigure(const Figure& figure) {
    std::string error;
    auto loaded = LoadJson(nlohmann::json::parse(figure.ToJson().dump()), "Test", error, false);
    EXPECT_TRUE(loaded) << error;
    return loaded ? ShapeOf(loaded->level()) : Shape();
}

struct Case {
    const char* name;
    std::function<Vec(Vec)> place;
    bool same;
    bool mirrors = false;  // a mirror image bulges its arc to the other side of the line
};

class SignatureTest : public ::testing::TestWithParam<Case> {};

TEST_P(SignatureTest, SameOnlyUpToRotationMirrorAndScale) {
    const Shape original = ShapeOfFigure(House([](Vec p) { return p; }));
    // Without this stop, a house that failed to load would be compared as an empty shape.
    ASSERT_FALSE(original.points.empty());
    Figure changed = House(GetParam().place);
    // `place` moves points only. The arc's side is kept apart in `flip`, relative to its
    // direction, so a mirror image has to toggle it.
    if (GetParam().mirrors) changed.lines.back().flip = !changed.lines.back().flip;
    const Shape other = ShapeOfFigure(changed);
    // Asked both ways round, since the answer must not depend on which figure comes first.
    EXPECT_EQ(SameShape(original, other), GetParam().same);
    EXPECT_EQ(SameShape(other, original), GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SignatureTest,
    ::testing::Values(Case{"TurnedAQuarter", [](Vec p) { return Rotate(p, 90); }, true},
                      Case{"TurnedOddly", [](Vec p) { return Rotate(p, 37); }, true},
                      Case{"Mirrored",
                           [](Vec p) {
                               return Vec{-p.x, p.y};
                           },
                           true, true},
                      Case{"ScaledAndMoved",
                           [](Vec p) {
                               return p * 0.6 + Vec{40, -30};
                           },
                           true},
                      Case{"MirroredAndTurned",
                           [](Vec p) {
                               return Rotate(Vec{p.x, -p.y}, 120);
                           },
                           true, true},
                      Case{"Stretched",
                           [](Vec p) {
                               // The body goes from 400 by 300 to 600 by 300: the same graph, but
                               // with other proportions.
                               return Vec{p.x * 1.5, p.y};
                           },
                           false},
                      Case{"RoofRaised",
                           [](Vec p) {
                               // Only the roof's top, at y 300, lies above 250; it moves to 420
                               // and the walls stay.
                               return p.y > 250 ? Vec{p.x, p.y + 120} : p;
                           },
                           false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Signature, ArcBulgingTheOtherWayIsAnotherFigure) {
    auto place = [](Vec p) { return p; };
    Figure a = House(place), b = House(place);
    // Mirroring the house would move the arc to the other diagonal, so no permitted change turns
    // one bulge into the other.
    b.lines.back().flip = true;
    EXPECT_FALSE(SameShape(ShapeOfFigure(a), ShapeOfFigure(b)));
    EXPECT_TRUE(SameShape(ShapeOfFigure(a), ShapeOfFigure(a)));
}

}  // namespace
}  // namespace unbroken::leveltool
