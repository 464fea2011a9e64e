// The drawn stroke: pieces of 2, 3 and 7 points, the roll-back animation and the instant clear
// on a new touch or on completion.
#include <gtest/gtest.h>

#include "config/GameSettings.h"
#include "engine/ui/Polyline.h"
#include "support/LevelFixture.h"

namespace unbroken::testing {
namespace {

// Drives a LevelFixture level with a synthetic finger and reads the drawn pieces back from its
// LineDraw. Each test loads a figure and presses on it; moving the finger on leaves finished
// pieces in lineDatas beside the one still being drawn. The later tests then take pieces away
// again, by lifting, touching anew, calling RemoveLastLine or completing the figure. Draw() goes
// through level, so it can be used only after Load, and CurrentPoints() needs a piece in progress.
class LineDrawTest : public LevelFixture {
  protected:
    LineDraw& Draw() { return *level->lineDraw; }
    size_t CurrentPoints() { return Draw().CurrentLineData()->linePoints.size(); }
};

// A half circle from A (-200, 0) over the top to B (200, 0).
nlohmann::json Arch() {
    // Figure() gets only the two points, as the arc needs a type, a radius and a part count of its
    // own. A and B lie 400 apart, so a radius of 200 makes it exactly a half circle.
    nlohmann::json j = Figure({{"A", -200, 0}, {"B", 200, 0}}, {});
    j["lines"].push_back({{"name", "arc"},
                          {"pointA", "A"},
                          {"pointB", "B"},
                          {"gameLineType", "CirclePart"},
                          {"radius", 200},
                          {"partCount", 40}});
    return j;
}

TEST_F(LineDrawTest, StraightPieceKeepsTwoPoints) {
    Load(Figure({{"A", 0, 0}, {"B", 200, 0}}, {"A-B"}));
    Press({0, 0, 0});
    ASSERT_TRUE(Draw().drawing());
    for (float x = 5; x <= 130; x += 5) {
        MoveTo({x, 0, 0});
        EXPECT_EQ(CurrentPoints(), 2u) << x;
    }
    EXPECT_EQ(Draw().lineDatas.size(), 4u);  // three finished pieces and the current one
    // The tip is drawn at 1.1 times the progress from 120 towards 160, as a fraction of the
    // level's rectangle (1080 x 1920, centred).
    const engine::Vec2 tip = Draw().CurrentLineData()->linePoints.back();
    // At x = 130 the finger is 10 of 40 units along, a progress of 0.25 that is drawn as 0.275.
    // The tip is therefore at 131, and (131 + 540) / 1080 is about 0.6213.
    EXPECT_NEAR(tip.x, (120 + 40 * 0.25f * 1.1f + 540) / 1080.0f, 1e-4);
    EXPECT_NEAR(tip.y, 0.5f, 1e-4);
}

TEST_F(LineDrawTest, ArcPieceHasSevenPointsNextToAFigurePointAndThreeElsewhere) {
    Load(Arch());
    GameLine* arc = level->gameLines()[0];
    Press(At("A"));
    const float step = 4;
    std::vector<size_t> counts;
    // Stopping at half the length takes the finger from beside A to the middle of the arc, so both
    // kinds of piece occur before B comes near.
    for (float len = step; len < arc->lineLength * 0.5f; len += step) {
        MoveTo(arc->node().TransformPoint(arc->GetPointPositionByLength(len)));
        const bool nearFigurePoint =
            level->currentControlPoint->anchorPoint ||
            (level->nextControlPoint && level->nextControlPoint->anchorPoint);
        // Without a next point only one end of the piece is known, so no count can be expected for
        // this step.
        if (!level->nextControlPoint) continue;
        EXPECT_EQ(CurrentPoints(), nearFigurePoint ? 7u : 3u) << len;
        counts.push_back(CurrentPoints());
    }
    // Both counts must have been seen, or the loop could pass on one kind of piece alone, or on
    // none.
    EXPECT_NE(std::find(counts.begin(), counts.end(), 7u), counts.end());
    EXPECT_NE(std::find(counts.begin(), counts.end(), 3u), counts.end());
    // The inner points lie on the arc, not on the chord.
    const auto& pts = Draw().CurrentLineData()->linePoints;
    const engine::Vec2 middle = pts[1];
    // Turns the fractions back into world units, with 0.5 becoming 0 on both axes. The arc is
    // centred on the origin, so the vector's length is the distance to compare with the radius.
    const engine::Vec3 world{middle.x * 1080 - 540, middle.y * 1920 - 960, 0};
    EXPECT_NEAR(world.xy().Length(), 200, 1.0);
}

TEST_F(LineDrawTest, TipThatDoesNotMoveAddsNothing) {
    Load(Figure({{"A", 0, 0}, {"B", 200, 0}}, {"A-B"}));
    Press({0, 0, 0});
    MoveTo({20, 0, 0});
    const size_t received = Draw().CurrentLineData()->points.size();
    // The finger stays down and still for these frames, so any growth would come from repeated
    // positions.
    backend.Step(5);
    EXPECT_EQ(Draw().CurrentLineData()->points.size(), received);
}

TEST_F(LineDrawTest, LiftingRollsTheStrokeBackInItsRollBackColour) {
    Load(Figure({{"A", 0, 0}, {"B", 200, 0}, {"C", 200, 200}}, {"A-B", "B-C"}));
    Press({0, 0, 0});
    for (float x = 10; x <= 150; x += 10) MoveTo({x, 0, 0});
    const size_t pieces = Draw().lineDatas.size();
    ASSERT_GE(pieces, 3u);
    Lift(2);
    ASSERT_TRUE(Draw().rollingBack());
    for (const LineData& piece : Draw().lineDatas)
        EXPECT_EQ(piece.line->color, GameSettings::Instance().Colors().lineRollBack);
    backend.Step(3);
    EXPECT_LE(Draw().lineDatas.size(), pieces);
    // Pieces must still be there after a few frames, which tells the animation from an instant
    // clear.
    EXPECT_FALSE(Draw().lineDatas.empty());
    EXPECT_TRUE(backend.StepUntil([&] { return Draw().lineDatas.empty(); }, 600));
    backend.Step();
    EXPECT_FALSE(Draw().rollingBack());
    // The scene node has to be gone too, not just the entry in lineDatas.
    EXPECT_EQ(level->node().Find("Line0"), nullptr);
}

TEST_F(LineDrawTest, NewTouchDuringRollBackClearsAtOnce) {
    Load(Figure({{"A", 0, 0}, {"B", 200, 0}, {"C", 200, 200}}, {"A-B", "B-C"}));
    Press({0, 0, 0});
    for (float x = 10; x <= 150; x += 10) MoveTo({x, 0, 0});
    Lift(2);
    backend.Step(2);
    ASSERT_TRUE(Draw().rollingBack());
    // At least two old pieces must remain here, or the count of one after the new press would not
    // prove that they were cleared.
    ASSERT_GE(Draw().lineDatas.size(), 2u);
    Press({0, 0, 0});
    EXPECT_FALSE(Draw().rollingBack());
    ASSERT_EQ(Draw().lineDatas.size(), 1u);
    EXPECT_EQ(Draw().lineDatas[0].line->color, GameSettings::Instance().Colors().line);
}

TEST_F(LineDrawTest, RemoveLastLineRefusesTheLastPieceUnlessForced) {
    Load(Figure({{"A", 0, 0}, {"B", 200, 0}}, {"A-B"}));
    Press({0, 0, 0});
    ASSERT_EQ(Draw().lineDatas.size(), 1u);
    EXPECT_FALSE(Draw().RemoveLastLine(false));
    EXPECT_EQ(Draw().lineDatas.size(), 1u);
    // Forcing removes even the only piece. The next forced call finds the list empty and reports
    // false.
    EXPECT_TRUE(Draw().RemoveLastLine(true));
    EXPECT_TRUE(Draw().lineDatas.empty());
    EXPECT_FALSE(Draw().RemoveLastLine(true));
}

TEST_F(LineDrawTest, CompletionRemovesTheStrokeWithoutAnimation) {
    Load(Figure({{"A", 0, 0}, {"B", 100, 0}, {"C", 100, 100}, {"D", 0, 100}},
                {"A-B", "B-C", "C-D", "D-A"}));
    Press(At("A"));
    Trace({"B", "C", "D", "A"});
    ASSERT_TRUE(level->complete);
    // Checked while the finger is still down, so it is the completion that clears the stroke and
    // not the lift, which must not start a roll-back afterwards either.
    EXPECT_TRUE(Draw().lineDatas.empty());
    EXPECT_FALSE(Draw().rollingBack());
    Lift(3);
    EXPECT_TRUE(Draw().lineDatas.empty());
    EXPECT_FALSE(Draw().rollingBack());
}

}  // namespace
}  // namespace unbroken::testing
