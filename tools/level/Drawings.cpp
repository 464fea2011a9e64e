// The drawings, each on its own small grid; the figure is fitted to the play area afterwards.
// Every one keeps to at most two points with an odd number of lines.
#include "tools/level/Drawings.h"

namespace unbroken::leveltool {

namespace {

// Composes the first drawings and joins them with the object, glyph, animal and thing lists into
// the one table that Drawings returns. A draw function adds circles, arcs and polylines to an
// empty Figure; parts connect by sharing coordinates or by ending on another part's line. A lone
// Point on a line adds a stop there without changing the picture. When changing a figure, count
// the lines at its points again: one inner line between two even points, as in Arrow, uses up the
// two odd points allowed.
Figure Car() {
    Figure f;
    // The comma keeps both calls inside the loop. The wheel's points at 0 and 180 degrees lie on
    // the floor line, which passes through the hub as well; the crossings have four lines and the
    // hub two, so the wheels add no odd point.
    for (double x : {-2.5, 2.5}) f.Circle(G(x, 0), 1.3 * U, 4, 0), f.Point(G(x, 0));
    f.Poly({G(-5, 0), G(5, 0), G(5, 2), G(3, 2), G(1.5, 4), G(-2.5, 4), G(-3.5, 2), G(-5, 2)},
           true);
    return f;
}

Figure Fir() {
    Figure f;
    f.Poly({G(0, 6), G(3, 3), G(1.5, 3), G(4, 0), G(1, 0), G(1, -2), G(-1, -2), G(-1, 0), G(-4, 0),
            G(-1.5, 3), G(-3, 3)},
           true);
    f.Line(G(0, 6), G(0, -2));
    return f;
}

Figure Arrow() {
    Figure f;
    f.Poly({G(5, 0), G(1, 4), G(1, 1.5), G(-5, 1.5), G(-5, -1.5), G(1, -1.5), G(1, -4)}, true);
    f.Line(G(1, 1.5), G(1, -1.5));
    return f;
}

// The handle is nearly a half circle on the body's side, so it never runs close beside the side
// it leaves from: a finger following one must not be taken for one following the other.
Figure Key() {
    Figure f;
    f.Circle(G(-3, 0), 2 * U, 4, 0);
    // The shaft starts at the circle's point at 0 degrees, -3 + 2 = -1, and the bit ends back on
    // the shaft at (3.5, 0). Those two are the odd points.
    f.Poly({G(-1, 0), G(5, 0), G(5, -2), G(3.5, -2), G(3.5, 0)}, false);
    return f;
}

Figure Bell() {
    Figure f;
    f.ArcThrough(G(-2, 2), G(-1.4, 3.5), G(0, 4));
    f.ArcThrough(G(0, 4), G(1.4, 3.5), G(2, 2));
    f.Poly({G(-2, 2), G(-3, -2), G(3, -2), G(2, 2)}, false);
    f.Line(G(0, -2), G(0, -2.8));
    // The top of the clapper is at -3.8 + 1 = -2.8, exactly where the short line from the bell
    // ends.
    f.Circle(G(0, -3.8), 1 * U, 4, 90);
    return f;
}

Figure Rocket() {
    Figure f;
    f.Arc(G(0, 6), G(-1.5, 2), 5 * U, true);
    // Drawn up to the tip while the first arc runs down from it: with the same flag, the reversed
    // direction makes this side the mirror image of the other.
    f.Arc(G(1.5, 2), G(0, 6), 5 * U, true);
    f.Poly({G(-1.5, 2), G(-1.5, -3), G(1.5, -3), G(1.5, 2)}, false);
    f.Poly({G(-1.5, 0), G(-3.5, -3.5), G(-1.5, -3)}, false);
    f.Poly({G(1.5, 0), G(3.5, -3.5), G(1.5, -3)}, false);
    f.Poly({G(-1.5, -3), G(0, -5), G(1.5, -3)}, false);
    return f;
}

Figure Bottle() {
    Figure f;
    f.Poly({G(-0.8, 5), G(0.8, 5), G(0.8, 3), G(2.5, 1), G(2.5, -5), G(-2.5, -5), G(-2.5, 1),
            G(-0.8, 3)},
           true);
    f.Line(G(-2.5, -1), G(2.5, -1));
    return f;
}

Figure Mushroom() {
    Figure f;
    // The radius is half the ten-step chord, so the cap is an exact half circle; a smaller radius
    // could not span the two ends.
    f.Arc(G(-5, 0), G(5, 0), 5 * U);
    f.Line(G(-5, 0), G(5, 0));
    f.Poly({G(-1.5, 0), G(-1.5, -4), G(1.5, -4), G(1.5, 0)}, false);
    return f;
}

Figure Lamp() {
    Figure f;
    f.Poly({G(-2, 5), G(2, 5), G(4, 1), G(-4, 1)}, true);
    f.Line(G(0, 1), G(0, -3));
    f.Poly({G(0, -3), G(2.5, -3), G(3, -5), G(-3, -5), G(-2.5, -3)}, true);
    return f;
}

Figure Sun() {
    Figure f;
    const int n = 8;
    f.Circle(G(0, 0), 3 * U, n, 90);
    // A ray joins two neighbouring circle points through a tip half a step between them: the first
    // goes from 90 over 112.5 to 135 degrees. The last ends at 450, which is 90 again, so the
    // circle's points have four lines each and the stroke can close.
    for (int i = 0; i < n; ++i)
        f.Poly({Polar(3 * U, 90 + 360.0 * i / n), Polar(5.5 * U, 90 + 360.0 * (i + 0.5) / n),
                Polar(3 * U, 90 + 360.0 * (i + 1) / n)},
               false);
    return f;
}

Figure Leaf() {
    Figure f;
    for (double side : {-1.0, 1.0}) {
        f.ArcThrough(G(0, 5), G(2.18 * side, 3.2), G(3 * side, 0.5));
        f.ArcThrough(G(3 * side, 0.5), G(2.18 * side, -2.2), G(0, -4));
    }
    // The stem passes through both tips of the leaf. The top gets three lines and the lower tip
    // four, so a stroke has to run between the top and the stem's loose end.
    f.Poly({G(0, 5), G(0, 0.5), G(0, -4), G(0, -6)}, false);
    return f;
}

Figure Apple() {
    Figure f;
    f.Circle(G(0, 0), 4 * U, 4, 90);
    f.Line(G(0, 4), G(0, 6));
    f.ArcThrough(G(0, 6), G(1.5, 7.4), G(3.5, 7));
    f.Poly({G(3.5, 7), G(1.8, 5.8), G(0, 6)}, false);
    return f;
}

Figure Hourglass() {
    Figure f;
    f.Point(G(0, -5));
    f.Point(G(0, 5));
    f.Poly({G(-3, 5), G(3, 5), G(0.5, 0), G(3, -5), G(-3, -5), G(-0.5, 0)}, true);
    f.Line(G(-0.5, 0), G(0.5, 0));
    return f;
}

Figure IceCream() {
    Figure f;
    // Splits the rim halfway. Without it the rim and the arc above would join the same two points,
    // and a pair of points in the stroke would no longer tell which of the two lines is meant.
    f.Point(G(0, 1));
    f.Poly({G(-3, 1), G(3, 1), G(0, -6)}, true);
    f.Arc(G(-3, 1), G(3, 1), 3 * U);
    return f;
}

Figure Pencil() {
    Figure f;
    f.Point(G(-1, 1.2));
    f.Poly({G(-5, 1.2), G(3, 1.2), G(5.2, 0), G(3, -1.2), G(-5, -1.2)}, true);
    f.Line(G(3, 1.2), G(3, -1.2));
    return f;
}

Figure Castle() {
    Figure f;
    f.Poly(
        {G(-5, -4), G(5, -4), G(5, 3), G(3.5, 3), G(3.5, 2), G(2, 2), G(2, 3), G(0.5, 3), G(0.5, 2),
         G(-0.5, 2), G(-0.5, 3), G(-2, 3), G(-2, 2), G(-3.5, 2), G(-3.5, 3), G(-5, 3)},
        true);
    f.Line(G(-1.5, -4), G(-1.5, -2));
    f.Line(G(1.5, -4), G(1.5, -2));
    f.Arc(G(1.5, -2), G(-1.5, -2), 2 * U);
    return f;
}

Figure ChurchCross() {
    Figure f;
    f.Point(G(0, 5));
    f.Poly({G(-1, 5), G(1, 5), G(1, 2), G(3, 2), G(3, 0), G(1, 0), G(1, -5), G(-1, -5), G(-1, 0),
            G(-3, 0), G(-3, 2), G(-1, 2)},
           true);
    f.Line(G(-1, 2), G(1, 0));
    return f;
}

Figure Balloon() {
    Figure f;
    f.Circle(G(0, 2), 3.5 * U, 4, 270);
    f.Poly({G(0, -1.5), G(0.7, -3), G(-0.7, -4.5), G(0.3, -6)}, false);
    return f;
}

Figure Mountains() {
    Figure f;
    f.Poly({G(-6, -3), G(-2, 3), G(0, 0), G(2, 4), G(6, -3)}, true);
    f.Poly({G(0.8, 1.6), G(2, 1.2), G(3.15, 2)}, false);
    return f;
}

Figure Pentagram() {
    Figure f;
    std::vector<Vec> p;
    // Steps of 144 degrees visit every second corner of a regular pentagon, so the five sides
    // cross one another. The crossings become points with four lines, and no point is odd.
    for (int i = 0; i < 5; ++i) p.push_back(Polar(5 * U, 90 + 144.0 * i));
    f.Poly(p, true);
    return f;
}

Figure Bus() {
    Figure f;
    for (double x : {-3, 3}) f.Circle(G(x, -2), 1.2 * U, 4, 0), f.Point(G(x, -2));
    f.Poly({G(-6, -2), G(6, -2), G(6, 4), G(-6, 4)}, true);
    f.Line(G(-6, 1.5), G(6, 1.5));
    return f;
}

Figure Spiral() {
    Figure f;
    // The chords are twice the radii, 2 for 1 up to 8 for 4, so these are half circles. Their
    // directions alternate under one flag, which puts them on alternate sides of the axis and lets
    // the line wind outwards without meeting itself.
    f.Arc(G(0, 0), G(2, 0), U, true);
    f.Arc(G(2, 0), G(-2, 0), 2 * U, true);
    f.Arc(G(-2, 0), G(4, 0), 3 * U, true);
    f.Arc(G(4, 0), G(-4, 0), 4 * U, true);
    return f;
}

// Letters and digits in one weight, drawn on a 6 x 8 box.
Figure Letter(const std::vector<std::vector<Vec>>& strokes) {
    Figure f;
    // Strokes are left open, so an outline that should close has to repeat its first point at the
    // end, as E, L and T do.
    for (const auto& s : strokes) f.Poly(s, false);
    return f;
}
Figure LetterE() {
    return Letter(
        {{G(3, 4), G(-3, 4), G(-3, -4), G(3, -4), G(3, -2.5), G(-1.5, -2.5), G(-1.5, -0.75),
          G(2, -0.75), G(2, 0.75), G(-1.5, 0.75), G(-1.5, 2.5), G(3, 2.5), G(3, 4)}});
}

Figure LetterL() {
    return Letter({{G(-3, 4), G(-3, -4), G(3, -4), G(3, -2), G(-1, -2), G(-1, 4), G(-3, 4)}});
}

Figure LetterP() {
    Figure f;
    f.Poly({G(-3, -4), G(-3, 0), G(-3, 4), G(0, 4)}, false);
    f.Arc(G(0, 4), G(0, 0), 2 * U);
    f.Line(G(0, 0), G(-3, 0));
    return f;
}

// The leg starts at (-3, 0), which has three lines in P and now gets a fourth; the odd points move
// to the two feet.
Figure LetterR() {
    Figure f = LetterP();
    f.Line(G(-3, 0), G(2, -4));
    return f;
}

Figure LetterT() {
    return Letter({{G(-3.5, 4), G(3.5, 4), G(3.5, 2.5), G(0.8, 2.5), G(0.8, -4), G(-0.8, -4),
                    G(-0.8, 2.5), G(-3.5, 2.5), G(-3.5, 4)}});
}

Figure LetterJ() {
    Figure f;
    f.Poly({G(-1, 4), G(3, 4), G(3, -1)}, false);
    f.Arc(G(3, -1), G(-3, -1), 3 * U);
    return f;
}
Figure Digit4() {
    // The bar ends on the upright at (1.5, -1), which makes the odd points that joint and the
    // upright's foot.
    return Letter({{G(1.5, 5), G(-3.5, -1), G(1.5, -1)}, {G(1.5, 5), G(1.5, -5)}});
}
}  // namespace

const std::vector<Drawing>& Drawings() {
    // Built once, on the first call, and kept for the program's life. The order matters: Compose
    // numbers files by it, and of two drawings with the same form the earlier one keeps it.
    static const std::vector<Drawing> all = [] {
        std::vector<Drawing> first = {
            {"Car", Car},
            {"Fir tree", Fir},
            {"Arrow", Arrow},
            {"Key", Key},
            {"Bell", Bell},
            {"Rocket", Rocket},
            {"Bottle", Bottle},
            {"Mushroom", Mushroom},
            {"Lamp", Lamp},
            {"Sun", Sun},
            {"Leaf", Leaf},
            {"Apple", Apple},
            {"Hourglass", Hourglass},
            {"Ice cream", IceCream},
            {"Pencil", Pencil},
            {"Castle", Castle},
            {"Cross", ChurchCross},
            {"Balloon", Balloon},
            {"Mountains", Mountains},
            {"Pentagram", Pentagram},
            {"Bus", Bus},
            {"Spiral", Spiral},
            {"Letter E", LetterE},
            {"Letter J", LetterJ},
            {"Letter L", LetterL},
            {"Letter P", LetterP},
            {"Letter R", LetterR},
            {"Letter T", LetterT},
            {"Digit 4", Digit4},
        };
        for (const auto* more :
             {&ObjectDrawings(), &GlyphDrawings(), &AnimalDrawings(), &ThingDrawings()})
            first.insert(first.end(), more->begin(), more->end());
        return first;
    }();
    return all;
}

}  // namespace unbroken::leveltool
