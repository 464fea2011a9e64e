// Window events to engine input: the mouse as the primary pointer and touches as fingers, in
// draw-list pixels (origin lower-left) whatever the window's point size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <tuple>

#include "engine/Engine.h"
#include "platform/sdl/ScreenMapping.h"
#include "platform/sdl/SdlBackend.h"

namespace unbroken::testing {
namespace {

// Hand-made SDL events go through the backend's HandleEvent into the engine's input, and the tests
// check what that input reports after each RunFrame. Events only queue up a state to read: a test
// sends one or more, steps a frame, then looks at the pointer, the touches and the wheel, so the
// number of steps between events is part of each case. The mapping test needs no window and checks
// the arithmetic alone: at a scale of 2, window point (270, 480) becomes x 540 and y 1920 - 960 =
// 960. The other tests share a fixture that opens a real backend.
TEST(ScreenMappingTest, HighDpiWindowPointsBecomeDrawablePixelsFromTheBottom) {
    const ScreenMapping m{540, 960, 1080, 1920};
    EXPECT_EQ(m.FromWindow(0, 0), engine::Vec2(0, 1920));
    EXPECT_EQ(m.FromWindow(270, 480), engine::Vec2(540, 960));
    EXPECT_EQ(m.FromWindow(540, 960), engine::Vec2(1080, 0));
    EXPECT_EQ(m.FromNormalized(0.25f, 0.75f), engine::Vec2(270, 480));
    for (const engine::Vec2 point :
         {engine::Vec2(0, 0), engine::Vec2(135, 700), engine::Vec2(540, 960)})
        EXPECT_EQ(m.ToWindow(m.FromWindow(point.x, point.y)), point);
}

class BackendInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment. SDL reads the
        // variable when video starts, so it has to be set before the window opens.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_TRUE(backend.Open(540, 960)) << backend.error();
        // Expected positions are worked out from the drawable size the backend reports, which need
        // not equal the 540 x 960 asked for.
        w = backend.mapping().drawableWidth, h = backend.mapping().drawableHeight;
    }
    void Mouse(Uint32 type, int x, int y) {
        // SDL_Event is a union: zeroing it first leaves the fields not filled in below at 0, and
        // each event type must fill its own member.
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.x = x, e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
        }
        backend.HandleEvent(e);
    }
    // Takes finger positions as SDL gives them, as fractions of the window from its upper-left
    // corner, so y 0.75 is a quarter of the height from the bottom.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        backend.HandleEvent(e);
    }
    void Step() { engine.RunFrame(1.0f / 60); }

    // Declared before the backend, which is built with a reference to it; members are destroyed in
    // reverse order, so the engine outlives the backend.
    engine::Engine engine;
    SdlBackend backend{engine};
    int w = 0, h = 0;
};

TEST_F(BackendInputTest, TheMouseIsThePrimaryPointerAndFingerZero) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    Step();
    EXPECT_TRUE(engine.input.GetMouseButtonDown());
    EXPECT_EQ(engine.input.mousePosition(), backend.mapping().FromWindow(100, 200));
    // The same height worked out by hand: with window and drawable both 960 high, 960 - 200 = 760.
    EXPECT_EQ(engine.input.mousePosition().y, h - 200.0f * h / backend.mapping().windowHeight);
    ASSERT_EQ(engine.input.touchCount(), 1);
    EXPECT_EQ(engine.input.touches()[0].fingerId, 0);
    EXPECT_EQ(engine.input.touches()[0].phase, engine::TouchPhase::Began);
    Mouse(SDL_MOUSEMOTION, 120, 200);
    Step();
    EXPECT_TRUE(engine.input.GetMouseButton());
    EXPECT_EQ(engine.input.touches()[0].phase, engine::TouchPhase::Moved);
    Mouse(SDL_MOUSEBUTTONUP, 120, 200);
    Step();
    EXPECT_TRUE(engine.input.GetMouseButtonUp());
}

TEST_F(BackendInputTest, TheMouseWheelTurnsIntoNotchesForOneFrame) {
    // Each case is the wheel's y, whether its direction is flipped, and the notches expected: a
    // flipped 2 counts as -2.
    for (const auto& [y, flipped, notches] :
         {std::tuple{1, false, 1.0f}, std::tuple{-3, false, -3.0f}, std::tuple{2, true, -2.0f}}) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        backend.HandleEvent(e);
        Step();
        EXPECT_FLOAT_EQ(engine.input.scrollDelta(), notches);
        Step();
        EXPECT_FLOAT_EQ(engine.input.scrollDelta(), 0) << "a turn counts in one frame only";
    }
}

TEST_F(BackendInputTest, TouchesAreFingersAndTheFirstOneAlsoPoints) {
    // SDL's own finger ids are arbitrary numbers; the input renumbers them from 0 in order of
    // arrival, so 777 becomes 0 and 901 becomes 1.
    Finger(SDL_FINGERDOWN, 777, 0.25f, 0.75f);
    Step();
    EXPECT_TRUE(engine.input.GetMouseButtonDown());
    EXPECT_EQ(engine.input.mousePosition(), engine::Vec2(w * 0.25f, h * 0.25f));
    Finger(SDL_FINGERDOWN, 901, 0.5f, 0.5f);
    Step();
    ASSERT_EQ(engine.input.touchCount(), 2);
    EXPECT_EQ(engine.input.touches()[0].fingerId, 0);
    EXPECT_EQ(engine.input.touches()[1].fingerId, 1);
    EXPECT_EQ(engine.input.touches()[1].phase, engine::TouchPhase::Began);
    // The second finger does not move the pointer; the mouse is ignored while fingers are down.
    Finger(SDL_FINGERMOTION, 901, 0.6f, 0.5f);
    Mouse(SDL_MOUSEMOTION, 10, 10);
    Step();
    EXPECT_EQ(engine.input.mousePosition(), engine::Vec2(w * 0.25f, h * 0.25f));
    // Lifting the first finger releases the pointer even though 901 is still down.
    Finger(SDL_FINGERUP, 777, 0.25f, 0.75f);
    Step();
    EXPECT_TRUE(engine.input.GetMouseButtonUp());
    Finger(SDL_FINGERUP, 901, 0.6f, 0.5f);
    Step();
    // A lifted finger is still listed as Ended for one frame, so the list is empty only after a
    // second step.
    Step();
    EXPECT_EQ(engine.input.touchCount(), 0);
}

// Both events arrive before a single step, so the release has to wait for the next frame: Began in
// the first, Ended in the second, no touch in the third.
TEST_F(BackendInputTest, AClickOrTapWithinOneFrameKeepsBothEdges) {
    struct Case {
        const char* name;
        std::function<void()> tap;
    };
    const Case cases[] = {
        {"mouse click",
         [this] {
             Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
             Mouse(SDL_MOUSEBUTTONUP, 100, 200);
         }},
        {"touch tap",
         [this] {
             Finger(SDL_FINGERDOWN, 5, 0.25f, 0.75f);
             Finger(SDL_FINGERUP, 5, 0.25f, 0.75f);
         }},
    };
    // The cases run on the same engine, so the empty touch list that ends one is also the starting
    // point of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.tap();
        Step();
        EXPECT_TRUE(engine.input.GetMouseButtonDown());
        ASSERT_EQ(engine.input.touchCount(), 1);
        EXPECT_EQ(engine.input.touches()[0].phase, engine::TouchPhase::Began);
        Step();
        EXPECT_TRUE(engine.input.GetMouseButtonUp());
        ASSERT_EQ(engine.input.touchCount(), 1);
        EXPECT_EQ(engine.input.touches()[0].phase, engine::TouchPhase::Ended);
        Step();
        EXPECT_EQ(engine.input.touchCount(), 0);
    }
}

TEST_F(BackendInputTest, WithExtraFingersIgnoredASecondFingerNeverReachesTheGame) {
    backend.SetIgnoreExtraFingers(true);
    Finger(SDL_FINGERDOWN, 777, 0.25f, 0.75f);
    Step();
    Finger(SDL_FINGERDOWN, 901, 0.5f, 0.5f);
    Finger(SDL_FINGERMOTION, 901, 0.6f, 0.5f);
    Step();
    ASSERT_EQ(engine.input.touchCount(), 1);
    EXPECT_EQ(engine.input.touches()[0].fingerId, 0);
    EXPECT_EQ(engine.input.mousePosition(), engine::Vec2(w * 0.25f, h * 0.25f));
    // The drawing finger lifts while the other stays: the stroke ends, and the finger that
    // came second stays ignored until it lifts too.
    Finger(SDL_FINGERUP, 777, 0.25f, 0.75f);
    Step();
    // Two frames after the first finger lifted, a move of 901 must not make it the pointer or a
    // touch.
    Finger(SDL_FINGERMOTION, 901, 0.7f, 0.5f);
    Step();
    EXPECT_FALSE(engine.input.GetMouseButton());
    EXPECT_EQ(engine.input.touchCount(), 0);
    Finger(SDL_FINGERUP, 901, 0.7f, 0.5f);
    // The lift of 901 comes first in the same frame, leaving no finger down, so 902 is accepted as
    // a new first finger; its y of 0.25 from the top is h * 0.75 from the bottom.
    Finger(SDL_FINGERDOWN, 902, 0.5f, 0.25f);
    Step();
    EXPECT_TRUE(engine.input.GetMouseButtonDown());
    EXPECT_EQ(engine.input.mousePosition(), engine::Vec2(w * 0.5f, h * 0.75f));
}

}  // namespace
}  // namespace unbroken::testing
