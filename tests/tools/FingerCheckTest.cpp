// The generator plays every figure with a finger before it keeps it: a sharp spike that a finger
// a little off the line cannot follow is refused, the same figure drawn blunter is kept.
#include <gtest/gtest.h>

#include "core/figure/Figure.h"
#include "tools/level/Generate.h"

namespace unbroken::leveltool {
namespace {

// A closed outline with a spike of the given half-height over its last `reach` units, split by
// a line across the spike's base.
Figure Spike(double halfHeight, double reach) {
    constexpr double U = 60;
    Figure f;
    f.title = "Spike";
    f.Poly({{-5 * U, halfHeight * U},
            {3 * U, halfHeight * U},
            {(3 + reach) * U, 0},
            {3 * U, -halfHeight * U},
            {-5 * U, -halfHeight * U}},
           true);
    f.Line({3 * U, halfHeight * U}, {3 * U, -halfHeight * U});
    return f;
}

TEST(FingerCheck, ASpikeTooSharpForAFingerOffTheLineIsRefused) {
    LevelWriter writer;
    std::string reason;
    EXPECT_EQ(writer.Make(Spike(1, 3), reason), "");
    EXPECT_NE(reason.find("a finger 20 units off the line"), std::string::npos) << reason;
}

TEST(FingerCheck, TheSameOutlineWithABlunterSpikeIsKept) {
    LevelWriter writer;
    std::string reason;
    EXPECT_NE(writer.Make(Spike(1.2, 2.2), reason), "") << reason;
}

}  // namespace
}  // namespace unbroken::leveltool
