// One figure is placed with its first farthest point on the x axis; the other is tried with each
// of its farthest points there, plain and mirrored, and must then cover it point for point and
// line middle for line middle.
#include "tools/level/Signature.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/BaseLevel.h"
#include "core/GameLine.h"
#include "engine/Node.h"

namespace unbroken::leveltool {

namespace {

using P = Shape::P;

// `ShapeOf` scales a figure until its points' root mean square distance from the centre is 1, so
// this is 3 percent of that distance.
constexpr double Tolerance = 0.03;  // of the figure's size

// Turns the points about the centre until `reference` lies on the positive x axis, then flips y
// when `mirror` is -1, which leaves the reference where it is. With reference (0,2) that point
// goes to (2,0), and (1,0) goes to (0,-1), or (0,1) mirrored.
std::vector<P> Place(const std::vector<P>& points, P reference, int mirror) {
    const double angle = std::atan2(reference.y, reference.x);
    const double c = std::cos(-angle), s = std::sin(-angle);
    std::vector<P> placed;
    placed.reserve(points.size());
    for (const P& p : points) placed.push_back({p.x * c - p.y * s, mirror * (p.x * s + p.y * c)});
    return placed;
}

bool Near(P a, P b) {
    return std::hypot(a.x - b.x, a.y - b.y) < Tolerance;
}

}  // namespace

// Reduces a level to points and lines free of position and size; turning and mirroring are left to
// `SameShape`. Only points that a line uses are taken, and a level without such lines gives an
// empty shape, which `SameShape` never matches.
Shape ShapeOf(const BaseLevel& level) {
    Shape shape;
    std::map<const engine::Node*, int> index;
    auto figure = [&](engine::Vec3 world) {
        const engine::Vec3 p = level.node().InverseTransformPoint(world);
        return P{p.x, p.y};
    };
    auto pointOf = [&](const engine::Node* node) {
        // The number offered is the index the point will have once pushed; `emplace` ignores it
        // for a node already known, so lines that meet share one point.
        auto [at, added] = index.emplace(node, static_cast<int>(shape.points.size()));
        if (added) shape.points.push_back(figure(node->position()));
        return at->second;
    };
    for (GameLine* line : level.gameLines()) {
        if (!line->pointA || !line->pointB) continue;
        const int a = pointOf(line->pointA.Get()), b = pointOf(line->pointB.Get());
        // The middle is measured along the line, so an arc and a straight line between the same
        // ends differ.
        shape.lines.push_back({a, b,
                               figure(line->node().TransformPoint(
                                   line->GetPointPositionByLength(line->lineLength / 2)))});
    }
    if (shape.points.empty()) return shape;
    P centre{0, 0};
    const double n = static_cast<double>(shape.points.size());
    for (const P& p : shape.points) centre.x += p.x / n, centre.y += p.y / n;
    double size = 0;
    for (const P& p : shape.points)
        size += ((p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y)) / n;
    // Points (0,0) and (200,0) have centre (100,0) and size 100, so they become (-1,0) and (1,0).
    size = std::sqrt(size);
    // If all points coincide the size is zero, and dividing by 1 instead keeps the numbers finite.
    if (size <= 0) size = 1;
    auto unit = [&](P p) { return P{(p.x - centre.x) / size, (p.y - centre.y) / size}; };
    for (P& p : shape.points) p = unit(p);
    for (Shape::L& l : shape.lines) l.middle = unit(l.middle);
    double farthest = 0;
    for (const P& p : shape.points) farthest = std::max(farthest, std::hypot(p.x, p.y));
    for (size_t i = 0; i < shape.points.size(); ++i)
        if (std::hypot(shape.points[i].x, shape.points[i].y) > farthest - Tolerance)
            shape.farthest.push_back(static_cast<int>(i));
    return shape;
}

// Cheap counts first, then one fixed placing of `a` against the possible placings of `b`.
bool SameShape(const Shape& a, const Shape& b) {
    if (a.points.size() != b.points.size() || a.lines.size() != b.lines.size() ||
        a.farthest.empty() || b.farthest.empty())
        return false;
    std::vector<P> middlesA, middlesB;
    for (const auto& l : a.lines) middlesA.push_back(l.middle);
    for (const auto& l : b.lines) middlesB.push_back(l.middle);
    const P refA = a.points[a.farthest.front()];
    const std::vector<P> pointsA = Place(a.points, refA, 1), linesA = Place(middlesA, refA, 1);
    // Any point of b as far out as a's reference may be its image; rounding can put the
    // farthest one of a pair a hair inside.
    const double reach = std::hypot(refA.x, refA.y);
    for (const P& refB : b.points)
        for (int mirror : {1, -1}) {
            if (std::abs(std::hypot(refB.x, refB.y) - reach) > Tolerance) continue;
            const std::vector<P> pointsB = Place(b.points, refB, mirror);
            const std::vector<P> linesB = Place(middlesB, refB, mirror);
            // Maps each point of `a` to its partner in `b`. A point left at -1 ends this attempt,
            // so the line check below never looks up a missing partner.
            std::vector<int> match(pointsA.size(), -1);
            bool all = true;
            for (size_t i = 0; i < pointsA.size() && all; ++i) {
                for (size_t j = 0; j < pointsB.size(); ++j)
                    if (Near(pointsA[i], pointsB[j])) match[i] = static_cast<int>(j);
                all = match[i] >= 0;
            }
            for (size_t k = 0; k < a.lines.size() && all; ++k) {
                const int x = match[a.lines[k].a], y = match[a.lines[k].b];
                bool found = false;
                // A line may be stored from either end, so both orders count, but the middles must
                // agree too, or an arc bulging the other way would pass.
                for (size_t m = 0; m < b.lines.size() && !found; ++m)
                    found = ((b.lines[m].a == x && b.lines[m].b == y) ||
                             (b.lines[m].a == y && b.lines[m].b == x)) &&
                            Near(linesA[k], linesB[m]);
                all = found;
            }
            if (all) return true;
        }
    return false;
}

}  // namespace unbroken::leveltool
