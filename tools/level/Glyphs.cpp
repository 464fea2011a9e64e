// Letters and digits beyond the first set, drawn on a 6 x 8 box: block letters traced round
// their outline, and stroke letters whose ends are joined where a pen would turn back.
#include "tools/level/Drawings.h"

namespace unbroken::leveltool {

namespace {

// Builds each glyph as a Figure of lines and arcs in grid units and hands the builders out by name
// through GlyphDrawings. The functions share no state: each fills a fresh Figure and returns it.
// Every glyph is laid out to have either no point where an odd number of lines meet or exactly
// two, which a connected figure needs if one stroke is to cover it. Some bars and diagonals serve
// that count, so moving or removing one can change it at both ends.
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
    // Both ends land partway up the stem's long sides, so each becomes a point with three lines:
    // the two odd points.
    f.Line(G(-0.7, 0), G(0.7, 0));
    return f;
}

Figure LetterK() {
    Figure f;
    // (-1.8, 0) is listed although the side runs straight through it, because both arms start
    // there. It carries four lines, leaving the arm tips as the odd points.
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
    // The angles fall because this bowl turns clockwise, and they pass below zero to keep the
    // halfway angle on the arc: 30 and -30 average to 0, while 30 and 330 would give 180, the
    // opposite side.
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
    // The stem's loop touches the loop of the arms only at (0, 0), which takes four lines. Every
    // other corner has two, so a stroke may start anywhere.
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
    // The stem stops on the base's top edge, making three lines there; the flag's free tip is the
    // other odd point.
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
    // At y = 0 the stem's left side is at x = -2 + 3.2 * 5 / 8.5, about -0.12, and its right side
    // at 1.25. The bar starts 1.2 further left, crosses the first side and ends on the second, so
    // the odd points are its free tip and its right end.
    f.Line(G(left - 1.2, 0), G(right, 0));
    return f;
}

// A block A: the outline with its hole, the hole hung from the apex.
Figure LetterA() {
    Figure f;
    // Lies on the right leg's outer side: halfway from (4, -4) to (0.9, 4) gives x = 4 - 3.1 / 2 =
    // 2.45. It must be worked out again if either corner moves.
    f.Point(G(2.45, 0));
    f.Poly({G(-4, -4), G(-2.4, -4), G(-1.6, -1.5), G(1.6, -1.5), G(2.4, -4), G(4, -4), G(0.9, 4),
            G(0, 4), G(-0.9, 4)},
           true);
    f.Poly({G(-1, 0), G(1, 0), G(0, 2.5)}, true);
    f.Line(G(0, 2.5), G(0, 4));
    return f;
}

Figure LetterB() {
    Figure f;
    f.Point(G(-3, 2));
    f.Poly({G(0, -4), G(-3, -4), G(-3, 0), G(-3, 4), G(0, 4)}, false);
    f.ArcThrough(G(0, 4), G(1.4, 2), G(0, 0));
    f.ArcThrough(G(0, 0), G(1.6, -2), G(0, -4));
    // Gives the stem's middle and the meeting point of the bowls a third line each.
    f.Line(G(-3, 0), G(0, 0));
    return f;
}

Figure LetterC() {
    Figure f;
    for (double r : {4 * U, 2.2 * U}) {
        // Each middle argument is the mean of the angles beside it, as (45 + 112.5) / 2 = 78.75.
        // The split at 180 gives the link between the two curves an arc end to join.
        f.ArcThrough(Polar(r, 45), Polar(r, 78.75), Polar(r, 112.5));
        f.ArcThrough(Polar(r, 112.5), Polar(r, 146.25), Polar(r, 180));
        f.ArcThrough(Polar(r, 180), Polar(r, 247.5), Polar(r, 315));
    }
    f.Line(Polar(4 * U, 45), Polar(2.2 * U, 45));
    f.Line(Polar(4 * U, 315), Polar(2.2 * U, 315));
    f.Line(Polar(4 * U, 180), Polar(2.2 * U, 180));
    return f;
}

Figure LetterD() {
    Figure f;
    f.Point(G(-3, 2));
    f.Poly({G(0, -4), G(-3, -4), G(-3, 0), G(-3, 4), G(0, 4)}, false);
    f.ArcThrough(G(0, 4), G(4, 0), G(0, -4));
    f.Poly({G(0, -2.2), G(-1.4, -2.2), G(-1.4, 0), G(-1.4, 2.2), G(0, 2.2)}, false);
    f.ArcThrough(G(0, 2.2), G(2.2, 0), G(0, -2.2));
    f.Line(G(-3, 0), G(-1.4, 0));
    return f;
}

Figure LetterH() {
    Figure f;
    f.Poly({G(-3, -4), G(-1.5, -4), G(-1.5, -1), G(1.5, -1), G(1.5, -4), G(3, -4), G(3, 4),
            G(1.5, 4), G(1.5, 1), G(-1.5, 1), G(-1.5, 4), G(-3, 4)},
           true);
    f.Line(G(-1.5, -1), G(-1.5, 1));
    f.Line(G(1.5, -1), G(1.5, 1));
    // The two uprights alone would leave four corners with three lines. This diagonal raises two
    // of them to four, so only (-1.5, -1) and (1.5, 1) stay odd.
    f.Line(G(-1.5, 1), G(1.5, -1));
    return f;
}

Figure LetterM() {
    Figure f;
    f.Point(G(-3, 1));
    f.Poly({G(-3, -4), G(-3, 4), G(0, -1), G(3, 4), G(3, -4)}, false);
    f.Poly({G(-3, -4), G(0, -4), G(3, -4)}, false);
    f.Line(G(0, -1), G(0, -4));
    return f;
}

Figure LetterO() {
    Figure f;
    f.Circle(G(0, 0), 4 * U, 4, 90);
    // Starts at 90 like the outer circle, so both have a point at the top for the link.
    f.Circle(G(0, 0), 2.2 * U, 3, 90);
    f.Line(G(0, 4), G(0, 2.2));
    return f;
}

Figure LetterQ() {
    Figure f;
    f.Circle(G(0, 0), 4 * U, 4, 45);
    f.Circle(G(0, 0), 2.2 * U, 4, 45);
    // The tail starts on the inner circle, crosses the outer one at radius 4 and ends free at 5.6.
    f.Line(Polar(2.2 * U, 315), Polar(5.6 * U, 315));
    return f;
}

Figure LetterV() {
    Figure f;
    f.Point(G(2.2, 0));
    f.Poly(
        {G(-3.5, 4), G(-2, 4), G(0, -1.5), G(2, 4), G(3.5, 4), G(0.9, -4), G(0, -4), G(-0.9, -4)},
        true);
    f.Line(G(0, -1.5), G(0, -4));
    return f;
}

Figure LetterZ() {
    Figure f;
    f.Poly({G(-3, 4), G(3, 4), G(3, 2.8), G(-1, -2.8), G(3, -2.8), G(3, -4), G(-3, -4), G(-3, -2.8),
            G(1, 2.8), G(-3, 2.8)},
           true);
    // Crosses the two diagonals at x = -1 and x = 1, and both its ends stay free.
    f.Line(G(-2.4, 0), G(2.4, 0));
    return f;
}

Figure Digit0() {
    Figure f;
    f.Point(G(-2.5, 0));
    f.ArcThrough(G(-2.5, 2), G(0, 4.5), G(2.5, 2));
    f.Line(G(2.5, 2), G(2.5, -2));
    f.ArcThrough(G(2.5, -2), G(0, -4.5), G(-2.5, -2));
    f.Line(G(-2.5, -2), G(-2.5, 2));
    f.Line(G(2.5, 2), G(-2.5, -2));
    return f;
}

Figure Digit2() {
    Figure f;
    f.Point(G(0, -4));
    f.ArcThrough(G(-2.5, 2.5), G(-1.2, 4.4), G(0.5, 4.5));
    f.ArcThrough(G(0.5, 4.5), G(2.6, 3.2), G(2, 1));
    f.Poly({G(2, 1), G(-3, -4), G(3, -4)}, false);
    return f;
}

Figure Digit8() {
    Figure f;
    const Vec x = G(0, 0);
    // Both lobes start and end at x, so it carries four arc ends and the whole figure is one
    // closed path.
    f.ArcThrough(x, G(1.25, 1.05), G(2, 2.5));
    f.ArcThrough(G(2, 2.5), G(1.9, 3.4), G(1.4, 4.15));
    f.ArcThrough(G(1.4, 4.15), G(0.8, 4.45), G(0, 4.5));
    f.ArcThrough(G(0, 4.5), G(-1.6, 4), G(-2, 2.5));
    f.ArcThrough(G(-2, 2.5), G(-1.25, 1.05), x);
    f.ArcThrough(x, G(-1.5, -1.0), G(-2.5, -2.5));
    f.ArcThrough(G(-2.5, -2.5), G(-2, -4.5), G(0, -5));
    f.ArcThrough(G(0, -5), G(2, -4.5), G(2.5, -2.5));
    f.ArcThrough(G(2.5, -2.5), G(1.5, -1.0), x);
    return f;
}

Figure Digit9() {
    Figure f;
    const Vec c = G(0, 2);
    f.Circle(c, 2.5 * U, 4, 45);
    const Vec se = c + Polar(2.5 * U, 315);
    // se.x is already scaled, so it is divided by U before G scales it again; this keeps the line
    // vertical.
    f.Line(se, G(se.x / U, -2.5));
    f.ArcThrough(G(se.x / U, -2.5), G(1, -4.2), G(-1.5, -4.3));
    return f;
}

Figure LetterG() {
    Figure f;
    const double r = 4 * U;
    // The last angle is 360, not 0: the mean of 270 and 360 is 315, on the arc, while 270 and 0
    // would give 135.
    const double turns[] = {45, 90, 180, 270, 360};
    for (int i = 0; i + 1 < 5; ++i)
        f.ArcThrough(Polar(r, turns[i]), Polar(r, (turns[i] + turns[i + 1]) / 2),
                     Polar(r, turns[i + 1]));
    f.Poly({G(4, 0), G(1, 0), G(1, -1.5)}, false);
    return f;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. It holds the functions, not finished figures; a new glyph needs an entry here to be
// found.
const std::vector<Drawing>& GlyphDrawings() {
    static const std::vector<Drawing> all = {
        {"Letter F", LetterF}, {"Letter I", LetterI}, {"Letter K", LetterK}, {"Letter S", LetterS},
        {"Letter Y", LetterY}, {"Digit 1", Digit1},   {"Digit 3", Digit3},   {"Digit 7", Digit7},
        {"Letter A", LetterA}, {"Letter B", LetterB}, {"Letter C", LetterC}, {"Letter D", LetterD},
        {"Letter H", LetterH}, {"Letter M", LetterM}, {"Letter O", LetterO}, {"Letter Q", LetterQ},
        {"Letter V", LetterV}, {"Letter Z", LetterZ}, {"Digit 0", Digit0},   {"Digit 2", Digit2},
        {"Digit 8", Digit8},   {"Digit 9", Digit9},   {"Letter G", LetterG},
    };
    return all;
}

}  // namespace unbroken::leveltool
