// Animals, birds and creatures of the sea, each on its own small grid like the other drawings.
// Lines meet a circle's point across it, never along it, so no two leave a point side by side;
// each figure keeps to at most two points with an odd number of lines.
#include "tools/level/Drawings.h"

namespace unbroken::leveltool {

namespace {

// Composes line figures on a grid of 60-unit steps and hands them out as a table of names and draw
// functions. A draw function starts from an empty Figure, lays down an outline, then adds inner
// lines whose ends fall on it. Where such an end is no corner, as with the Bee's stripes, the
// outline must be split there when the figure is made a graph. The count of lines at a point
// decides whether a figure works: with more than two odd points it cannot be drawn in one stroke.
constexpr double U = 60;  // one grid step

Vec G(double x, double y) {
    return {x * U, y * U};
}

// The circle through a, m and b drawn as two arcs that meet at m, so m is a point of the figure
// where other lines may join.
void ArcsThrough(Figure& f, Vec a, Vec m, Vec b) {
    // The centre is the point equally far from a, m and b, which must not lie on one line, or d is
    // zero. For a (-1, 0), m (0, 1) and b (1, 0), d is 4 and the centre comes out at (0, 0).
    const Vec ab = b - a, am = m - a;
    const double d = 2 * Cross(ab, am);
    const double lab = Dot(ab, ab), lam = Dot(am, am);
    const Vec centre = a + Vec{(am.y * lab - ab.y * lam) / d, (ab.x * lam - am.x * lab) / d};
    auto halfway = [&](Vec p, Vec q) {
        // The chord's middle is pushed out from the centre to the radius. The two points must be
        // less than half a circle apart: opposite points put that middle on the centre itself and
        // leave no direction to push.
        const Vec mid = (p + q) * 0.5 - centre;
        const double r = Length(a - centre);
        // The short way between neighbours on the circle, on the side the figure runs.
        return centre + mid * (r / Length(mid));
    };
    f.ArcThrough(a, halfway(a, m), m);
    f.ArcThrough(m, halfway(m, b), b);
}

// The spout stands on the point where the back's two arcs meet, giving it four lines. The odd
// points are the ends of the line that parts body and tail, with three each.
Figure Whale() {
    Figure f;
    ArcsThrough(f, G(-5, 0), G(-1, 3.5), G(3, 0.5));
    f.Poly({G(3, 0.5), G(5, 2.5), G(5.5, 0.5), G(4.5, -0.8), G(5.5, -2), G(3, -1)}, false);
    f.ArcThrough(G(3, -1), G(-1, -2.5), G(-5, 0));
    f.Line(G(3, 0.5), G(3, -1));
    f.Poly({G(-1, 3.5), G(-2.2, 5.2), G(-1, 5.8), G(0.2, 5.2)}, true);
    return f;
}

Figure Bird() {
    Figure f;
    f.Poly({G(-5, 1), G(-2, 2.5), G(1, 2), G(3, 3.5), G(4.5, 3), G(5.5, 2.2), G(4.2, 1.8),
            G(3.5, 0), G(0, -2), G(-3, -1.2)},
           true);
    f.Poly({G(-2, 2.5), G(0.5, 5.5), G(1, 2)}, false);
    f.Poly({G(0, -2), G(-0.5, -4), G(1.5, -2.2)}, false);
    f.Line(G(1.5, -2.2), G(0, -2));
    return f;
}

Figure Duck() {
    Figure f;
    f.Poly({G(-5, 1), G(-2, 0.5), G(1.5, 0.5), G(1, 2.5), G(1.5, 4), G(3, 4.5), G(4, 3.8),
            G(5.5, 3.3), G(4, 2.8), G(3.5, 2), G(4, 0), G(2.5, -2.5), G(-3, -2.5)},
           true);
    f.Poly({G(-2, 0.5), G(0, -1.2), G(1.5, 0.5)}, false);
    return f;
}

Figure Penguin() {
    Figure f;
    f.Poly({G(0, 5), G(1.8, 3.5), G(2.5, 0), G(3.8, -1.5), G(2.5, -1.5), G(2, -4.5), G(-2, -4.5),
            G(-2.5, -1.5), G(-3.8, -1.5), G(-2.5, 0), G(-1.8, 3.5)},
           true);
    f.Poly({G(-1.8, 3.5), G(0, 2.5), G(1.8, 3.5)}, false);
    f.ArcThrough(G(0, 2.5), G(1.3, -1), G(0, -4.5));
    // The belly's left side is two arcs and its right side one, so (-1.3, -1) is a point with no
    // partner on the right.
    f.ArcThrough(G(0, -4.5), G(-1.0, -2.9), G(-1.3, -1));
    f.ArcThrough(G(-1.3, -1), G(-1.0, 0.9), G(0, 2.5));
    return f;
}

Figure Bear() {
    Figure f;
    const Vec c = G(0, -0.5);
    const double r = 4 * U;
    f.Circle(c, r, 8, 90);
    for (double s : {-1.0, 1.0}) {
        // The circle's eight points stand 45 degrees apart, so the ears at 45 and 135 and the
        // muzzle at 225 and 315 start from existing points. An ear leaves and returns, adding two
        // lines to its point; the muzzle adds one at either end and makes the two odd points.
        const Vec at = c + Polar(r, s < 0 ? 135 : 45);
        const Vec up = at + Vec{0.2 * s * U, 2.0 * U}, out = at + Vec{1.9 * s * U, 0.7 * U};
        f.Line(at, up);
        f.ArcThrough(up, at + Vec{1.6 * s * U, 2.1 * U}, out);
        f.Line(out, at);
    }
    f.Poly({c + Polar(r, 225), G(0, -2.5), c + Polar(r, 315)}, false);
    return f;
}

Figure Mouse() {
    Figure f;
    // (2, 1.125) lies exactly on the slope from (3, 1) to (-1, 1.5), so the ear gets a point to
    // stand on without bending the back.
    f.Poly({G(-4, -2), G(3, -2), G(5.5, -1), G(3, 1), G(2, 1.125), G(-1, 1.5), G(-4, -0.5)}, true);
    f.Poly({G(2, 1.125), G(2.8, 3), G(1, 2.8)}, true);
    f.ArcThrough(G(-4, -2), G(-5.5, -1), G(-6, 1));
    return f;
}

Figure Bee() {
    Figure f;
    f.Poly({G(-4, 0), G(-2, 2), G(2, 2), G(4, 0), G(2, -2), G(-2, -2)}, true);
    f.Line(G(-0.8, 2), G(-0.8, -2));
    f.Line(G(0.8, 2), G(0.8, -2));
    // The wing ends on the tops of both stripes and brings them to four lines; the stripes' lower
    // ends keep three and are the odd points.
    f.Poly({G(-0.8, 2), G(-2.5, 4.5), G(-0.5, 5), G(0.8, 2)}, false);
    return f;
}

Figure Elephant() {
    Figure f;
    f.Poly({G(-5, -3), G(-5, 2), G(-2, 4), G(2, 4), G(4, 2), G(5.5, -1), G(5.5, -3.5), G(4.5, -3.5),
            G(4.5, -1), G(3.5, 0), G(3.5, -3), G(1.8, -3), G(1.8, -1), G(-3.2, -1), G(-3.2, -3)},
           true);
    f.Poly({G(2, 4), G(1, 1), G(3.5, 0)}, false);
    return f;
}

Figure Giraffe() {
    Figure f;
    f.Poly({G(-4, -4), G(-4, 0), G(1, 0), G(2.5, 5), G(4.5, 5), G(4.5, 4), G(3.5, 4), G(2.5, 0),
            G(2.5, -4), G(1.2, -4), G(1.2, -2), G(-2.7, -2), G(-2.7, -4)},
           true);
    f.Line(G(1, 0), G(2.5, 0));
    f.Poly({G(2.5, 5), G(2.0, 6.4), G(3.2, 6.4)}, true);
    return f;
}

Figure Bat() {
    Figure f;
    f.Poly({G(0, 2), G(0.8, 3.2), G(1, 1.5), G(3, 2.5), G(6, 3), G(5, 1), G(4.5, -0.5), G(3, 0),
            G(1.5, -1), G(0, -2.5), G(-1.5, -1), G(-3, 0), G(-4.5, -0.5), G(-5, 1), G(-6, 3),
            G(-3, 2.5), G(-1, 1.5), G(-0.8, 3.2)},
           true);
    f.Line(G(-1, 1.5), G(1, 1.5));
    return f;
}

Figure Dragonfly() {
    Figure f;
    // Starting the circle at 270 degrees puts a point at its bottom, 4 - 0.8 = 3.2, where the body
    // begins.
    f.Circle(G(0, 4), 0.8 * U, 4, 270);
    f.Poly({G(0, 3.2), G(0, 2), G(0, 1), G(0, -5)}, false);
    for (double s : {-1.0, 1.0}) {
        f.Poly({G(0, 2), G(2.5 * s, 3.8), G(5 * s, 3), G(4.5 * s, 1.5)}, true);
        f.Poly({G(0, 1), G(4.5 * s, 0.3), G(4 * s, -1.3), G(1.8 * s, -0.8)}, true);
    }
    return f;
}

Figure Angelfish() {
    Figure f;
    f.Poly({G(-3, 0), G(0, 3.5), G(3, 0), G(0, -3.5)}, true);
    f.Poly({G(-3, 0), G(-5.5, 2), G(-5.5, -2)}, true);
    f.Line(G(0, 3.5), G(0, -3.5));
    return f;
}

}  // namespace

const std::vector<Drawing>& AnimalDrawings() {
    static const std::vector<Drawing> all = {
        {"Whale", Whale},     {"Bird", Bird},           {"Duck", Duck},
        {"Penguin", Penguin}, {"Bear", Bear},           {"Mouse", Mouse},
        {"Bee", Bee},         {"Elephant", Elephant},   {"Giraffe", Giraffe},
        {"Bat", Bat},         {"Dragonfly", Dragonfly}, {"Angelfish", Angelfish},
    };
    return all;
}

}  // namespace unbroken::leveltool
