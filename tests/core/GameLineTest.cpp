// Line geometry: marker counts, arcs, position by length and mapping between control points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "config/GameSettings.h"
#include "core/GameLine.h"
#include "engine/Node.h"
#include "engine/ui/Polyline.h"

namespace unbroken {
namespace {

using engine::Vec3;

// Each test puts two end nodes and a line under a bare root, sets the line's shape fields and then
// calls Regenerate, which derives the length, samples and markers compared here with values worked
// out by hand. No level or engine is needed. GameSettings is the state shared between tests and is
// reset before each one. Tests that run through several lines replace the root after each case,
// because the ends are found by name.
class GameLineTest : public ::testing::Test {
  protected:
    void SetUp() override { GameSettings::Reset(); }

    // Leaves Regenerate to the caller, so that radius, flip and the other fields can be set first.
    // A root should hold one such line, since a second pair of ends would reuse the names A and B.
    GameLine& Line(Vec3 a, Vec3 b, GameLine::GameLineTypes type = GameLine::GameLineTypes::Linear) {
        root->AddChild("A").SetLocalPosition(a);
        root->AddChild("B").SetLocalPosition(b);
        auto& line = root->AddChild("Line").AddComponent<GameLine>();
        line.pointA = root->Find("A");
        line.pointB = root->Find("B");
        line.gameLineType = type;
        return line;
    }

    // The old root goes together with its line, so a reference returned by Line must not be used
    // afterwards.
    void Fresh() { root = std::make_unique<engine::Node>("Root"); }

    std::unique_ptr<engine::Node> root = std::make_unique<engine::Node>("Root");
};

struct MarkerCase {
    float length;
    int segments;
};

TEST_F(GameLineTest, MarkerCountsRoundHalvesToEven) {
    ASSERT_EQ(GameSettings::Instance().pointRadius, 20);
    // The segment count is length / pointRadius / 2, rounded: 100 gives 2.5 and becomes 2, 140
    // gives 3.5 and becomes 4, 180 gives 4.5 and becomes 4. The length 41 gives 1.025, so one
    // segment.
    for (MarkerCase c : {MarkerCase{100, 2}, {140, 4}, {180, 4}, {60, 2}, {220, 6}, {41, 1}}) {
        SCOPED_TRACE(c.length);
        GameLine& line = Line({0, 0, 0}, {c.length, 0, 0});
        line.Regenerate();
        EXPECT_FLOAT_EQ(line.lineLength, c.length);
        ASSERT_EQ(line.points.size(), static_cast<size_t>(c.segments + 1));
        // Half the distance between neighbouring markers: 100 over two segments gives 25.
        EXPECT_FLOAT_EQ(line.controlPointRadius, c.length / (2 * c.segments));
        for (int i = 0; i <= c.segments; ++i)
            EXPECT_NEAR(line.points[i].x, c.length * i / c.segments, 1e-3);
        Fresh();
    }
}

TEST_F(GameLineTest, StraightLineOfHundredHasMarkersAtZeroFiftyHundred) {
    GameLine& line = Line({0, 0, 0}, {100, 0, 0});
    line.Regenerate();
    // A straight line needs just its two ends as samples, however many markers lie on it.
    ASSERT_EQ(line.Samples().size(), 2u);
    EXPECT_FLOAT_EQ(line.controlPointRadius, 25);
    EXPECT_FLOAT_EQ(line.points[1].x, 50);
    EXPECT_FLOAT_EQ(line.points[2].x, 100);
}

struct ArcCase {
    bool flip;
    float topY;  // where the arc crosses x = 0
};

TEST_F(GameLineTest, ArcCentreAndSide) {
    for (ArcCase c : {ArcCase{false, 1}, ArcCase{true, -1}}) {
        SCOPED_TRACE(c.flip);
        GameLine& line = Line({-1, 0, 0}, {1, 0, 0}, GameLine::GameLineTypes::CirclePart);
        line.radius = 1;
        line.partCount = 10;
        line.flip = c.flip;
        line.Regenerate();
        EXPECT_NEAR(line.circleCenter().x, 0, 1e-6);
        EXPECT_NEAR(line.circleCenter().y, 0, 1e-6);
        const auto& s = line.Samples();
        // Ten parts make eleven samples, so index 5 is the middle of the arc.
        ASSERT_EQ(s.size(), 11u);
        EXPECT_NEAR(s.front().x, -1, 1e-5);  // runs from the A end to the B end
        EXPECT_NEAR(s.back().x, 1, 1e-5);
        EXPECT_NEAR(s[5].x, 0, 1e-5);
        EXPECT_NEAR(s[5].y, c.topY, 1e-5);
        for (const Vec3& p : s) EXPECT_NEAR(p.xy().Length(), 1, 1e-5);
        Fresh();
    }
}

TEST_F(GameLineTest, SmallRadiusBecomesHalfChordAndDrawsHalfCircle) {
    GameLine& line = Line({-100, 0, 0}, {100, 0, 0}, GameLine::GameLineTypes::CirclePart);
    line.radius = 10;
    line.Regenerate();
    EXPECT_FLOAT_EQ(line.radius, 100);
    // Ten chords of 2 * 100 * sin(9 degrees) add up to about 312.9, some 1.3 short of the true
    // half circle.
    EXPECT_NEAR(line.lineLength, M_PI * 100, 1.5);  // ten chords of a half circle
    EXPECT_NEAR(line.Samples()[5].y, 100, 1e-3);
}

TEST_F(GameLineTest, OffsetMovesTheCentreAwayFromTheChord) {
    GameLine& line = Line({-100, 0, 0}, {100, 0, 0}, GameLine::GameLineTypes::CirclePart);
    line.radius = 100;
    line.offset = 50;
    line.Regenerate();
    // The radius equals half the chord, which alone would put the centre at y = 0, so the whole 50
    // comes from offset.
    EXPECT_NEAR(line.circleCenter().y, -50, 1e-3);  // below the chord without flip
    EXPECT_NEAR(line.circleCenter().x, 0, 1e-3);
}

TEST_F(GameLineTest, PositionByLength) {
    GameLine& line = Line({0, 0, 0}, {100, 0, 0});
    line.Regenerate();
    struct Case {
        float length, x;
    };
    // The two sides differ: a length past the end stops at B, while a negative one carries on
    // backwards beyond A.
    for (Case c : {Case{0, 0}, {30, 30}, {100, 100}, {250, 100}, {-20, -20}}) {
        SCOPED_TRACE(c.length);
        EXPECT_NEAR(line.GetPointPositionByLength(c.length).x, c.x, 1e-4);
    }
}

TEST_F(GameLineTest, PositionBetweenControlPointsFollowsTheArc) {
    GameLine& line = Line({-100, 0, 0}, {100, 0, 0}, GameLine::GameLineTypes::CirclePart);
    line.radius = 100;
    line.partCount = 20;
    line.Regenerate();
    const auto& s = line.Samples();
    const Vec3 a = s[4], b = s[8];
    EXPECT_NEAR(Vec3::Distance(line.GetPointPositionByControlPoints(a, b, a), a), 0, 1e-3);
    EXPECT_NEAR(Vec3::Distance(line.GetPointPositionByControlPoints(a, b, b), b), 0, 1e-3);
    // Halfway along the chord maps to the arc point halfway along the arc between them.
    const Vec3 mid = line.GetPointPositionByControlPoints(a, b, (a + b) / 2);
    EXPECT_NEAR(Vec3::Distance(mid, s[6]), 0, 1e-2);
    // The middle of the chord lies only about 95 from the centre, so 100 shows that the result is
    // on the arc.
    EXPECT_NEAR(mid.xy().Length(), 100, 1e-2);
    // Beyond controlB the fraction is not clamped.
    const Vec3 beyond = line.GetPointPositionByControlPoints(a, b, b + (b - a) * 0.5f);
    // The fraction is 1.5 of the four samples from 4 to 8, which leads to sample 4 + 6 = 10.
    EXPECT_NEAR(Vec3::Distance(beyond, s[10]), 0, 1e-1);
}

// The arc as drawn stays on its circle between the samples its tracing uses: the midpoint of
// every drawn chord is within a fraction of a unit of the circle (a heart's lobe of 18 samples
// strayed by most of a unit at each chord's middle, and showed its corners), and the drawn line
// still passes through every sample, where the traced stroke lies.
struct DrawnArcCase {
    const char* name;
    float radius;
    int parts;
    bool flip, force180;
};

TEST_F(GameLineTest, ADrawnArcIsRoundBetweenItsSamples) {
    for (const DrawnArcCase c : {DrawnArcCase{"lobe", 100, 18, false, false},
                                 DrawnArcCase{"small lobe", 100, 9, true, true},
                                 DrawnArcCase{"few samples", 180, 6, false, true},
                                 DrawnArcCase{"flat", 900, 7, true, false}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        GameLine& line = Line({-100, 0, 0}, {100, 0, 0}, GameLine::GameLineTypes::CirclePart);
        line.radius = c.radius;
        line.partCount = c.parts;
        line.flip = c.flip;
        line.force180 = c.force180;
        auto& graphic = line.node().AddComponent<engine::Polyline>();
        line.Regenerate();
        const Vec3 centre = line.circleCenter();
        const float r = Vec3::Distance(line.Samples().front(), centre);
        const auto& drawn = graphic.points;
        float worst = 0;
        for (size_t i = 1; i < drawn.size(); ++i) {
            const engine::Vec2 mid = (drawn[i - 1] + drawn[i]) * 0.5f;
            worst = std::max(worst, std::abs(engine::Vec2::Distance(mid, centre.xy()) - r));
        }
        EXPECT_LE(worst, 0.15f);
        size_t at = 0;
        for (const Vec3& sample : line.Samples()) {
            while (at < drawn.size() && engine::Vec2::Distance(drawn[at], sample.xy()) > 1e-3f)
                ++at;
            EXPECT_LT(at, drawn.size()) << "a sample is not on the drawn line";
        }
    }
}

}  // namespace
}  // namespace unbroken
