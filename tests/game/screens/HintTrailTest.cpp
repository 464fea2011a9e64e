// The hint trail on a small figure with a bare game screen: speed and dots per frame, a line
// walked from B to A, the pause while the level list is open, the lap restart, repeated asks,
// a level without a solution and the fading dots.
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameSceneWidgets.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "flow/GameController.h"
#include "screens/GameWindow.h"
#include "screens/HideAndDestroy.h"
#include "support/LevelFixture.h"

namespace unbroken {
namespace {

using engine::Vec3;
using testing::Figure;

// Drives the hint trail over a small hand-made level, with a bare game screen and a backend
// stepped frame by frame. SetUp registers the dot template and fills in the window's nodes before
// the host gets the window. Most tests then load the corner figure, call ShowHint on the level and
// step the backend. They read the outcome from the window's dot list, the hint line's active flag,
// the host's hint count and the level's hintTask.
class HintTrailTest : public testing::BasicLevelFixture<GameController> {
  protected:
    void SetUp() override {
        BasicLevelFixture::SetUp();
        // The name must match the one given to hintPoint below.
        engine::Templates::Register("TestHintPoint", [](engine::Node& dot) {
            dot.AddComponent<engine::CanvasGroup>();
            dot.AddComponent<HideAndDestroy>();
        });
        engine::Node& screen = engine.SceneRoot().AddChild("GameWindow");
        window = &screen.AddComponent<GameWindow>();
        window->hintOverlay.hintLineObject = &screen.AddChild("HintLine");
        window->hintOverlay.hintLineObject->SetActive(false);
        window->hintButtonLooks.hintButton = &screen.AddChild("HintButton");
        window->levelListWidget = &screen.AddChild("LevelList");
        // An active list node pauses the trail, so it starts closed.
        window->levelListWidget->SetActive(false);
        window->hintOverlay.tutorialText = &screen.AddChild("TutorialText");
        window->hintOverlay.hintPoint = "TestHintPoint";
        host->SetGameScreen(*window);
    }

    // A(0,0) - B(300,0) - C(300,300); the second line is written C-B, so the solution enters it
    // at its B end.
    void LoadCorner(bool withSolution = true) {
        // An empty order gives a level that has lines but no solution to walk.
        Load(Figure(
            {{"A", 0, 0}, {"B", 300, 0}, {"C", 300, 300}}, {"A-B", "C-B"},
            withSolution ? std::vector<std::string>{"A", "B", "C"} : std::vector<std::string>{}));
        // The fixture loads the level here, not the host, so the host has to be told which one is
        // current.
        host->currentLevel = level;
    }

    size_t LiveDots() const {
        size_t n = 0;
        for (const auto& dot : window->hintDots())
            if (dot && !dot->IsDestroying()) ++n;
        return n;
    }
    // The newest frame's head dot: dots are dropped head first.
    Vec3 Head(size_t dotsPerFrame = 2) const {
        // With 14 dots and two per frame this reads index 12. The list must hold at least
        // dotsPerFrame entries, or the unsigned subtraction wraps.
        const auto& dots = window->hintDots();
        return dots[dots.size() - dotsPerFrame]->node().position();
    }

    GameWindow* window = nullptr;
};

TEST_F(HintTrailTest, LineEnteredAtBIsWalkedFromBToA) {
    LoadCorner();
    // Comparing offsets from the first point keeps the level's place in the world out of the
    // result.
    const Vec3 origin = level->GetHintWorldPosition(0);
    struct Case {
        float len;
        Vec3 local;
    };
    // A length of 400 is the 300 of A-B plus 100 up from B, so (300,100). Walking the second line
    // as written, from C, would give (300,200).
    for (Case c : {Case{0, {0, 0, 0}},
                   {150, {150, 0, 0}},
                   {300, {300, 0, 0}},
                   {400, {300, 100, 0}},
                   {600, {300, 300, 0}}}) {
        SCOPED_TRACE(c.len);
        const Vec3 at = level->GetHintWorldPosition(c.len) - origin;
        const Vec3 expected = level->node().TransformVector(c.local);
        EXPECT_NEAR(at.x, expected.x, 0.5f);
        EXPECT_NEAR(at.y, expected.y, 0.5f);
    }
}

TEST_F(HintTrailTest, TrailWalksAtHintSpeedWithTwoDotsPerFrame) {
    LoadCorner();
    level->ShowHint(false);
    EXPECT_EQ(host->hintUsed, 1);
    EXPECT_TRUE(window->hintOverlay.hintLineObject->activeSelf());
    // Head() needs a dropped pair, so the first reading waits until the trail has started.
    backend.Step(3);
    const size_t before = window->hintDots().size();
    const Vec3 first = Head();
    backend.Step(6);
    EXPECT_EQ(window->hintDots().size() - before, 12u) << "two dots per frame";
    // Dividing by the level's scale turns world distance into figure units. Six frames at 500 per
    // second make 50 units, well inside the 300 of the first line, so the straight distance equals
    // the distance walked.
    const float walked = (Head() - first).Length() / level->node().lossyScale().x;
    EXPECT_NEAR(walked, 6 * 500.0f / 60.0f, 0.5f);
}

TEST_F(HintTrailTest, TrailPausesWhileTheLevelListIsOpen) {
    LoadCorner();
    level->ShowHint(false);
    backend.Step(5);
    window->levelListWidget->SetActive(true);
    const size_t paused = window->hintDots().size();
    // A running trail would add 20 dots in these ten frames.
    backend.Step(10);
    EXPECT_EQ(window->hintDots().size(), paused);
    window->levelListWidget->SetActive(false);
    backend.Step(2);
    EXPECT_GT(window->hintDots().size(), paused);
}

TEST_F(HintTrailTest, TrailRestartsFromTheFirstPointAfterTheDelay) {
    LoadCorner();
    level->ShowHint(false);
    // The path is 600 long: 1.2 seconds at 500 per second after the three-frame start.
    backend.StepSeconds(1.3);
    // The lap ends at about 1.25 seconds, so at 1.3 the trail is already waiting.
    const size_t paused = window->hintDots().size();
    backend.StepSeconds(0.8);
    EXPECT_EQ(window->hintDots().size(), paused) << "no dots during the pause between laps";
    backend.StepSeconds(0.3);
    // Without a new dot, Head() would return the last one of the old lap.
    ASSERT_GT(window->hintDots().size(), paused);
    const Vec3 head = Head();
    const Vec3 start = level->GetHintWorldPosition(0);
    EXPECT_LT((head - start).Length(), 100.0f) << "the new lap starts near A";
}

TEST_F(HintTrailTest, AskingAgainWhileShowingDoesNothing) {
    LoadCorner();
    level->ShowHint(false);
    backend.Step(4);
    level->ShowHint(false);
    backend.Step();
    EXPECT_EQ(host->hintUsed, 1);
    const size_t before = window->hintDots().size();
    backend.Step();
    // A second trail beside the first would make this four.
    EXPECT_EQ(window->hintDots().size() - before, 2u) << "still one trail";
}

TEST_F(HintTrailTest, LevelWithoutSolutionLogsAndShowsNothing) {
    // The capture has to exist before ShowHint logs the error.
    engine::LogCapture log;
    LoadCorner(false);
    level->ShowHint(false);
    EXPECT_TRUE(log.ContainsError("Hint order is empty!"));
    EXPECT_FALSE(window->hintOverlay.hintLineObject->activeSelf());
    EXPECT_EQ(host->hintUsed, 0);
    EXPECT_FALSE(level->hintTask.has_value());
}

TEST_F(HintTrailTest, HideHintStopsTheTrailAndDeactivateRemovesDots) {
    LoadCorner();
    level->ShowHint(false);
    backend.Step(5);
    level->HideHint();
    EXPECT_FALSE(window->hintOverlay.hintLineObject->activeSelf());
    EXPECT_FALSE(level->hintTask.has_value());
    window->DeactivateHint();
    backend.Step(2);
    EXPECT_EQ(window->hintDots().size(), 0u);
    size_t live = 0;
    // The body ends in break, so the loop runs at most once and acts as a null check: without a
    // container, live stays 0.
    for (auto* node = level->recognizeContainer.Get(); node;) {
        std::vector<HideAndDestroy*> dots;
        node->GetComponentsInChildren(dots, true);
        live = dots.size();
        break;
    }
    EXPECT_EQ(live, 0u);
}

TEST_F(HintTrailTest, DotFadesLinearlyAndDisappearsTheFrameAfterItsLifeIsZeroed) {
    engine::Node& a = engine.SceneRoot().AddChild("DotA");
    auto& groupA = a.AddComponent<engine::CanvasGroup>();
    auto& fadeA = a.AddComponent<HideAndDestroy>();
    fadeA.lifeTime = 1;
    engine::Node& b = engine.SceneRoot().AddChild("DotB");
    b.AddComponent<engine::CanvasGroup>();
    auto& fadeB = b.AddComponent<HideAndDestroy>();
    fadeB.lifeTime = 1;
    bool told = false;
    fadeB.onDestroy = [&](HideAndDestroy&) { told = true; };
    // These references turn false once their nodes are destroyed, which plain C++ references could
    // not show.
    engine::Ref<engine::Node> refA = &a, refB = &b;

    backend.Step(30);
    EXPECT_NEAR(groupA.alpha, 0.5f, 0.02f);
    fadeB.lifeTime = 0;
    backend.Step();
    EXPECT_TRUE(told);
    EXPECT_FALSE(refB);
    // DotA has now had 30 + 1 + 31 = 62 frames, just past the 60 of its one-second life.
    backend.Step(31);
    EXPECT_FALSE(refA);
}

TEST_F(HintTrailTest, TutorialPositionsStartTheHintByThemselves) {
    struct Case {
        int position;
        bool tutorial;
    };
    for (Case c : {Case{1, true}, {2, true}, {3, false}}) {
        SCOPED_TRACE(c.position);
        window->levelContainer =
            &engine.SceneRoot().AddChild("Levels" + std::to_string(c.position));
        // Each pass starts with the button shown, since a tutorial pass leaves it hidden and
        // position 3 expects it visible.
        window->hintButtonLooks.hintButton->SetActive(true);
        window->DeactivateHint();
        host->LoadLevel(c.position);
        backend.Step(2);
        ASSERT_TRUE(host->currentLevel);
        EXPECT_EQ(host->currentLevel->hintTask.has_value(), c.tutorial);
        EXPECT_EQ(window->hintOverlay.hintLineObject->activeSelf(), c.tutorial);
        EXPECT_EQ(window->hintButtonLooks.hintButton->activeSelf(), !c.tutorial);
        // The host is shared by the three passes, so the count must stay 0 throughout.
        EXPECT_EQ(host->hintUsed, 0) << "a tutorial hint is not counted";
        host->currentLevel->node().Destroy();
        backend.Step();
    }
}

}  // namespace
}  // namespace unbroken
