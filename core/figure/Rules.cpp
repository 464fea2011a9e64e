// Each rule in turn, cheapest first; the search for a stroke comes last.
#include "core/figure/Rules.h"

#include <algorithm>
#include <cmath>

#include "core/BaseLevel.h"
#include "core/ControlPoint.h"
#include "core/GameLine.h"
#include "core/figure/Loaded.h"
#include "core/figure/Trace.h"
#include "engine/Node.h"

namespace unbroken::figures {

namespace {

using engine::Vec3;

// One line prepared for the pair tests: its points are close together, and the box lets distant
// pairs be skipped without comparing segments.
struct Drawn {
    std::vector<Vec3> points;  // in figure space
    Vec3 a, b;                 // the ends
    Vec3 lo, hi;               // the box round it
};

// The distance between segments pq and rs: zero when they cross, otherwise the least of the four
// distances from an end to the other segment, since the nearest points of two flat segments that
// do not cross include an end.
double SegmentDistance(Vec3 p, Vec3 q, Vec3 r, Vec3 s) {
    auto pointToSegment = [](Vec3 x, Vec3 a, Vec3 b) {
        const Vec3 d = b - a;
        const float len = d.SqrLength();
        // A segment of no length is treated as the point `a`, which avoids dividing by zero.
        const float t = len > 0 ? std::clamp(Vec3::Dot(x - a, d) / len, 0.0f, 1.0f) : 0.0f;
        return Vec3::Distance(x, a + d * t);
    };
    auto cross = [](Vec3 o, Vec3 a, Vec3 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    const float d1 = cross(r, s, p), d2 = cross(r, s, q), d3 = cross(p, q, r), d4 = cross(p, q, s);
    // Lines in one direction give crossings of rounding noise; only clear ones count.
    constexpr float Clear = 1e-2f;
    // Opposite signs put the ends of one segment on both sides of the other, and both pairs must
    // agree. For (0,0)-(10,0) and (5,-5)-(5,5) the products are both -2500. An end lying exactly
    // on the other segment gives a product of zero and is caught by the distances below.
    if (d1 * d2 < -Clear && d3 * d4 < -Clear) return 0;
    return std::min({pointToSegment(p, r, s), pointToSegment(q, r, s), pointToSegment(r, p, q),
                     pointToSegment(s, p, q)});
}

// Two lines come closer than `gap` away from the ends they share.
bool Touch(const Drawn& x, const Drawn& y, double gap) {
    constexpr double EndReach = 40;
    std::vector<Vec3> shared;
    for (Vec3 e : {x.a, x.b})
        for (Vec3 f : {y.a, y.b})
            if (Vec3::Distance(e, f) < 1) shared.push_back(e);
    auto nearShared = [&](Vec3 p) {
        return std::any_of(shared.begin(), shared.end(),
                           [&](Vec3 s) { return Vec3::Distance(p, s) < EndReach; });
    };
    for (size_t i = 0; i + 1 < x.points.size(); ++i) {
        const Vec3 p = x.points[i], q = x.points[i + 1];
        // One end near a shared point drops the whole segment, so the segments must be short or a
        // real meeting further along would be missed; Densify sees to that.
        if (nearShared(p) || nearShared(q)) continue;
        for (size_t j = 0; j + 1 < y.points.size(); ++j) {
            const Vec3 r = y.points[j], s = y.points[j + 1];
            if (nearShared(r) || nearShared(s)) continue;
            if (SegmentDistance(p, q, r, s) < gap) return true;
        }
    }
    return false;
}

// The line's samples again, at most `step` apart, so the ends' neighbourhoods can be left out.
std::vector<Vec3> Densify(const std::vector<Vec3>& samples, float step) {
    std::vector<Vec3> out;
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        // A stretch of 30 with a step of 12 becomes three parts of 10. At least one part keeps the
        // start of a stretch of no length.
        const int parts = std::max(
            1, static_cast<int>(std::ceil(Vec3::Distance(samples[i], samples[i + 1]) / step)));
        for (int k = 0; k < parts; ++k)
            out.push_back(samples[i] +
                          (samples[i + 1] - samples[i]) * (static_cast<float>(k) / parts));
    }
    // The loop adds only the start of each stretch, so the last sample is added here.
    if (!samples.empty()) out.push_back(samples.back());
    return out;
}

// The margin is at least `gap`, so a pair skipped here could not have failed Touch.
bool Apart(const Drawn& x, const Drawn& y, double gap) {
    const float Margin = static_cast<float>(std::max(20.0, gap));
    return x.lo.x > y.hi.x + Margin || y.lo.x > x.hi.x + Margin || x.lo.y > y.hi.y + Margin ||
           y.lo.y > x.hi.y + Margin;
}

}  // namespace

// Returns at the first broken rule, so later steps may rely on earlier ones. The level's engine
// must be current during the call, as MakePlayable arranges with a Scope.
RuleCheck CheckRules(Loaded& loaded, long budget, double gap) {
    RuleCheck check;
    BaseLevel& level = loaded.level();
    auto refuse = [&](Rule rule, std::string reason) {
        check.broken = rule;
        check.reason = std::move(reason);
        return check;
    };
    if (!level.CheckForDoubles())
        return refuse(Rule::TooClose, "points closer than 50 or a line twice");

    std::vector<Drawn> drawn;
    for (GameLine* line : level.gameLines()) {
        if (line->lineLength < MinLineLength)
            return refuse(Rule::TooShort, "line " + line->node().name + " shorter than 60");
        Drawn d;
        for (const Vec3& s : line->Samples()) {
            // Samples go from the line's own space through the world into the level's, so
            // MaxExtent and the gaps are compared in figure units.
            const Vec3 p = level.node().InverseTransformPoint(line->node().TransformPoint(s));
            if (std::abs(p.x) > MaxExtent || std::abs(p.y) > MaxExtent)
                return refuse(Rule::OutsideArea,
                              "line " + line->node().name + " outside the play area");
            d.points.push_back(p);
        }
        d.a = d.points.front();
        d.b = d.points.back();
        d.points = Densify(d.points, 12);
        d.lo = d.hi = d.a;
        for (const Vec3& p : d.points) {
            d.lo = {std::min(d.lo.x, p.x), std::min(d.lo.y, p.y), 0};
            d.hi = {std::max(d.hi.x, p.x), std::max(d.hi.y, p.y), 0};
        }
        drawn.push_back(std::move(d));
    }
    // Lines leaving a point at a narrow angle are where a finger a little off the line takes
    // the wrong one.
    std::vector<std::pair<Vec3, Vec3>> leaving;  // the point and the way a line leaves it
    // Takes the direction to the first point at least 30 away, so a curve is judged by where it
    // has gone by then and not by its tangent. A line that stays within 30 uses its far end.
    auto away = [](const std::vector<Vec3>& points, bool fromStart) {
        const Vec3 start = fromStart ? points.front() : points.back();
        for (size_t k = 0; k < points.size(); ++k) {
            const Vec3 p = points[fromStart ? k : points.size() - 1 - k];
            if (Vec3::Distance(p, start) >= 30) return (p - start).Normalized();
        }
        return ((fromStart ? points.back() : points.front()) - start).Normalized();
    };
    for (const Drawn& d : drawn) {
        leaving.emplace_back(d.a, away(d.points, true));
        leaving.emplace_back(d.b, away(d.points, false));
    }
    // For unit vectors a larger dot product means a smaller angle: the limit is about 0.883, so 20
    // degrees (0.940) is refused and 45 degrees (0.707) passes.
    const float narrowest = std::cos(MinAngleDegrees * 3.14159265f / 180);
    for (size_t i = 0; i < leaving.size(); ++i)
        for (size_t j = i + 1; j < leaving.size(); ++j)
            if (Vec3::Distance(leaving[i].first, leaving[j].first) < 1 &&
                Vec3::Dot(leaving[i].second, leaving[j].second) > narrowest)
                return refuse(Rule::NarrowAngle, "two lines leave a point at a narrow angle");
    // `drawn` has one entry for each game line in the same order, so an index found here also
    // names the line in the message.
    for (size_t i = 0; i < drawn.size(); ++i)
        for (size_t j = i + 1; j < drawn.size(); ++j)
            if (!Apart(drawn[i], drawn[j], gap) && Touch(drawn[i], drawn[j], gap))
                return refuse(Rule::Crossing, "lines " + level.gameLines()[i]->node().name +
                                                  " and " + level.gameLines()[j]->node().name +
                                                  " meet away from a point");

    Trace trace(level);
    // The walk below starts at anchor 0, so there must be one.
    if (trace.anchors().empty()) return refuse(Rule::NotOnePiece, "no lines");
    std::vector<bool> reached(trace.anchors().size(), false);
    std::vector<int> stack{0};
    reached[0] = true;
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        for (int e : trace.edgesAt(at))
            if (!reached[trace.edge(e).to])
                reached[trace.edge(e).to] = true, stack.push_back(trace.edge(e).to);
    }
    if (std::find(reached.begin(), reached.end(), false) != reached.end())
        return refuse(Rule::NotOnePiece, "not in one piece");
    // Two arcs bulging opposite ways between the same points can pass the crossing test, yet
    // SetSolution identifies a line by its two ends, so such pairs are refused here.
    for (size_t a = 0; a < trace.anchors().size(); ++a) {
        std::vector<int> ends;
        for (int e : trace.edgesAt(static_cast<int>(a))) ends.push_back(trace.edge(e).to);
        std::sort(ends.begin(), ends.end());
        if (std::adjacent_find(ends.begin(), ends.end()) != ends.end())
            return refuse(Rule::TooClose, "two lines join the same two points");
    }
    // A stroke enters and leaves a point by different lines, so only its start and finish can have
    // an odd number of them.
    int odd = 0;
    for (size_t a = 0; a < trace.anchors().size(); ++a)
        odd += trace.Degree(static_cast<int>(a)) % 2;
    if (odd > 2) return refuse(Rule::OddPoints, std::to_string(odd) + " odd points");

    auto path = trace.Solve(budget);
    trace.Reset();
    if (!path) {
        // Set before `refuse` copies the result, or the caller would not see it. It is read after
        // Reset, so Reset must keep the flag.
        check.unsure = trace.exhausted();
        return refuse(Rule::NoStroke, check.unsure ? "no stroke found within the search's budget"
                                                   : "no stroke that never crosses itself");
    }
    // These indexes are read again by SetSolution through a new Trace, so building one over the
    // same level must give the anchors in the same order.
    check.path = *path;
    check.ok = true;
    return check;
}

}  // namespace unbroken::figures
