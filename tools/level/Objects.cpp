// More drawings: animals, vehicles, buildings and things about the house, each on its own small
// grid like the first ones, and each keeping to at most two points with an odd number of lines.
#include "tools/level/Drawings.h"

namespace unbroken::leveltool {

namespace {

// Draws each object with a function that fills its own Figure from fixed grid coordinates, and
// lists the functions by name in ObjectDrawings. Nothing is shared between them, so one drawing
// can change without touching another. Parts are attached by ending a line on a corner or on the
// side of another part, and the lines meeting at each such place decide whether the drawing can be
// made in one stroke. Extra lines, such as a diagonal or a closing bar, often settle that count.
Figure Cat() {
    Figure f;
    f.Poly({G(-3, -3), G(0, -3), G(3, -3), G(3, 2), G(2, 4.5), G(1, 2), G(-1, 2), G(-2, 4.5),
            G(-3, 2)},
           true);
    f.Poly({G(-1, -0.5), G(1, -0.5), G(0, -1.5)}, true);
    // Hangs the nose from the base: its tip and (0, -3) get three lines each and are the odd
    // points.
    f.Line(G(0, -1.5), G(0, -3));
    return f;
}

Figure Butterfly() {
    Figure f;
    const Vec c = G(0, 0);
    for (double s : {-1.0, 1.0}) {
        f.Poly({c, G(2.2 * s, 3.4), G(5 * s, 2)}, true);
        f.Poly({c, G(4 * s, -2), G(2.2 * s, -3.4)}, true);
    }
    // The body passes through c, adding two lines to the eight from the wings, so c stays even.
    // The odd points are the tail at (0, -4) and the neck at (0, 3).
    f.Poly({G(0, -4), c, G(0, 3)}, false);
    // The centre is one radius above the neck, 3.8 - 0.8 = 3, and the start angle of 270 puts a
    // point of the circle exactly there.
    f.Circle(G(0, 3.8), 0.8 * U, 4, 270);
    return f;
}

Figure Rabbit() {
    Figure f;
    const Vec c = G(0, -2);
    // Eight points from 90 fall every 45 degrees, so the ears can attach at 135, 90 and 45. The
    // top one takes a line from both ears and stays even; the outer two become odd.
    f.Circle(c, 3 * U, 8, 90);
    f.Line(c + Polar(3 * U, 135), G(-3.2, 5));
    f.ArcThrough(G(-3.2, 5), G(-2.6, 6.2), G(-1.6, 5.5));
    f.Line(G(-1.6, 5.5), c + Polar(3 * U, 90));
    f.Line(c + Polar(3 * U, 45), G(3.2, 5));
    f.ArcThrough(G(3.2, 5), G(2.6, 6.2), G(1.6, 5.5));
    f.Line(G(1.6, 5.5), c + Polar(3 * U, 90));
    return f;
}

Figure Turtle() {
    Figure f;
    // The ends are 8 apart, so the radius must be at least 4 for a circle to pass through both.
    f.Arc(G(-4, 0), G(4, 0), 4.2 * U);
    f.Poly({G(-4, 0), G(-2.5, 0), G(2.5, 0), G(4, 0)}, false);
    // Each leg hangs by one corner from a point listed in the belly line, which adds two lines
    // there and keeps it even.
    for (double x : {-2.5, 2.5}) f.Poly({G(x, 0), G(x - 0.9, -1.6), G(x + 0.9, -1.6)}, true);
    f.Poly({G(4, 0), G(6, 0.8), G(5.6, 2.2)}, true);
    f.Line(G(-4, 0), G(-5.3, -0.8));
    return f;
}

Figure Truck() {
    Figure f;
    f.Poly({G(-5, -1.5), G(5.5, -1.5), G(5.5, 1), G(4, 2.5), G(1.5, 2.5), G(1.5, -1.5)}, false);
    f.Poly({G(1.5, 2.5), G(1.5, 4), G(-5, 4), G(-5, -1.5)}, false);
    // The comma makes both calls the loop's body. Each wheel is centred on the base line and cuts
    // it one unit to either side, where four lines meet.
    for (double x : {-3.0, 3.5}) f.Circle(G(x, -1.5), 1 * U, 4, 0), f.Point(G(x, -1.5));
    return f;
}

Figure Plane() {
    Figure f;
    f.Poly({G(-6, 0.6), G(-1, 0.6), G(1, 4.5), G(2.5, 4.5), G(1.5, 0.6), G(5, 0.6), G(6, 0),
            G(5, -0.6), G(1.5, -0.6), G(2.5, -4.5), G(1, -4.5), G(-1, -0.6), G(-6, -0.6)},
           true);
    // The fin is left open because the fuselage edge closes it; its two ends on that edge are the
    // odd points.
    f.Poly({G(-6, 0.6), G(-7, 2.5), G(-5.5, 2.5), G(-4.6, 0.6)}, false);
    return f;
}

Figure Ship() {
    Figure f;
    f.Poly({G(-6, 0), G(-3, 0), G(-3, 2), G(-1.5, 2), G(-1.5, 4), G(0, 4), G(0, 2), G(2, 2),
            G(2, 0), G(6, 0), G(4.5, -2.5), G(-4.5, -2.5)},
           true);
    f.Line(G(-3, 0), G(2, 0));
    return f;
}

Figure Church() {
    Figure f;
    f.Poly({G(-4, -4), G(4, -4), G(4, 1), G(0, 4), G(-4, 1)}, true);
    // Touches the roof at its peak only, giving that point four lines, so the odd points remain
    // the two feet of the door.
    f.Poly({G(0, 4), G(-1, 6), G(1, 6)}, true);
    f.Poly({G(-1, -4), G(-1, -1.5), G(1, -1.5), G(1, -4)}, false);
    return f;
}

Figure Bridge() {
    Figure f;
    f.Poly({G(-6, 2), G(6, 2), G(6, -2), G(3, -2)}, false);
    f.Arc(G(3, -2), G(-3, -2), 3.2 * U);
    f.Poly({G(-3, -2), G(-6, -2), G(-6, 2)}, false);
    // The rail shares both its ends with the deck, making (-6, 2) and (6, 2) the points with three
    // lines.
    f.Poly({G(-6, 2), G(-6, 3), G(6, 3), G(6, 2)}, false);
    return f;
}

Figure Barn() {
    Figure f;
    f.Poly({G(-4, -4), G(4, -4), G(4, 1), G(2.5, 3.5), G(-2.5, 3.5), G(-4, 1)}, true);
    f.Poly({G(-1.8, -4), G(-1.8, 0), G(1.8, 0), G(1.8, -4)}, false);
    // The cross adds one line to each door corner: the lower two, already on the base, go from
    // three to four, and the upper two from two to three.
    f.Line(G(-1.8, 0), G(1.8, -4));
    f.Line(G(1.8, 0), G(-1.8, -4));
    return f;
}

Figure Chair() {
    Figure f;
    f.Point(G(2.5, -2));
    // Midway along the bottom edge, (-2 + 2.5) / 2 = 0.25.
    f.Point(G(0.25, -4));
    f.Poly({G(-2, 5), G(-2, 0), G(2.5, 0), G(2.5, -4), G(-2, -4), G(-2, 0)}, false);
    f.Poly({G(-2, 5), G(-1, 5), G(-1, 0)}, false);
    return f;
}

Figure Table() {
    Figure f;
    f.Point(G(0, -3));
    f.Poly({G(-5, 1), G(5, 1), G(5, 2), G(-5, 2)}, true);
    // The bar at y = -3 joins the legs. With free feet there would be four odd points: two feet
    // and two joints under the top.
    f.Poly({G(-4, 1), G(-4, -3), G(4, -3), G(4, 1)}, false);
    return f;
}

Figure Television() {
    Figure f;
    f.Poly({G(-5, -3), G(5, -3), G(5, 3), G(-5, 3)}, true);
    f.Poly({G(-4, -2), G(2.5, -2), G(2.5, 2), G(-4, 2)}, true);
    f.Line(G(2.5, 0), G(5, 0));
    // Stands on the top edge by one corner, so that point has four lines and the link beside the
    // screen keeps the only odd ones.
    f.Poly({G(0, 3), G(-2, 5.5), G(2, 5.5)}, true);
    return f;
}

Figure Computer() {
    Figure f;
    f.Point(G(0, 5));
    f.Poly({G(-5, -1), G(5, -1), G(5, 5), G(-5, 5)}, true);
    f.Line(G(0, -1), G(0, -3));
    f.Poly({G(-3, -3), G(3, -3), G(3, -4), G(-3, -4)}, true);
    return f;
}

Figure Phone() {
    Figure f;
    f.Point(G(-2.5, 0));
    f.Point(G(0, -5));
    f.Poly({G(-2.5, -5), G(2.5, -5), G(2.5, 5), G(-2.5, 5)}, true);
    f.Poly({G(-1.7, -3.5), G(1.7, -3.5), G(1.7, 3.8), G(-1.7, 3.8)}, true);
    f.Line(G(0, 3.8), G(0, 5));
    return f;
}

Figure Flag() {
    Figure f;
    f.Poly({G(-3, -6), G(-3, 1), G(-3, 5)}, false);
    f.ArcThrough(G(-3, 5), G(0, 5.8), G(3, 5));
    f.ArcThrough(G(3, 5), G(4.5, 4.5), G(5, 3.5));
    f.Poly({G(5, 3.5), G(5, -0.5)}, false);
    // The cloth returns to the pole at (-3, 1), which the pole lists for this purpose. That point
    // and the pole's foot are odd.
    f.ArcThrough(G(5, -0.5), G(1, 0.8), G(-3, 1));
    return f;
}

Figure Candle() {
    Figure f;
    f.Poly({G(-1.5, -5), G(1.5, -5), G(1.5, 1.5), G(-1.5, 1.5)}, true);
    f.Line(G(0, 1.5), G(0, 2.5));
    f.Poly({G(0, 2.5), G(0.9, 3.8), G(0, 5.5), G(-0.9, 3.8)}, true);
    return f;
}

Figure WineGlass() {
    Figure f;
    f.Line(G(-2.5, 5), G(2.5, 5));
    f.ArcThrough(G(-2.5, 5), G(-1.8, 1.5), G(0, 0.5));
    f.ArcThrough(G(0, 0.5), G(1.8, 1.5), G(2.5, 5));
    // The stem gives the bottom of the bowl and the top of the foot their third line.
    f.Line(G(0, 0.5), G(0, -4));
    f.Poly({G(-2.5, -5.5), G(0, -4), G(2.5, -5.5)}, true);
    return f;
}

Figure Gift() {
    Figure f;
    f.Poly({G(-4, -4), G(4, -4), G(4, 2), G(-4, 2)}, true);
    f.Line(G(0, -4), G(0, 2));
    // Both loops of the bow start where the ribbon meets the lid. Seven lines meet there, still
    // odd, and the ribbon's lower end is the other odd point.
    f.Poly({G(0, 2), G(-3.2, 4.2), G(-1.2, 5)}, true);
    f.Poly({G(0, 2), G(3.2, 4.2), G(1.2, 5)}, true);
    return f;
}

Figure Anchor() {
    Figure f;
    f.Circle(G(0, 4.5), 0.9 * U, 4, 270);
    f.Poly({G(0, 3.6), G(0, -1.5), G(0, -4)}, false);
    // Crosses the shaft at (0, -1.5), a point the shaft lists, and its ends are taken up by the
    // curved arms, so neither is left free.
    f.Line(G(-4, -1.5), G(4, -1.5));
    f.ArcThrough(G(-4, -1.5), G(-2.8, -3.5), G(0, -4));
    f.ArcThrough(G(0, -4), G(2.8, -3.5), G(4, -1.5));
    return f;
}

Figure Tree() {
    Figure f;
    f.Circle(G(0, 2), 3.5 * U, 8, 270);
    f.Line(G(0, -1.5), G(0, -5));
    return f;
}

Figure Cactus() {
    Figure f;
    f.Poly({G(-1, -5), G(1, -5), G(1, 3.5), G(-1, 3.5)}, true);
    f.Poly({G(-1, -1.5), G(-3, -1.5), G(-3, 2), G(-2.2, 2), G(-2.2, 0), G(-1, 0)}, false);
    f.Poly({G(1, 0), G(3, 0), G(3, 3), G(2.2, 3), G(2.2, 1), G(1, 1)}, false);
    // Each arm meets the body at two points, which makes four odd ones. This line joins one from
    // each side and leaves (-1, -1.5) and (1, 1).
    f.Line(G(-1, 0), G(1, 0));
    return f;
}

Figure Cloud() {
    Figure f;
    f.Point(G(0, -1.5));
    f.ArcThrough(G(-5, -1), G(-5.2, 1), G(-3, 1.5));
    f.ArcThrough(G(-3, 1.5), G(-1, 4), G(1.5, 2.5));
    f.ArcThrough(G(1.5, 2.5), G(3.8, 2.5), G(4.5, 0.5));
    f.ArcThrough(G(4.5, 0.5), G(5.3, -0.5), G(4.5, -1.5));
    f.Poly({G(4.5, -1.5), G(-4, -1.5)}, false);
    // Brings the outline back to its first point, so every point has two lines.
    f.ArcThrough(G(-4, -1.5), G(-4.8, -1.4), G(-5, -1));
    return f;
}

Figure Sock() {
    Figure f;
    f.Point(G(-2, -0.5));
    f.Point(G(-2, 1));
    f.Point(G(0.5, -3.4));
    // Passed as open, but the first corner is repeated at the end, so the outline still closes.
    f.Poly({G(-2, 5), G(1, 5), G(1, -1), G(3.5, -2.5), G(2.5, -4.5), G(-2, -2), G(-2, 5)}, false);
    f.Line(G(-2, 3.5), G(1, 3.5));
    return f;
}

Figure Hexagram() {
    Figure f;
    std::vector<Vec> up, down;
    for (int i = 0; i < 3; ++i) {
        up.push_back(Polar(5 * U, 90 + 120.0 * i));
        // Half a turn from the other triangle, so the sides cross at six places with four lines
        // each and no point is odd.
        down.push_back(Polar(5 * U, 270 + 120.0 * i));
    }
    f.Poly(up, true);
    f.Poly(down, true);
    return f;
}

Figure Rook() {
    Figure f;
    f.Poly(
        {G(-3, -5),  G(3, -5),   G(3, -4),    G(2, -4),    G(2, 2),      G(3, 2),      G(3, 4.5),
         G(2, 4.5),  G(2, 3.5),  G(0.5, 3.5), G(0.5, 4.5), G(-0.5, 4.5), G(-0.5, 3.5), G(-2, 3.5),
         G(-2, 4.5), G(-3, 4.5), G(-3, 2),    G(-2, 2),    G(-2, -4),    G(-3, -4)},
        true);
    f.Line(G(-2, 2), G(2, 2));
    return f;
}

Figure Cube() {
    Figure f;
    f.Poly({G(-3, -3), G(2, -3), G(2, 2), G(-3, 2)}, true);
    f.Poly({G(-3, 2), G(-1, 4), G(4, 4), G(2, 2)}, false);
    f.Poly({G(4, 4), G(4, -1), G(2, -3)}, false);
    // Without this diagonal four corners would have three lines. It evens out its own two ends and
    // leaves (2, 2) and (4, 4).
    f.Line(G(2, -3), G(-3, 2));
    return f;
}

Figure Dice() {
    Figure f;
    f.Poly({G(-3, -3), G(2, -3), G(2, 2), G(-3, 2)}, true);
    f.Poly({G(-3, 2), G(-1, 4), G(4, 4), G(2, 2)}, false);
    f.Poly({G(4, 4), G(4, -1), G(2, -3)}, false);
    // Compared with one diagonal alone, this second one evens out (2, 2) and makes (-3, -3) odd
    // instead.
    f.Line(G(-3, -3), G(2, 2));
    f.Line(G(2, -3), G(-3, 2));
    return f;
}

Figure Heartbeat() {
    Figure f;
    f.Poly({G(-6, 0), G(-3, 0), G(-2, 2.5), G(-0.5, -3), G(1.5, 4), G(2.5, 0), G(6, 0)}, false);
    return f;
}

Figure OpenEnvelope() {
    Figure f;
    f.Poly({G(-5, -3), G(5, -3), G(5, 3), G(-5, 3)}, true);
    f.Line(G(-5, -3), G(5, 3));
    f.Line(G(5, -3), G(-5, 3));
    // The flap gives the upper corners a fourth line; the lower two keep three, from two sides and
    // a diagonal.
    f.Poly({G(-5, 3), G(0, 6.5), G(5, 3)}, false);
    return f;
}

Figure Ring() {
    Figure f;
    f.Circle(G(0, -1.5), 3.5 * U, 4, 90);
    f.Poly({G(0, 2), G(-2, 3.5), G(0, 5.5), G(2, 3.5)}, true);
    f.Line(G(-2, 3.5), G(2, 3.5));
    return f;
}

Figure Globe() {
    Figure f;
    f.Circle(G(0, 0), 4 * U, 4, 0);
    // The inner points at -1.8 and 1.8 are where the curves below cross the equator. Its ends on
    // the circle are the two odd points.
    f.Poly({G(-4, 0), G(-1.8, 0), G(1.8, 0), G(4, 0)}, false);
    for (double s : {-1.0, 1.0}) {
        f.ArcThrough(G(0, 4), G(1.4 * s, 2.2), G(1.8 * s, 0));
        f.ArcThrough(G(1.8 * s, 0), G(1.4 * s, -2.2), G(0, -4));
    }
    return f;
}

Figure Pinwheel() {
    Figure f;
    const Vec c = G(0, 0);
    for (int i = 0; i < 4; ++i) {
        const double a = 90.0 * i;
        // Each blade spans 50 of its 90 degrees, leaving a gap of 40 before the next.
        f.Poly({c, Polar(4.5 * U, a), Polar(3 * U, a + 50)}, true);
    }
    f.Line(c, G(0, -6));
    return f;
}

Figure Infinity() {
    Figure f;
    // The sign mirrors one lobe into the other. Both begin and end at (0, 0), which so gets four
    // lines.
    for (double s : {-1.0, 1.0}) {
        f.ArcThrough(G(0, 0), G(1.2 * s, 1.6), G(3 * s, 2));
        f.ArcThrough(G(3 * s, 2), G(5 * s, 1.2), G(5.5 * s, 0));
        f.ArcThrough(G(5.5 * s, 0), G(5 * s, -1.2), G(3 * s, -2));
        f.ArcThrough(G(3 * s, -2), G(1.2 * s, -1.6), G(0, 0));
    }
    return f;
}

Figure Pentacle() {
    Figure f;
    std::vector<Vec> p;
    for (int i = 0; i < 5; ++i) p.push_back(Polar(5 * U, 90 + 72.0 * i));
    f.Poly(p, true);
    // Joins every corner to the next but one; the remainder wraps the last two, 3 to 0 and 4 to 1.
    // With the pentagon's sides each corner has four lines.
    for (int i = 0; i < 5; ++i) f.Line(p[i], p[(i + 2) % 5]);
    return f;
}

}  // namespace

// Built once, on the first call, and returned by reference for the rest of the run. The text is
// the drawing's name and need not match the function's, as with "Wine glass" and WineGlass.
const std::vector<Drawing>& ObjectDrawings() {
    static const std::vector<Drawing> all = {
        {"Cat", Cat},
        {"Butterfly", Butterfly},
        {"Rabbit", Rabbit},
        {"Turtle", Turtle},
        {"Truck", Truck},
        {"Plane", Plane},
        {"Ship", Ship},
        {"Church", Church},
        {"Bridge", Bridge},
        {"Barn", Barn},
        {"Chair", Chair},
        {"Table", Table},
        {"Television", Television},
        {"Computer", Computer},
        {"Phone", Phone},
        {"Flag", Flag},
        {"Candle", Candle},
        {"Wine glass", WineGlass},
        {"Gift", Gift},
        {"Anchor", Anchor},
        {"Tree", Tree},
        {"Cactus", Cactus},
        {"Cloud", Cloud},
        {"Sock", Sock},
        {"Hexagram", Hexagram},
        {"Rook", Rook},
        {"Cube", Cube},
        {"Dice", Dice},
        {"Heartbeat", Heartbeat},
        {"Open envelope", OpenEnvelope},
        {"Ring", Ring},
        {"Globe", Globe},
        {"Pinwheel", Pinwheel},
        {"Infinity", Infinity},
        {"Pentacle", Pentacle},
    };
    return all;
}

}  // namespace unbroken::leveltool
