// Tracing scenarios on small figures driven by a synthetic finger: progress, arrival,
// skip-ahead, roll-back, each kind of mistake and what it costs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/LevelFixture.h"

namespace unbroken::testing {
namespace {

using engine::Vec3;

class TracingTest : public LevelFixture {
  protected:
    int Lives() const { return host->LifeCount(); }
};

TEST_F(TracingTest, HalfwayGivesProgressHalfAndDrawnProgressPointFiftyFive) {
    Load(Figure({{"A", 0, 0}, {"B", 100, 0}}, {"A-B"}));
    Press({0, 0, 0});
    MoveTo({25, 0, 0});
    ASSERT_EQ(level->currentControlPoint, Anchor("A"));
    ASSERT_EQ(level->nextControlPoint, Named("CP2"));
    EXPECT_FLOAT_EQ(level->lastProgress(), 0.5f);
    EXPECT_FLOAT_EQ(level->realProgress(), 0.55f);
}

struct ArrivalCase {
    float x;
    bool arrives;
};

TEST_F(TracingTest, ArrivalFromRawProgressOneOverOnePointOne) {
    // The first inner point is at x = 50: arrival once the finger passes 50 / 1.1 = 45.45.
    for (ArrivalCase c : {ArrivalCase{45.0f, false}, {45.3f, false}, {45.6f, true}, {49, true}}) {
        SCOPED_TRACE(c.x);
        Load(Figure({{"A", 0, 0}, {"B", 100, 0}}, {"A-B"}));
        Press({0, 0, 0});
        MoveTo({c.x, 0, 0});
        EXPECT_EQ(level->currentControlPoint == Named("CP2"), c.arrives);
        EXPECT_EQ(level->touchIndex(), c.arrives ? 1 : 0);
        Lift(2);
        level->node().Destroy();
        backend.Step();
    }
}

struct SkipCase {
    Vec3 finger;
    bool arrives;
};

TEST_F(TracingTest, FingerNearAPointBeyondTheNextArrivesAtTheNext) {
    // Heading from (50, 0) into the corner B (100, 0); the point beyond it is (100, 50) with
    // radius 25, so within 37.5 of it the corner is reached at once.
    for (SkipCase c : {SkipCase{{95, 5, 0}, false}, {{95, 25, 0}, true}}) {
        SCOPED_TRACE(c.finger.y);
        host->ResetLifeCount();
        Load(Figure({{"A", 0, 0}, {"B", 100, 0}, {"C", 100, 100}}, {"A-B", "B-C"}));
        Press({0, 0, 0});
        MoveTo({49, 0, 0});
        ASSERT_EQ(level->currentControlPoint->node().position().x, 50);
        MoveTo(c.finger);
        EXPECT_EQ(level->currentControlPoint == Anchor("B"), c.arrives);
        EXPECT_EQ(Lives(), 3);
        Lift(2);
        level->node().Destroy();
        backend.Step();
    }
}

TEST_F(TracingTest, RollBackOverSeveralPointsInOneFrame) {
    Load(Figure({{"A", 0, 0}, {"B", 200, 0}}, {"A-B"}));
    Press({0, 0, 0});
    for (float x = 10; x <= 170; x += 10) MoveTo({x, 0, 0});
    ASSERT_NEAR(level->currentControlPoint->node().position().x, 160, 1e-3);
    ASSERT_EQ(level->touchIndex(), 4);
    ASSERT_EQ(level->lineDraw->lineDatas.size(), 5u);
    MoveTo({10, 0, 0});
    EXPECT_EQ(level->currentControlPoint, Anchor("A"));
    EXPECT_NEAR(level->nextControlPoint->node().position().x, 40, 1e-3);
    EXPECT_EQ(level->touchIndex(), 0);
    EXPECT_TRUE(level->historyControlPoints().empty());
    EXPECT_EQ(level->lineDraw->lineDatas.size(), 1u);
    for (ControlPoint* p : level->controlPoints()) {
        if (p == Anchor("A")) continue;
        EXPECT_EQ(p->count, p->maxCount) << p->node().name;
        EXPECT_EQ(p->touchIndex, -1) << p->node().name;
    }
    // Going forward again works as before.
    for (float x = 20; x <= 90; x += 10) MoveTo({x, 0, 0});
    EXPECT_NEAR(level->currentControlPoint->node().position().x, 80, 1e-3);
    EXPECT_EQ(Lives(), 3);
}

struct ReachBackCase {
    const char* what;
    std::vector<Vec3> way;  // after the stroke reached x = 160 of a line from (0, 0) to (200, 0)
    float strokeAtX;        // where the stroke's current point is afterwards
};

TEST_F(TracingTest, RollBackOnlyWhileTheFingerIsWithinReachOfTheLine) {
    // The reach is 3.5 point radii (70 units): a finger farther from the line going backwards
    // holds the stroke where it is; one within reach rolls it back to where it went.
    for (const ReachBackCase& c :
         {ReachBackCase{"back along the line", {{10, 0, 0}}, 0},
          ReachBackCase{"back beside the line, within reach", {{160, 40, 0}, {10, 40, 0}}, 0},
          ReachBackCase{"back far above the line", {{160, 200, 0}, {10, 200, 0}}, 160},
          ReachBackCase{"back far below, past the start", {{160, -150, 0}, {-100, -150, 0}}, 160},
          ReachBackCase{"out of reach and back to the line ahead",
                        {{160, 200, 0}, {10, 200, 0}, {170, 0, 0}},
                        160}}) {
        SCOPED_TRACE(c.what);
        host->ResetLifeCount();
        Load(Figure({{"A", 0, 0}, {"B", 200, 0}}, {"A-B"}));
        Press({0, 0, 0});
        for (float x = 10; x <= 170; x += 10) MoveTo({x, 0, 0});
        ASSERT_NEAR(level->currentControlPoint->node().position().x, 160, 1e-3);
        for (const Vec3& to : c.way) MoveTo(to);
        ASSERT_NE(level->currentControlPoint, nullptr);
        EXPECT_NEAR(level->currentControlPoint->node().position().x, c.strokeAtX, 1e-3);
        EXPECT_EQ(Lives(), 3);
        Lift(2);
        level->node().Destroy();
        backend.Step();
    }
}

TEST_F(TracingTest, RollBackStopsAtAJunctionAndTheTipStaysThere) {
    Load(
        Figure({{"W", -200, 0}, {"J", 0, 0}, {"E", 200, 0}, {"N", 0, 200}}, {"W-J", "J-E", "J-N"}));
    ControlPoint* junction = Anchor("J");
    ASSERT_EQ(junction->maxCount, 2);
    Press(At("W"));
    for (float x = -190; x <= 100; x += 10) MoveTo({x, 0, 0});
    ASSERT_NEAR(level->currentControlPoint->node().position().x, 80, 1e-3);
    MoveTo({-100, 0, 0});
    EXPECT_EQ(level->currentControlPoint, junction);
    EXPECT_FLOAT_EQ(level->realProgress(), 0);
    const engine::Vec2 tip = backend.WorldToScreen(junction->node().position());
    ASSERT_TRUE(level->lineDraw->touchPosition.has_value());
    EXPECT_NEAR(level->lineDraw->touchPosition->x, tip.x, 1e-3);
    EXPECT_NEAR(level->lineDraw->touchPosition->y, tip.y, 1e-3);
    EXPECT_EQ(Lives(), 3);
}

TEST_F(TracingTest, RollBackPastTheFirstPieceIsRefused) {
    Load(Figure({{"A", 0, 0}, {"B", 100, 0}}, {"A-B"}));
    Press({100, 0, 0});
    ASSERT_EQ(level->currentControlPoint, Anchor("B"));
    MoveTo({70, 0, 0});
    MoveTo({130, 0, 0});  // behind the start
    EXPECT_EQ(level->currentControlPoint, Anchor("B"));
    EXPECT_EQ(level->lineDraw->lineDatas.size(), 1u);
    EXPECT_EQ(host->LifeCount(), 3);
    MoveTo({52, 0, 0});
    EXPECT_EQ(level->currentControlPoint, Named("CP2"));
}

TEST_F(TracingTest, FingerGoingBackJustAfterAJunctionDoesNotClimbTheDiagonal) {
    // Arrived at the junction from above, the finger goes straight back up: in the last stretch
    // of the traced piece it is not far enough back to count as going back, yet it is nowhere
    // near the diagonal, so the stroke must wait at the junction rather than climb it.
    Load(Figure({{"N", 0, 200}, {"J", 0, 0}, {"D", 200, 200}, {"E", 200, 0}, {"S", 0, -200}},
                {"N-J", "J-D", "J-E", "J-S"}));
    ControlPoint* junction = Anchor("J");
    ASSERT_EQ(junction->maxCount, 2);
    Press(At("N"));
    for (float y = 190; y >= 0; y -= 10) MoveTo({0, y, 0});
    ASSERT_EQ(level->currentControlPoint, junction);
    for (float y = 1; y <= 30; y += 1) MoveTo({0, y, 0});
    EXPECT_EQ(level->currentControlPoint, junction);
    const engine::Vec2 tip = backend.WorldToScreen(junction->node().position());
    ASSERT_TRUE(level->lineDraw->touchPosition.has_value());
    EXPECT_NEAR(level->lineDraw->touchPosition->x, tip.x, 0.5);
    EXPECT_NEAR(level->lineDraw->touchPosition->y, tip.y, 0.5);
    EXPECT_EQ(Lives(), 3);
}

TEST_F(TracingTest, FingerGoingBackToTheFirstPointAtAnAcuteCornerRollsTheStrokeBack) {
    // The stroke starts at a junction along a line of one piece; going back from the sharp
    // corner at its end, the finger has a little of its move along the next line too, which
    // must not take the stroke on once it has rolled back onto the first point, where no line
    // lies before it.
    Load(Figure({{"A", 0, 0},
                 {"B", 60, -60},
                 {"C", 20, -80},
                 {"E", -100, 0},
                 {"F", 0, 100},
                 {"G", -100, 100}},
                {"A-B", "B-C", "A-E", "A-F", "A-G"}));
    Press(At("A"));
    for (float k = 1; k <= 10; ++k) MoveTo({6 * k, -6 * k, 0});
    ASSERT_EQ(level->currentControlPoint, Anchor("B"));
    for (float k = 9; k >= 3; --k) MoveTo({6 * k, -6 * k, 0});
    EXPECT_EQ(level->currentControlPoint, Anchor("A"));
    EXPECT_EQ(Lives(), 3);
}

struct LiftCase {
    const char* what;
    std::vector<Vec3> moves;
    int livesAfter;
};

TEST_F(TracingTest, LiftingCostsALifeOnlyAfterAStep) {
    for (const LiftCase& c : {LiftCase{"touch and lift", {}, 3},
                              LiftCase{"one arrival, then lift", {{30, 0, 0}, {49, 0, 0}}, 2}}) {
        SCOPED_TRACE(c.what);
        host->ResetLifeCount();
        Load(Figure({{"A", 0, 0}, {"B", 100, 0}}, {"A-B"}));
        Press({0, 0, 0});
        for (Vec3 m : c.moves) MoveTo(m);
        Lift(3);
        EXPECT_EQ(Lives(), c.livesAfter);
        if (c.livesAfter < 3) {
            EXPECT_EQ(host->lastReason, MistakeReason::FingerLifted);
        }
        EXPECT_EQ(level->currentControlPoint, nullptr);
        EXPECT_FALSE(level->needUntouch);
        level->node().Destroy();
        backend.Step();
    }
}

TEST_F(TracingTest, DeadEndBeforeTheFigureIsDoneIsAMistake) {
    Load(Figure({{"A", -100, 0}, {"J", 0, 0}, {"B", 100, 0}, {"C", 0, -100}},
                {"A-J", "J-B", "J-C"}));
    int errors = 0;
    host->onError.Subscribe([&] { ++errors; });
    Press(At("A"));
    Trace({"A", "J", "B"});
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(host->lastReason, MistakeReason::DeadEnd);
    EXPECT_EQ(Lives(), 2);
    EXPECT_TRUE(level->needUntouch);
    EXPECT_EQ(level->currentControlPoint, nullptr);
    // Blocked until the finger is lifted, even on the figure.
    MoveTo(At("J"), 3);
    EXPECT_EQ(level->currentControlPoint, nullptr);
    Lift(2);
    EXPECT_FALSE(level->needUntouch);
    Press(At("A"));
    EXPECT_EQ(level->currentControlPoint, Anchor("A"));
    EXPECT_EQ(Lives(), 2);
}

TEST_F(TracingTest, ArrivingWhereNoVisitIsLeftIsAMistake) {
    Load(Figure({{"A", 0, 0}, {"B", 100, 0}}, {"A-B"}));
    Press({0, 0, 0});
    MoveTo({20, 0, 0});
    ASSERT_EQ(level->nextControlPoint, Named("CP2"));
    Named("CP2")->count = 0;  // as if it had been visited already
    level->GoToNextPoint({45, 0, 0});
    EXPECT_EQ(Lives(), 2);
    EXPECT_EQ(host->lastReason, MistakeReason::LineTraced);
    EXPECT_EQ(level->currentControlPoint, nullptr);
    EXPECT_EQ(Named("CP2")->count, Named("CP2")->maxCount);
}

TEST_F(TracingTest, TracingASegmentTwiceIsAMistake) {
    // Two junctions joined by a short line: going round the top loop and along the short line
    // again traces it twice.
    Load(Figure({{"P", 0, 0}, {"Q", 50, 0}, {"T", 25, 150}, {"U", 25, -150}},
                {"P-Q", "Q-T", "T-P", "P-U", "U-Q"}));
    ASSERT_EQ(Anchor("P")->maxCount, 2);
    ASSERT_EQ(Anchor("Q")->maxCount, 2);
    Press(At("P"));
    Trace({"P", "Q", "T", "P"});
    ASSERT_EQ(Lives(), 3);
    ASSERT_EQ(level->currentControlPoint, Anchor("P"));
    Trace({"Q"});
    EXPECT_EQ(Lives(), 2);
    EXPECT_EQ(host->lastReason, MistakeReason::LineTraced);
    EXPECT_TRUE(level->needUntouch);
}

struct CrossCase {
    const char* what;
    std::vector<std::string> path;
    bool mistake;
};

// Figure points turned by `degrees` about the origin, so a verdict can be checked wherever the
// lines around a junction happen to point.
std::vector<FigurePoint> Turned(std::vector<FigurePoint> points, float degrees) {
    const float c = std::cos(degrees * engine::Deg2Rad), s = std::sin(degrees * engine::Deg2Rad);
    for (FigurePoint& p : points) p = {p.name, p.x * c - p.y * s, p.x * s + p.y * c};
    return points;
}

// Whole turns and turns that put a line straight below the junction, where the angles around it
// wrap from -180 to 180.
constexpr float Turns[] = {0, 37, 90, 135, 180, 225, 270, 300};

TEST_F(TracingTest, CrossingAtAFourLineJunction) {
    for (float turn : Turns)
        for (const CrossCase& c :
             {CrossCase{"second pass crosses the first", {"W", "J", "E", "N", "J", "S"}, true},
              CrossCase{"second pass keeps to one side", {"W", "J", "N", "E", "J", "S"}, false}}) {
            SCOPED_TRACE(std::string(c.what) + ", turned " + std::to_string(turn));
            host->ResetLifeCount();
            Load(Figure(
                Turned({{"J", 0, 0}, {"W", -160, 0}, {"E", 160, 0}, {"N", 0, 160}, {"S", 0, -160}},
                       turn),
                {"W-J", "J-E", "J-N", "J-S", "N-E"}));
            ASSERT_EQ(Anchor("J")->maxCount, 2);
            ASSERT_EQ(Anchor("J")->nearControlPoints.size(), 4u);
            Press(At(c.path[0]));
            // Up to the second arrival at the junction: with only the line to S left, the
            // crossing is certain there.
            Trace({c.path[1], c.path[2], c.path[3], c.path[4]});
            EXPECT_EQ(Lives(), c.mistake ? 2 : 3);
            if (c.mistake) {
                EXPECT_EQ(host->lastReason, MistakeReason::Crossing);
            }
            if (!c.mistake) {
                Trace({c.path[5]});
                EXPECT_TRUE(level->complete);
                EXPECT_EQ(Lives(), 3);
            }
            Lift(3);
            level->node().Destroy();
            backend.Step();
        }
}

TEST_F(TracingTest, ThreePassesSideBySideAtASixLineJunctionNeverCross) {
    // Six spokes with every other gap closed by an outer line: the closed stroke goes out and
    // back through neighbouring spokes three times, each pass beside the last.
    std::vector<FigurePoint> points{{"J", 0, 0}};
    for (int i = 0; i < 6; ++i)
        points.push_back({"P" + std::to_string(i), 160 * std::cos(i * 60 * engine::Deg2Rad),
                          160 * std::sin(i * 60 * engine::Deg2Rad)});
    for (float turn : Turns) {
        SCOPED_TRACE(turn);
        host->ResetLifeCount();
        Load(Figure(Turned(points, turn),
                    {"J-P0", "J-P1", "P1-P2", "J-P2", "J-P3", "P3-P4", "J-P4", "J-P5", "P5-P0"}));
        ASSERT_EQ(Anchor("J")->maxCount, 3);
        Press(At("P0"));
        Trace({"J", "P1", "P2", "J", "P3", "P4", "J", "P5", "P0"});
        EXPECT_EQ(Lives(), 3);
        EXPECT_TRUE(level->complete);
        Lift(3);
        level->node().Destroy();
        backend.Step();
    }
}

TEST_F(TracingTest, UndoingALoopBackToAJunctionLeavesItsFirstPassIndex) {
    // The level tool's search walks the stroke on and takes steps back. Walking from J round
    // the loop N-E and back into J, then undoing the whole loop, must leave J with the index
    // of the pass that is still there: the crossing check pairs passes by it.
    Load(Figure({{"J", 0, 0}, {"W", -160, 0}, {"E", 160, 0}, {"N", 0, 160}, {"S", 0, -160}},
                {"W-J", "J-E", "J-N", "J-S", "N-E"}));
    Press(At("W"));
    Trace({"J"});
    ASSERT_EQ(level->currentControlPoint, Anchor("J"));
    const int firstPass = Anchor("J")->touchIndex;
    level->lineDraw = nullptr;  // the search steps the graph alone, as the tool does
    // One step at a time along the free line that heads most directly for `target`.
    int steps = 0;
    auto walkTo = [&](const std::string& target) {
        while (level->currentControlPoint != Anchor(target)) {
            ControlPoint* best = nullptr;
            for (ControlPoint* n : level->currentControlPoint->nearControlPoints)
                if (n->count > 0 && n != level->lastControlPoint() &&
                    (!best || (n->node().position() - At(target)).SqrLength() <
                                  (best->node().position() - At(target)).SqrLength()))
                    best = n;
            ASSERT_NE(best, nullptr);
            level->MoveStroke(best);
            ++steps;
        }
    };
    walkTo("N");
    walkTo("E");
    walkTo("J");
    EXPECT_EQ(level->JudgeStep(), BaseLevel::StepFault::None);
    for (; steps > 0; --steps) {
        level->nextControlPoint = nullptr;
        ASSERT_TRUE(level->RollBackStep());
    }
    ASSERT_EQ(level->currentControlPoint, Anchor("J"));
    EXPECT_EQ(Anchor("J")->touchIndex, firstPass);
    EXPECT_EQ(level->touchIndex(), firstPass);
}

TEST_F(TracingTest, NoStrokeStartsWithoutLives) {
    Load(Figure({{"A", 0, 0}, {"B", 100, 0}}, {"A-B"}));
    host->SetLifeCount(0);
    Press({0, 0, 0});
    MoveTo({30, 0, 0});
    MoveTo({60, 0, 0});
    EXPECT_EQ(level->currentControlPoint, nullptr);
    EXPECT_FALSE(level->isTouching);
    EXPECT_TRUE(level->lineDraw->lineDatas.empty());
    EXPECT_EQ(host->LifeCount(), 0);
}

TEST_F(TracingTest, TouchAwayFromTheFigureStartsNothing) {
    Load(Figure({{"A", 0, 0}, {"B", 100, 0}}, {"A-B"}));
    // Catch radius of A is max(20, 25) = 25, so 3.5 x 25 = 87.5 reaches; 200 does not.
    Press({0, 200, 0});
    EXPECT_EQ(level->currentControlPoint, nullptr);
    Lift(3);
    Press({0, 80, 0});
    EXPECT_EQ(level->currentControlPoint, Anchor("A"));
}

}  // namespace
}  // namespace unbroken::testing
