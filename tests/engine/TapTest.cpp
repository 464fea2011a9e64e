// Taps through the real input path: the topmost interactable button under the finger gets them.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "platform/headless/HeadlessBackend.h"

using namespace engine;

namespace {

// Feeds presses, moves and releases to a headless backend and checks which button counts a click,
// or what the engine's input state reports. Events given to the backend are seen by the engine
// when Step runs a frame, so how they are grouped between steps is part of each scenario. The
// canvas gets its raycaster in SetUp, and the tests add buttons or panels below it as they need.
// The two counters belong to the fixture and start at zero for each test.
struct TapFixture : ::testing::Test {
    Engine engine;
    unbroken::HeadlessBackend backend{engine};
    Node& canvas = engine.SceneRoot().AddChild("Canvas");
    int lowerClicks = 0, upperClicks = 0;

    Node& MakeButton(Node& parent, const char* name, int& counter) {
        Node& n = parent.AddChild(name);
        n.rect().sizeDelta = {200, 200};
        n.AddComponent<Image>();
        // The handler keeps a reference to the counter, so callers pass a fixture member and not a
        // short-lived local.
        n.AddComponent<Button>().onClick.Subscribe([&counter] { ++counter; });
        return n;
    }
    void SetUp() override {
        canvas.Stretch();
        canvas.AddComponent<GraphicRaycaster>();
    }
    // Press and release go into separate frames here, the ordinary case.
    // PressAndReleaseBetweenTwoFramesStillClick covers both in one.
    void TapCentre() {
        backend.Press(engine.camera.WorldToScreenPoint({0, 0, 0}));
        backend.Step();
        backend.Release();
        backend.Step();
    }
};

}  // namespace

TEST_F(TapFixture, TopmostButtonTakesTheTap) {
    MakeButton(canvas, "lower", lowerClicks);
    // Both buttons have the same size and place, so only child order decides: the one added later
    // lies on top.
    MakeButton(canvas, "upper", upperClicks);
    TapCentre();
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0);
}

TEST_F(TapFixture, NonInteractableTopButtonSwallowsTheTap) {
    MakeButton(canvas, "lower", lowerClicks);
    MakeButton(canvas, "upper", upperClicks).GetComponent<Button>()->interactable = false;
    TapCentre();
    EXPECT_EQ(upperClicks + lowerClicks, 0);
}

TEST_F(TapFixture, PanelAboveAButtonBlocksIt) {
    MakeButton(canvas, "lower", lowerClicks);
    Node& panel = canvas.AddChild("panel");
    panel.Stretch();
    // An Image without a Button is enough to stop the tap.
    panel.AddComponent<Image>();
    TapCentre();
    EXPECT_EQ(lowerClicks, 0);
}

TEST_F(TapFixture, FadingGroupThatDoesNotBlockLetsTapsThrough) {
    MakeButton(canvas, "lower", lowerClicks);
    Node& overlay = canvas.AddChild("overlay");
    overlay.Stretch();
    overlay.AddComponent<CanvasGroup>().blocksRaycasts = false;
    // The ghost lies above the lower button but inherits the group's setting, so the tap passes
    // through it.
    MakeButton(overlay, "ghost", upperClicks);
    TapCentre();
    EXPECT_EQ(lowerClicks, 1);
    EXPECT_EQ(upperClicks, 0);
}

TEST_F(TapFixture, DisabledReceiverIgnoresTapsAndNonInteractableGroupDisablesButtons) {
    Node& panel = canvas.AddChild("panel");
    panel.Stretch();
    auto& receiver = panel.AddComponent<GraphicRaycaster>();
    auto& group = panel.AddComponent<CanvasGroup>();
    MakeButton(panel, "b", lowerClicks);

    receiver.SetEnabled(false);
    TapCentre();
    EXPECT_EQ(lowerClicks, 0);

    receiver.SetEnabled(true);
    group.interactable = false;
    TapCentre();
    EXPECT_EQ(lowerClicks, 0);

    // The same button now counts one click, which shows that the two zeros came from the switches
    // and not from a tap that missed.
    group.interactable = true;
    TapCentre();
    EXPECT_EQ(lowerClicks, 1);
}

TEST_F(TapFixture, PressOnOneButtonAndReleaseOnAnotherClicksNeither) {
    Node& left = MakeButton(canvas, "left", lowerClicks);
    left.rect().anchoredPosition = {-300, 0};
    Node& right = MakeButton(canvas, "right", upperClicks);
    right.rect().anchoredPosition = {300, 0};
    backend.Press(engine.camera.WorldToScreenPoint({-300, 0, 0}));
    backend.Step();
    // Move and release share one frame, so the release must be judged at the new position, over
    // the right button.
    backend.Move(engine.camera.WorldToScreenPoint({300, 0, 0}));
    backend.Release();
    backend.Step();
    EXPECT_EQ(lowerClicks + upperClicks, 0);
}

TEST_F(TapFixture, PressAndReleaseBetweenTwoFramesStillClick) {
    MakeButton(canvas, "button", upperClicks);
    const Vec2 centre = engine.camera.WorldToScreenPoint({0, 0, 0});
    for (int tap = 1; tap <= 3; ++tap) {
        backend.Press(centre);
        backend.Release();
        // Both events wait for this frame, yet it shows only the press. The release is held back
        // to the next Step, so neither edge is lost and the click count equals the tap number.
        backend.Step();
        EXPECT_TRUE(engine.input.GetMouseButtonDown()) << "tap " << tap;
        ASSERT_EQ(engine.input.touchCount(), 1);
        EXPECT_EQ(engine.input.touches()[0].phase, TouchPhase::Began);
        backend.Step();
        EXPECT_TRUE(engine.input.GetMouseButtonUp());
        ASSERT_EQ(engine.input.touchCount(), 1);
        EXPECT_EQ(engine.input.touches()[0].phase, TouchPhase::Ended);
        EXPECT_EQ(upperClicks, tap);
    }
    backend.Step();
    EXPECT_EQ(engine.input.touchCount(), 0);
}

TEST_F(TapFixture, MovesBetweenFramesKeepOnlyTheLatestPosition) {
    backend.Press({100, 100});
    backend.Step();
    backend.Move({150, 100});
    // This overwrites the move to 150 before a frame has seen it.
    backend.Move({200, 120});
    backend.Release();
    backend.Step();
    EXPECT_TRUE(engine.input.GetMouseButtonUp()) << "a release after moves is not delayed";
    EXPECT_EQ(engine.input.mousePosition(), Vec2(200, 120));
}

TEST_F(TapFixture, AConsumedPressStaysConsumedUntilReleased) {
    backend.Press({100, 100});
    backend.Step();
    EXPECT_FALSE(engine.input.pressConsumed());
    engine.input.ConsumePress();
    backend.Move({300, 100});
    backend.Step();
    EXPECT_TRUE(engine.input.pressConsumed());
    backend.Release();
    backend.Step();
    EXPECT_FALSE(engine.input.pressConsumed());
    backend.Press({100, 100});
    backend.Step();
    // The earlier consumption must not leak into a new press.
    EXPECT_FALSE(engine.input.pressConsumed());
}
