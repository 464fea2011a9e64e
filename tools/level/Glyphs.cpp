// Letters and digits beyond the first set, drawn on a 6 x 8 box: block letters traced round
// their outline, and stroke letters whose ends are joined where a pen would turn back.
#include "tools/level/Drawings.h"

namespace unbroken::leveltool {

namespace {

Figure LetterF() {
    Figure f;
    f.Poly({G(-3, -4), G(-1.5, -4), G(-1.5, -0.5), G(2, -0.5), G(2, 1), G(-1.5, 1), G(-1.5, 2.5),
            G(3, 2.5), G(3, 4), G(-3, 4)},
           true);
    return f;
}

Figure LetterI() {
    Figure f;
    f.Poly({G(-2, -4), G(2, -4), G(2, -3), G(0.7, -3), G(0.7, 3), G(2, 3), G(2, 4), G(-2, 4),
            G(-2, 3), G(-0.7, 3), G(-0.7, -3), G(-2, -3)},
           true);
    f.Line(G(-0.7, 0), G(0.7, 0));
    return f;
}

Figure LetterK() {
    Figure f;
    f.Poly({G(-3, -4), G(-1.8, -4), G(-1.8, 0), G(-1.8, 4), G(-3, 4)}, true);
    f.Line(G(-1.8, 0), G(3, 4));
    f.Line(G(-1.8, 0), G(3, -4));
    return f;
}

Figure LetterS() {
    Figure f;
    const Vec top = G(0, 2), bottom = G(0, -2);
    const double r = 2 * U;
    // The upper bowl from its right end round the left to the middle, then the lower bowl
    // round the right to its left end.
    const double upper[] = {30, 90, 150, 210, 270};
    for (int i = 0; i + 1 < 5; ++i)
        f.ArcThrough(top + Polar(r, upper[i]), top + Polar(r, (upper[i] + upper[i + 1]) / 2),
                     top + Polar(r, upper[i + 1]));
    const double lower[] = {90, 30, -30, -90, -150};
    for (int i = 0; i + 1 < 5; ++i)
        f.ArcThrough(bottom + Polar(r, lower[i]), bottom + Polar(r, (lower[i] + lower[i + 1]) / 2),
                     bottom + Polar(r, lower[i + 1]));
    return f;
}

Figure LetterY() {
    Figure f;
    f.Poly({G(-3, 4), G(0, 0), G(3, 4)}, false);
    f.Poly({G(-0.8, -0.6), G(-0.8, -4), G(0.8, -4), G(0.8, -0.6)}, false);
    f.Line(G(-0.8, -0.6), G(0, 0));
    f.Line(G(0.8, -0.6), G(0, 0));
    f.Line(G(-3, 4), G(-1.8, 4));
    f.Line(G(3, 4), G(1.8, 4));
    f.Line(G(-1.8, 4), G(0, 1.6));
    f.Line(G(1.8, 4), G(0, 1.6));
    return f;
}

Figure Digit1() {
    Figure f;
    f.Poly({G(-2, 3), G(0.5, 5.5), G(0.5, -4)}, false);
    f.Poly({G(-2, -5), G(3, -5), G(3, -4), G(-2, -4)}, true);
    return f;
}

// A flat-topped 3: the bar, the slant down to the middle and the bowl round to the left.
Figure Digit3() {
    Figure f;
    const Vec centre = G(0, -1.7);
    const double r = 2.75 * U;
    f.Poly({G(-2.5, 5), G(2.5, 5), centre + Polar(r, 100)}, false);
    const double turns[] = {100, 20, -60, -170};
    for (int i = 0; i + 1 < 4; ++i)
        f.ArcThrough(centre + Polar(r, turns[i]), centre + Polar(r, (turns[i] + turns[i + 1]) / 2),
                     centre + Polar(r, turns[i + 1]));
    return f;
}

Figure Digit7() {
    Figure f;
    // The bar runs across the stem, from one side of it to the other.
    const double left = -2 + 3.2 * 5 / 8.5, right = 3 - 3.5 * 0.5;
    f.Poly({G(-3, 5), G(3, 5), G(-0.5, -5), G(-2, -5), G(1.2, 3.5), G(-3, 3.5)}, true);
    f.Line(G(left - 1.2, 0), G(right, 0));
    return f;
}

}  // namespace

const std::vector<Drawing>& GlyphDrawings() {
    static const std::vector<Drawing> all = {
        {"Letter F", LetterF}, {"Letter I", LetterI}, {"Letter K", LetterK}, {"Letter S", LetterS},
        {"Letter Y", LetterY}, {"Digit 1", Digit1},   {"Digit 3", Digit3},   {"Digit 7", Digit7},
    };
    return all;
}

}  // namespace unbroken::leveltool
