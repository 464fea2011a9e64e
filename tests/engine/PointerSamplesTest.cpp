// The pointer's samples of a frame: every position reported between two frames is kept in
// order, a release's frame holds the way the held pointer went before it, and a press starts
// its frame's way afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Input.h"

namespace engine {
namespace {

using Samples = std::vector<Vec2>;

TEST(PointerSamples, EveryMovementBetweenTwoFramesIsKeptInOrder) {
    Input input;
    input.SetPointer({0, 0}, true);
    input.BeginFrame();
    EXPECT_EQ(input.pointerSamples(), (Samples{{0, 0}}));
    for (const Vec2 p : {Vec2{10, 0}, Vec2{20, 5}, Vec2{30, 5}}) input.SetPointer(p, true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButton());
    EXPECT_EQ(input.pointerSamples(), (Samples{{10, 0}, {20, 5}, {30, 5}}));
    EXPECT_EQ(input.mousePosition(), Vec2(30, 5));
    input.BeginFrame();
    EXPECT_TRUE(input.pointerSamples().empty()) << "nothing was reported";
    EXPECT_EQ(input.mousePosition(), Vec2(30, 5));
}

TEST(PointerSamples, AReleaseFrameHoldsTheWayBeforeTheRelease) {
    Input input;
    input.SetPointer({0, 0}, true);
    input.BeginFrame();
    input.SetPointer({50, 0}, true);
    input.SetPointer({100, 0}, true);
    input.SetPointer({300, 0}, false);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp());
    EXPECT_EQ(input.pointerSamples(), (Samples{{50, 0}, {100, 0}, {300, 0}}));
}

TEST(PointerSamples, APressAndALiftBetweenTwoFramesKeepTheirWays) {
    Input input;
    input.SetPointer({5, 5}, false);  // hovering before the press belongs to no stroke
    input.SetPointer({0, 0}, true);
    input.SetPointer({40, 0}, true);
    input.SetPointer({80, 0}, true);
    input.SetPointer({90, 0}, false);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_EQ(input.pointerSamples(), (Samples{{0, 0}, {40, 0}, {80, 0}}));
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp());
    EXPECT_EQ(input.pointerSamples(), (Samples{{90, 0}}));
}

TEST(PointerSamples, AStalledFrameKeepsTheFirstAndTheLatestPositions) {
    Input input;
    input.SetPointer({0, 0}, true);
    input.BeginFrame();
    for (int i = 1; i <= 5000; ++i) input.SetPointer({static_cast<float>(i), 0}, true);
    input.BeginFrame();
    const Samples& samples = input.pointerSamples();
    ASSERT_LE(samples.size(), 1024u);
    EXPECT_EQ(samples.front(), Vec2(1, 0));
    EXPECT_EQ(samples.back(), Vec2(5000, 0));
    EXPECT_TRUE(
        std::is_sorted(samples.begin(), samples.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; }));
}

}  // namespace
}  // namespace engine
