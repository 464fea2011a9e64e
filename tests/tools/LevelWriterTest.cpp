// What the level writer asks of a generated figure beyond the rules: lines clearly apart, no
// tiny arcs, not a thin strip, and of a network family's figure, not a few pieces of the
// network. A drawing may have them; the generator's looks refuse them.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "tools/level/Generate.h"

namespace unbroken::leveltool {
namespace {

constexpr double U = 100;

Vec G(double x, double y) {
    return {x * U, y * U};
}

// A long box split in the middle: four times as wide as it is high.
Figure Strip() {
    Figure f;
    f.Poly({G(-3, -0.75), G(0, -0.75), G(3, -0.75), G(3, 0.75), G(0, 0.75), G(-3, 0.75)}, true);
    f.Line(G(0, -0.75), G(0, 0.75));
    return f;
}

// A square whose top side has a shallow bump a tenth of the side wide.
Figure Bump() {
    Figure f;
    f.Poly({G(0.3, 3), G(3, 3), G(3, -3), G(-3, -3), G(-3, 3), G(-0.3, 3)}, false);
    f.Arc(G(-0.3, 3), G(0.3, 3), 0.6 * U);
    return f;
}

// A square with a U hanging from its floor whose bar runs a fifth of a unit under the roof.
Figure Crowded() {
    Figure f;
    f.Poly({G(-3, -3), G(-1, -3), G(1, -3), G(3, -3), G(3, 3), G(-3, 3)}, true);
    f.Poly({G(-1, -3), G(-1, 2.8), G(1, 2.8), G(1, -3)}, false);
    return f;
}

// A box with two notches in its top: a single cell and nothing but bare corners.
Figure Notched() {
    Figure f;
    f.Poly({G(-3, -2), G(3, -2), G(3, 2), G(1.5, 2), G(1.5, 1), G(0, 1), G(0, 2), G(-1.5, 2),
            G(-1.5, 1), G(-3, 1)},
           true);
    return f;
}

struct LooksCase {
    const char* name;
    Figure (*draw)();
    const Looks* looks;   // the generator's
    const char* refusal;  // under them
};

class LevelWriterLooks : public ::testing::TestWithParam<LooksCase> {
  private:
    engine::LogSilence _quiet;
};

TEST_P(LevelWriterLooks, TheGeneratorRefusesWhatADrawingMayHave) {
    const LooksCase& c = GetParam();
    std::string reason;
    LevelWriter drawing;
    EXPECT_FALSE(drawing.Make(c.draw(), reason).empty()) << reason;

    LevelWriter generator;
    generator.looks = *c.looks;
    EXPECT_TRUE(generator.Make(c.draw(), reason).empty());
    EXPECT_NE(reason.find(c.refusal), std::string::npos) << reason;
}

INSTANTIATE_TEST_SUITE_P(
    Figures, LevelWriterLooks,
    ::testing::Values(LooksCase{"Strip", Strip, &GeneratedLooks, "a thin strip"},
                      LooksCase{"Bump", Bump, &GeneratedLooks, "an arc shorter than"},
                      LooksCase{"Crowded", Crowded, &GeneratedLooks, "meet away from a point"},
                      LooksCase{"Notched", Notched, &NetworkLooks, "a few pieces of a network"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unbroken::leveltool
