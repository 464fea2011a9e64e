// One function per family; shapes are named by the choices that made them.
#include "core/figure/Families.h"

#include <cmath>

#include "core/figure/Networks.h"

namespace unbroken::figures {

namespace {

int Pick(Choices& r, int lo, int hi) {
    return r.Pick(lo, hi);
}
bool Coin(Choices& r, double p = 0.5) {
    return r.Coin(p);
}

std::vector<Vec> Ring(int n, double radius, double startDegrees) {
    std::vector<Vec> corners;
    for (int i = 0; i < n; ++i) corners.push_back(Polar(radius, startDegrees + 360.0 * i / n));
    return corners;
}

// A regular polygon with the chords that join every k-th corner.
Figure Polygon(Choices& r) {
    Figure f;
    const int n = Pick(r, 4, 9), k = Pick(r, 2, std::max(2, (n - 1) / 2));
    const auto corners = Ring(n, 300, 90);
    f.Poly(corners, true);
    for (int i = 0; i < n; ++i) f.Line(corners[i], corners[(i + k) % n]);
    f.shape = std::to_string(n) + "/" + std::to_string(k);
    return f;
}

// A star's outline with its valleys joined, and its tips joined by lines or by a circle.
Figure Star(Choices& r) {
    Figure f;
    const int n = Pick(r, 4, 8);
    const double inner = 110 + 20 * Pick(r, 0, 4);
    std::vector<Vec> outline, tips, valleys;
    for (int i = 0; i < 2 * n; ++i) {
        outline.push_back(Polar(i % 2 ? inner : 320, 90 + 180.0 * i / n));
        (i % 2 ? valleys : tips).push_back(outline.back());
    }
    f.Poly(outline, true);
    f.Poly(valleys, true);
    const int outside = Pick(r, 0, 2);
    if (outside == 1) f.Poly(tips, true);
    if (outside == 2) f.Circle({0, 0}, 320, n, 90);
    f.shape = std::to_string(n) + "-" + std::to_string(outside);
    return f;
}

// Polygons inside each other, turned or not, joined at some corners.
Figure Nested(Choices& r) {
    Figure f;
    const int n = Pick(r, 3, 8), rings = Pick(r, 2, 3);
    const bool turn = Coin(r);
    const int every = Pick(r, 1, 2);
    std::vector<std::vector<Vec>> all;
    for (int k = 0; k < rings; ++k) {
        all.push_back(Ring(n, 320 - k * (260.0 / rings), 90 + (turn && k % 2 ? 180.0 / n : 0)));
        f.Poly(all.back(), true);
    }
    for (int k = 0; k + 1 < rings; ++k)
        for (int i = 0; i < n; i += every) {
            f.Line(all[k][i], all[k + 1][i]);
            if (turn) f.Line(all[k][(i + 1) % n], all[k + 1][i]);
        }
    f.shape =
        std::to_string(n) + "x" + std::to_string(rings) + (turn ? "t" : "") + std::to_string(every);
    return f;
}

// A grid of cells with holes placed symmetrically and crosses in some cells.
Figure Lattice(Choices& r) {
    Figure f;
    const int w = Pick(r, 2, 4), h = Pick(r, 2, 4);
    const double cell = 600.0 / std::max(w, h);
    std::vector<std::vector<int>> kind(w, std::vector<int>(h, 0));
    for (int x = 0; x < (w + 1) / 2; ++x)
        for (int y = 0; y < h; ++y) {
            const int k = Coin(r, 0.25) ? 0 : Pick(r, 1, 3);  // 0 hole, 1 box, 2 cross, 3 diagonal
            kind[x][y] = kind[w - 1 - x][y] = k;
        }
    std::string shape = std::to_string(w) + "x" + std::to_string(h) + ":";
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const Vec a{x * cell, y * cell}, b{(x + 1) * cell, y * cell},
                c{(x + 1) * cell, (y + 1) * cell}, d{x * cell, (y + 1) * cell};
            shape += std::to_string(kind[x][y]);
            if (kind[x][y] == 0) continue;
            f.Poly({a, b, c, d}, true);
            if (kind[x][y] == 2) f.Line(a, c), f.Line(b, d);
            if (kind[x][y] == 3) (x < w / 2 ? f.Line(a, c) : f.Line(b, d));
        }
    f.shape = shape;
    return f;
}

// A rim of arcs round a hub, joined by a zigzag of spokes, or a polygon inside the rim.
Figure Wheel(Choices& r) {
    Figure f;
    const int n = Pick(r, 4, 8), inside = Pick(r, 0, 2);
    f.Circle({0, 0}, 320, n, 90);
    const auto rim = Ring(n, 320, 90);
    const double hubRadius = 120 + 20 * Pick(r, 0, 2);
    const auto hub = Ring(n, hubRadius, 90 + 180.0 / n);
    if (inside == 1) {
        f.Poly(rim, true);
        for (int i = 0; i < n && n >= 6; ++i) f.Line(rim[i], rim[(i + 2) % n]);
    } else {
        if (inside == 0) f.Poly(hub, true);
        if (inside == 2) f.Circle({0, 0}, hubRadius, n, 90 + 180.0 / n);
        for (int i = 0; i < n; ++i) f.Line(rim[i], hub[i]), f.Line(rim[(i + 1) % n], hub[i]);
    }
    f.shape =
        std::to_string(n) + "-" + std::to_string(inside) + "-" + std::to_string(int(hubRadius));
    return f;
}

// Round petals on the sides of a polygon, each side halved, with the halves' middles joined
// by lines or by a circle inside.
Figure Flower(Choices& r) {
    Figure f;
    const int n = Pick(r, 4, 8), centre = Pick(r, 0, 2);
    const double size = 190 + 10 * Pick(r, 0, 3);
    const auto corners = Ring(n, size, 90);
    std::vector<Vec> middles;
    for (int i = 0; i < n; ++i) {
        const Vec a = corners[i], b = corners[(i + 1) % n], m = (a + b) * 0.5;
        middles.push_back(m);
        f.Line(a, m), f.Line(m, b);
        f.Arc(b, a, 0.55 * Length(b - a));
    }
    if (centre == 1) f.Poly(middles, true);
    if (centre == 2) f.Circle({0, 0}, Length(middles[0]), n, 90 + 180.0 / n);
    f.shape = std::to_string(n) + "-" + std::to_string(centre) + "-" + std::to_string(int(size));
    return f;
}

// Rows of waves, arcs bulging up and down in turn, joined at both ends.
Figure Waves(Choices& r) {
    Figure f;
    const int rows = Pick(r, 2, 4), humps = Pick(r, 2, 4);
    const bool frame = Coin(r);
    const double width = 640, step = width / humps, gap = 560.0 / rows;
    for (int row = 0; row <= rows; ++row) {
        const double y = row * gap;
        for (int k = 0; k < humps; ++k) {
            const Vec a{k * step, y}, b{(k + 1) * step, y};
            if (row == 0 || row == rows)
                f.Line(a, b);
            else
                f.Arc(b, a, step * 0.75, (k + row) % 2 == 0);
        }
        if (row < rows) {
            f.Line({0, y}, {0, y + gap});
            f.Line({width, y}, {width, y + gap});
            if (frame && humps % 2 == 0) f.Line({width / 2, y}, {width / 2, y + gap});
        }
    }
    f.shape = std::to_string(rows) + "x" + std::to_string(humps) + (frame ? "f" : "");
    return f;
}

// A heart: two round lobes over a point, with a line or a smaller heart inside.
Figure Heart(Choices& r) {
    Figure f;
    const int inside = Pick(r, 0, 3);
    const double dip = 120 + 20 * Pick(r, 0, 3), tip = -280 - 20 * Pick(r, 0, 2);
    const Vec top{0, dip}, left{-300, 170}, right{300, 170}, bottom{0, tip};
    // Less than half circles, so the lobes leave the dip at an angle.
    const double lobe = 0.58 * Length(top - left);
    f.Arc(left, top, lobe);
    f.Arc(top, right, lobe);
    f.Line(left, bottom);
    f.Line(right, bottom);
    if (inside == 0) f.Line(top, bottom);
    if (inside == 1) f.Line(left, right);
    if (inside == 2) {
        const Vec t{0, dip * 0.35}, l{-150, 60}, rr{150, 60}, b{0, tip * 0.5};
        f.Arc(l, t, 0.58 * Length(t - l));
        f.Arc(t, rr, 0.58 * Length(t - l));
        f.Line(l, b), f.Line(rr, b);
        f.Line(top, t);
    }
    if (inside == 3) f.Poly({left, {0, (dip + tip) / 2}, right}, false);
    f.shape = std::to_string(inside) + "-" + std::to_string(int(dip)) + std::to_string(int(tip));
    return f;
}

// Lines on a half lattice drawn again in the mirror: symmetric, not regular.
Figure Mirror(Choices& r) {
    Figure f;
    const int cols = 3, rows = Pick(r, 3, 4);
    const double cell = 200;
    auto at = [&](int x, int y) { return Vec{x * cell, y * cell}; };
    std::string shape;
    for (int y = 0; y < rows; ++y)
        for (int x = -cols / 2; x <= 0; ++x) {
            const int pick = Pick(r, 0, 5);
            shape += std::to_string(pick);
            auto both = [&](Vec a, Vec b) {
                f.Line(a, b);
                f.Line({-a.x, a.y}, {-b.x, b.y});
            };
            if (pick & 1) both(at(x, y), at(x + 1, y));
            if (pick & 2 && y + 1 < rows) both(at(x, y), at(x, y + 1));
            if (pick == 4 && y + 1 < rows) both(at(x, y), at(x + 1, y + 1));
            if (pick == 5 && y + 1 < rows) both(at(x + 1, y), at(x, y + 1));
        }
    f.shape = shape;
    return f;
}

// One small motif turned round the centre again and again.
Figure Rotor(Choices& r) {
    Figure f;
    const int n = Pick(r, 3, 6), motif = Pick(r, 0, 3);
    for (int i = 0; i < n; ++i) {
        const double a = 90 + 360.0 * i / n, half = 180.0 / n;
        const Vec hub = Polar(110, a), tip = Polar(320, a), left = Polar(230, a - half * 0.7),
                  next = Polar(110, a + 2 * half);
        f.Line(hub, next);
        if (motif == 0) f.Poly({hub, left, tip}, false), f.Line(tip, next);
        if (motif == 1) f.Arc(tip, hub, 140, false), f.Arc(next, tip, 200, false);
        if (motif == 2) f.Line(hub, tip), f.Arc(tip, next, 220, true), f.Line({0, 0}, hub);
        if (motif == 3) f.Poly({hub, left, tip, Polar(230, a + half * 0.7)}, true);
    }
    f.shape = std::to_string(n) + "-" + std::to_string(motif);
    return f;
}

// A polygon in its circle, with a star or spokes inside.
Figure Combined(Choices& r) {
    Figure f;
    const int n = Pick(r, 4, 8), inside = Pick(r, 0, 2);
    const auto corners = Ring(n, 320, 90);
    f.Circle({0, 0}, 320, n, 90);
    if (inside == 0) f.Poly(corners, true);
    if (inside <= 1)
        for (int i = 0; i < n; ++i) f.Line(corners[i], corners[(i + 2) % n]);
    if (inside == 2) {
        const auto mid = Ring(n, 160, 90 + 180.0 / n);
        f.Poly(mid, true);
        for (int i = 0; i < n; ++i)
            f.Line(corners[i], mid[i]), f.Line(corners[(i + 1) % n], mid[i]);
    }
    f.shape = std::to_string(n) + "-" + std::to_string(inside);
    return f;
}

}  // namespace

const std::vector<Family>& Families() {
    static const std::vector<Family> all = {
        {"polygon", Polygon},
        {"star", Star},
        {"nested", Nested},
        {"lattice", Lattice},
        {"wheel", Wheel},
        {"flower", Flower},
        {"waves", Waves},
        {"heart", Heart},
        {"mirror", Mirror},
        {"rotor", Rotor},
        {"combined", Combined},
        {"grid", GridNetwork},
        {"triangles", TriangleNetwork},
        {"rings", RingNetwork},
    };
    return all;
}

}  // namespace unbroken::figures
