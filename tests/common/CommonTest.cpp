// Random streams and signed angles.
#include <gtest/gtest.h>

#include <set>

#include "common/MathExt.h"
#include "common/URandom.h"
#include "support/CaseName.h"

using namespace unbroken;
using unbroken::testing::NamedCase;

// Checks random draws and angle helpers against values worked out beforehand. A locally seeded
// generator is sampled many times so that its bounds are tested on real draws; then the shared
// streams are reseeded and replayed. Those streams are global state, so their test calls Init
// before reading them. The angle tests compare degrees within a small tolerance.
TEST(MyRandom, RangesStayInsideAndIntMaxIsExcluded) {
    MyRandom r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        const float f = r.Range(-2.5f, 4.0f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LT(f, 4.0f);
        seen.insert(r.Range(3, 6));
        ASSERT_LE(r.insideUnitCircle().Length(), 1.0f + 1e-6f);
        ASSERT_NEAR(r.onUnitSphere().Length(), 1.0f, 1e-4f);
    }
    // The set reduces 2000 draws to their distinct values, so equality shows both that 6 never
    // came up and that 3, 4 and 5 all did.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
    // An empty range gives its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(URandom, InitReseedsEveryStreamAlike) {
    URandom::Init(1234);
    const float core = URandom::core().value();
    const float gameplay = URandom::gameplay().value();
    // This extra draw leaves gameplay further along than core, so Init has to restart each stream.
    URandom::gameplay().value();
    URandom::Init(1234);
    EXPECT_EQ(URandom::core().value(), core);
    EXPECT_EQ(URandom::gameplay().value(), gameplay);
    EXPECT_EQ(URandom::audio().value(), core);  // same seed, same sequence
}

struct AngleCase {
    const char* name;
    engine::Vec3 a, b;
    float expected;
};

class SignedAngleTest : public ::testing::TestWithParam<AngleCase> {};

// For (1,0,0) and (0,1,0) the cross product's z is 1, giving +90; swapped, it is -1, giving -90.
TEST_P(SignedAngleTest, SignFollowsTheCrossProduct) {
    EXPECT_NEAR(MathExt::SignedAngle(GetParam().a, GetParam().b), GetParam().expected, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Angles, SignedAngleTest,
                         ::testing::Values(AngleCase{"QuarterTurnLeft", {1, 0, 0}, {0, 1, 0}, 90},
                                           AngleCase{"QuarterTurnRight", {0, 1, 0}, {1, 0, 0}, -90},
                                           AngleCase{
                                               "HalfTurnIsPositive", {1, 0, 0}, {-1, 0, 0}, 180},
                                           AngleCase{"SameDirection", {1, 0, 0}, {1, 0, 0}, 0},
                                           AngleCase{"DiagonalsRight", {1, 1, 0}, {1, -1, 0}, -90},
                                           AngleCase{"FromLeftToDown", {-1, 0, 0}, {0, -1, 0}, 90}),
                         NamedCase{});

TEST(MathExt, AngleFromUpMeasuresTowardsMinusX) {
    EXPECT_NEAR(MathExt::AngleFromUp(0, 1), 0, 1e-4);
    EXPECT_NEAR(MathExt::AngleFromUp(-1, 0), 90, 1e-4);
    EXPECT_NEAR(MathExt::AngleFromUp(1, 0), -90, 1e-4);
    EXPECT_NEAR(MathExt::AngleFromUp(0, -1), 180, 1e-4);
}
