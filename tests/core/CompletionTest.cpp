// Completion: a closed loop, a figure with two odd junctions, the automatic finish after the
// finger is lifted, the single "Level Complete" and the report to the host a frame later.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "support/LevelFixture.h"

namespace unbroken::testing {
namespace {

class CompletionTest : public LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        host->onLevelComplete.Subscribe([this] { ++reports; });
    }
    int reports = 0;
};

nlohmann::json Square() {
    return Figure({{"A", 0, 0}, {"B", 100, 0}, {"C", 100, 100}, {"D", 0, 100}},
                  {"A-B", "B-C", "C-D", "D-A"});
}

// Two junctions of three lines: a straight middle and a point above and below.
nlohmann::json Theta() {
    return Figure({{"L", -100, 0}, {"R", 100, 0}, {"T", 0, 100}, {"U", 0, -100}},
                  {"L-R", "R-T", "T-L", "L-U", "U-R"});
}

TEST_F(CompletionTest, ClosedLoopCompletesOnTheLastPointBeforeTheStart) {
    Load(Square());
    engine::LogCapture log;
    Press(At("A"));
    Trace({"B", "C", "D"});
    MoveTo({0, 60, 0});
    EXPECT_FALSE(level->complete);
    // The point at (0, 50) is the last one: the start's only visit went when the stroke began.
    MoveTo({0, 52, 0});
    EXPECT_TRUE(level->complete);
    EXPECT_TRUE(level->needUntouch);
    EXPECT_FALSE(level->pointDots->activeSelf());  // hidden with the lines
    EXPECT_EQ(host->LifeCount(), 3);
    EXPECT_EQ(log.Count("Level Complete"), 1u);
    EXPECT_EQ(reports, 0);
    backend.Step();
    EXPECT_EQ(reports, 1);
    MoveTo({0, 10, 0}, 3);
    Lift(3);
    EXPECT_EQ(log.Count("Level Complete"), 1u);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(host->LifeCount(), 3);
}

TEST_F(CompletionTest, TwoOddJunctionsCompleteFromOneToTheOther) {
    Load(Theta());
    Press(At("L"));
    Trace({"R", "T", "L", "U"});
    EXPECT_FALSE(level->complete);
    Trace({"R"});
    EXPECT_TRUE(level->complete);
    EXPECT_EQ(Anchor("L")->count, 1);  // the start junction keeps one visit
    EXPECT_EQ(host->LifeCount(), 3);
}

TEST_F(CompletionTest, LiftingBeforeTheLastJunctionFinishesOnItsOwn) {
    Load(Theta());
    Press(At("L"));
    Trace({"R", "T", "L", "U"});
    // Stop 30 short of R on the last line, past its last inner point.
    const engine::Vec3 r = At("R"), u = At("U");
    const engine::Vec3 nearEnd = r + (u - r).Normalized() * 30;
    backend.DragWorld({nearEnd}, 600);
    ASSERT_EQ(level->nextControlPoint, Anchor("R"));
    Lift();
    EXPECT_TRUE(level->autoComplete());
    EXPECT_FALSE(level->complete);
    backend.StepUntil([&] { return level->complete; }, 120);
    EXPECT_TRUE(level->complete);
    EXPECT_EQ(host->LifeCount(), 3);
    backend.Step(2);
    EXPECT_EQ(reports, 1);
}

TEST_F(CompletionTest, HeadingForAJunctionWithOneVisitLeftBlocksCompletion) {
    Load(Theta());
    Press(At("L"));
    Trace({"R", "T", "L", "U"});
    const engine::Vec3 r = At("R"), u = At("U");
    backend.DragWorld({r + (u - r).Normalized() * 30}, 600);
    ASSERT_EQ(level->nextControlPoint, Anchor("R"));
    EXPECT_FALSE(level->CheckForComplete());
    EXPECT_FALSE(level->complete);
}

TEST_F(CompletionTest, LiftingWithAFreeEndLeftIsAMistake) {
    Load(Figure({{"A", 0, 0}, {"B", 100, 0}, {"C", 200, 0}}, {"A-B", "B-C"}));
    Press(At("A"));
    Trace({"B"});
    MoveTo({170, 0, 0});
    Lift(3);
    EXPECT_FALSE(level->complete);
    EXPECT_EQ(host->LifeCount(), 2);
    EXPECT_EQ(reports, 0);
}

TEST_F(CompletionTest, CompletionShowsThePictureAndHidesTheFigure) {
    Load(Square());
    ASSERT_FALSE(level->image->activeSelf());
    Press(At("A"));
    Trace({"B", "C", "D"});
    MoveTo({0, 52, 0});
    ASSERT_TRUE(level->complete);
    EXPECT_TRUE(level->image->activeSelf());
    EXPECT_EQ(level->image->GetSiblingIndex(), level->node().childCount() - 1);
    EXPECT_FLOAT_EQ(level->image->localScale.x, 1 + 10.0f / 1024);
    for (GameLine* line : level->gameLines()) EXPECT_FALSE(line->node().activeSelf());
    EXPECT_TRUE(level->lineDraw->lineDatas.empty());
}

TEST_F(CompletionTest, FinalPictureIsPreparedWhileTheLevelPlays) {
    Load(Square());
    backend.Step(2);
    EXPECT_TRUE(level->finalGenerated());
    engine::Node* shown = level->image->Find("FinalPicture");
    ASSERT_NE(shown, nullptr);
    auto* raw = shown->GetComponent<engine::RawImage>();
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->texture, GameSettings::Instance().finalTexture);
    EXPECT_EQ(raw->texture->updateCount, 2);
    EXPECT_FLOAT_EQ(GameSettings::Instance().outlineMat->GetFloat("_Thickness"), 5);
}

}  // namespace
}  // namespace unbroken::testing
