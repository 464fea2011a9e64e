// Authored curves: clamped ends, keys hit exactly, slopes honoured, unordered keys sorted.
#include <gtest/gtest.h>

#include "engine/AnimationCurve.h"

namespace engine {
namespace {

// Asks each curve in a table for its value at one time, then checks that a key added to a finished
// curve is slotted in by its time. A row needs only a curve, a time and the value expected there,
// compared within 1e-4.
struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurve, EvaluatesKeysSegmentsAndEnds) {
    const AnimationCurve hump({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    // With zero slopes the segment follows 3t² - 2t³: at 0.1 that is 0.03 - 0.002 = 0.028, and at
    // 0.5 it is 0.5.
    const AnimationCurve ease({{0, 0, 0, 0}, {1, 1, 0, 0}});  // flat at both ends
    const CurveCase cases[] = {
        {"empty", AnimationCurve(), 0.3f, 0},
        {"constant", AnimationCurve::Constant(2), 5, 2},
        {"linear middle", AnimationCurve::Linear(0, 0, 1, 1), 0.25f, 0.25f},
        {"linear before start", AnimationCurve::Linear(0, 0, 1, 1), -1, 0},
        {"linear after end", AnimationCurve::Linear(0, 0, 1, 1), 3, 1},
        {"ease midpoint", ease, 0.5f, 0.5f},
        {"ease is slow at first", ease, 0.1f, 0.028f},
        {"hump on its key", hump, 0.5f, 1},
        {"hump between keys", hump, 0.25f, 0.5f},
        {"keys given out of order", AnimationCurve({{1, 4, 0, 0}, {0, 2, 0, 0}}), 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-4f);
    }
}

TEST(AnimationCurve, AddedKeyKeepsOrder) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    // Time 0.5 falls between the keys at 0 and 1, so the new key must land at index 1.
    curve.AddKey({0.5f, 3, 0, 0});
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_FLOAT_EQ(curve.keys()[1].time, 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 3);
}

}  // namespace
}  // namespace engine
