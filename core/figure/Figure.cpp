// Drawing primitives, the split into a proper graph, and the level file a figure becomes.
#include "core/figure/Figure.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace unbroken::figures {

Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(Vec a, double k) {
    return {a.x * k, a.y * k};
}
double Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
double Cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}
double Length(Vec a) {
    return std::sqrt(Dot(a, a));
}
Vec Rotate(Vec a, double degrees) {
    const double r = degrees * M_PI / 180, c = std::cos(r), s = std::sin(r);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}
Vec Polar(double radius, double degrees) {
    return Rotate({radius, 0}, degrees);
}

int Figure::Point(Vec p, double merge) {
    for (size_t i = 0; i < points.size(); ++i)
        if (Length(points[i] - p) <= merge) return static_cast<int>(i);
    points.push_back(p);
    return static_cast<int>(points.size()) - 1;
}

void Figure::Line(Vec a, Vec b) {
    const int ia = Point(a), ib = Point(b);
    if (ia == ib) return;
    for (const FigureLine& l : lines)
        if (!l.arc && ((l.a == ia && l.b == ib) || (l.a == ib && l.b == ia))) return;
    lines.push_back({ia, ib});
}

void Figure::Arc(Vec a, Vec b, double radius, bool flip, bool longWay) {
    const int ia = Point(a), ib = Point(b);
    if (ia == ib) return;
    // Exactly half a circle could be drawn either way round; a hair less is not.
    lines.push_back({ia, ib, true, std::max(radius, 0.505 * Length(b - a)), flip, longWay});
}

void Figure::ArcThrough(Vec a, Vec m, Vec b) {
    // The circle through the three points; m's side of the chord says which way it bulges and
    // whether it is the long way round.
    const Vec ab = b - a, am = m - a;
    const double d = 2 * Cross(ab, am);
    if (std::abs(d) < 1e-9) return Line(a, b);
    const double lab = Dot(ab, ab), lam = Dot(am, am);
    const Vec centre = a + Vec{(am.y * lab - ab.y * lam) / d, (ab.x * lam - am.x * lab) / d};
    const double radius = Length(a - centre);
    const bool left = Cross(ab, am) > 0;
    // The centre on the bulge's side of the chord means more than half a circle.
    const bool longWay = (Cross(ab, centre - a) > 0) == left;
    Arc(a, b, radius, longWay ? left : !left, longWay);
}

void Figure::Poly(const std::vector<Vec>& corners, bool closed) {
    for (size_t i = 0; i + 1 < corners.size(); ++i) Line(corners[i], corners[i + 1]);
    if (closed && corners.size() > 2) Line(corners.back(), corners.front());
}

void Figure::Circle(Vec centre, double radius, int parts, double startDegrees) {
    for (int i = 0; i < parts; ++i) {
        const Vec a = centre + Polar(radius, startDegrees + 360.0 * i / parts);
        const Vec b = centre + Polar(radius, startDegrees + 360.0 * (i + 1) / parts);
        // The arc from b to a bulges to the left of a -> b, which is outwards going round
        // anticlockwise.
        Arc(b, a, radius);
    }
}

void Figure::Planarize() {
    constexpr double Eps = 1e-6, Near = 1.0;
    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t i = 0; i < lines.size() && !changed; ++i) {
            if (lines[i].arc) continue;
            const Vec p = points[lines[i].a], r = points[lines[i].b] - p;
            // A point lying inside the line splits it.
            for (size_t k = 0; k < points.size() && !changed; ++k) {
                if (static_cast<int>(k) == lines[i].a || static_cast<int>(k) == lines[i].b)
                    continue;
                const double t = Dot(points[k] - p, r) / Dot(r, r);
                if (t <= Eps || t >= 1 - Eps) continue;
                if (Length(p + r * t - points[k]) > Near) continue;
                const FigureLine old = lines[i];
                lines[i] = {old.a, static_cast<int>(k)};
                lines.push_back({static_cast<int>(k), old.b});
                changed = true;
            }
            for (size_t j = i + 1; j < lines.size() && !changed; ++j) {
                if (lines[j].arc) continue;
                const Vec q = points[lines[j].a], s = points[lines[j].b] - q;
                const double d = Cross(r, s);
                if (std::abs(d) < Eps) continue;
                const double t = Cross(q - p, s) / d, u = Cross(q - p, r) / d;
                if (t <= Eps || t >= 1 - Eps || u <= Eps || u >= 1 - Eps) continue;
                // A new point is split at by the next pass; an old one that close has already
                // been judged not to lie on the lines.
                const size_t before = points.size();
                Point(p + r * t, Near);
                changed = points.size() != before;
            }
        }
    }
    // Splitting can leave the same pair twice (overlapping lines); keep one.
    std::vector<FigureLine> kept;
    for (const FigureLine& l : lines) {
        const bool twice = std::any_of(kept.begin(), kept.end(), [&](const FigureLine& k) {
            return !k.arc && !l.arc && ((k.a == l.a && k.b == l.b) || (k.a == l.b && k.b == l.a));
        });
        if (!twice) kept.push_back(l);
    }
    lines = kept;
    // Points no line reaches (a centre only used to place others) are dropped.
    std::vector<int> renumber(points.size(), -1);
    std::vector<Vec> used;
    for (FigureLine& l : lines)
        for (int* end : {&l.a, &l.b}) {
            if (renumber[*end] < 0) {
                renumber[*end] = static_cast<int>(used.size());
                used.push_back(points[*end]);
            }
            *end = renumber[*end];
        }
    points = used;
}

void Figure::Fit(double half) {
    if (points.empty()) return;
    Vec lo = points[0], hi = points[0];
    auto include = [&](Vec p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    };
    for (const Vec& p : points) include(p);
    // Arcs reach past their ends: the short way to its middle, the long way round its circle.
    for (const FigureLine& l : lines) {
        if (!l.arc) continue;
        const Vec a = points[l.a], b = points[l.b], chord = b - a;
        const double h = Length(chord) / 2;
        if (h <= 0) continue;
        const Vec left = Vec{-chord.y, chord.x} * (1 / (2 * h));
        const Vec bulge = l.flip ? left * -1 : left;
        const Vec centre =
            (a + b) * 0.5 - bulge * std::sqrt(std::max(0.0, l.radius * l.radius - h * h));
        if (l.longWay) {
            for (Vec d : {Vec{1, 0}, Vec{-1, 0}, Vec{0, 1}, Vec{0, -1}})
                include(centre + d * l.radius);
        } else {
            include(centre + bulge * l.radius);
        }
    }
    const Vec centre = (lo + hi) * 0.5;
    const double extent = std::max(hi.x - lo.x, hi.y - lo.y) / 2;
    if (extent <= 0) return;
    const double k = half / extent;
    for (Vec& p : points) p = (p - centre) * k;
    for (FigureLine& l : lines) l.radius *= k;
}

std::vector<int> Figure::Degrees() const {
    std::vector<int> degree(points.size(), 0);
    for (const FigureLine& l : lines) ++degree[l.a], ++degree[l.b];
    return degree;
}

std::string Figure::PointName(int index) const {
    // P0, P1, ... in the order the points were made.
    return "P" + std::to_string(index);
}

nlohmann::ordered_json Figure::ToJson() const {
    nlohmann::ordered_json level;
    level["title"] = title;
    level["points"] = nlohmann::ordered_json::array();
    for (size_t i = 0; i < points.size(); ++i)
        level["points"].push_back({{"name", PointName(static_cast<int>(i))},
                                   {"x", std::lround(points[i].x)},
                                   {"y", std::lround(points[i].y)}});
    std::vector<std::pair<int, int>> order(lines.size(), {-1, -1});
    for (size_t k = 0; k < hintLines.size(); ++k)
        order[hintLines[k]] = {hintOrder[k], hintOrder[k + 1]};
    level["lines"] = nlohmann::ordered_json::array();
    for (size_t i = 0; i < lines.size(); ++i) {
        const FigureLine& l = lines[i];
        nlohmann::ordered_json line;
        line["name"] = "L" + std::to_string(i);
        line["pointA"] = PointName(l.a);
        line["pointB"] = PointName(l.b);
        if (l.arc) {
            line["gameLineType"] = "CirclePart";
            line["radius"] = std::lround(l.radius);
            const double chord = Length(points[l.b] - points[l.a]);
            // Enough segments that the arc reads as a curve at any size.
            const double sweep = 2 * std::asin(std::min(1.0, chord / (2 * l.radius)));
            const double turn = l.longWay ? 2 * M_PI - sweep : sweep;
            line["partCount"] =
                std::clamp(static_cast<int>(std::ceil(turn * l.radius / 25)), 6, 40);
            if (l.flip) line["flip"] = true;
            if (l.longWay) line["force180"] = true;
        }
        if (order[i].first >= 0) {
            line["orderA"] = PointName(order[i].first);
            line["orderB"] = PointName(order[i].second);
        }
        level["lines"].push_back(line);
    }
    if (!hintOrder.empty()) {
        level["hintOrder"] = nlohmann::ordered_json::array();
        for (int p : hintOrder) level["hintOrder"].push_back(PointName(p));
        level["hintOrderLines"] = nlohmann::ordered_json::array();
        for (int l : hintLines) level["hintOrderLines"].push_back("L" + std::to_string(l));
    }
    return level;
}

std::string FormatLevel(const nlohmann::ordered_json& level) {
    std::ostringstream out;
    out << "{\n";
    bool first = true;
    for (const auto& [key, value] : level.items()) {
        out << (first ? "" : ",\n") << "  " << nlohmann::ordered_json(key).dump() << ": ";
        first = false;
        if (value.is_array() && !value.empty() && value.front().is_object()) {
            out << "[\n";
            for (size_t i = 0; i < value.size(); ++i)
                out << "    " << value[i].dump() << (i + 1 < value.size() ? ",\n" : "\n");
            out << "  ]";
        } else {
            out << value.dump();
        }
    }
    out << "\n}\n";
    return out.str();
}

}  // namespace unbroken::figures
