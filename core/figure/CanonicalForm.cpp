// Line ends ("darts") numbered 2k and 2k+1 for the two ends of line k. A map is read from one
// dart by numbering darts in the order they are first met, going from each dart to the other
// end of its line and to the next end round its point; the code lists those two numbers for
// every dart. Reading it from every dart, with "next" counter-clockwise and then clockwise,
// and keeping the smallest code makes it independent of how the figure was drawn or numbered.
#include "core/figure/CanonicalForm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>

#include "core/BaseLevel.h"
#include "core/GameLine.h"
#include "engine/Node.h"

namespace unbroken::figures {

namespace {

// A map over darts 0..n-1: `other` is the far end of a dart's line, `next` the next dart
// counter-clockwise round its point.
struct Map {
    std::vector<int> other, next, point;
    int points = 0;
};

Map MapOf(const DrawnGraph& graph) {
    Map map;
    const int darts = static_cast<int>(graph.lines.size()) * 2;
    map.other.resize(darts);
    map.next.resize(darts);
    map.point.resize(darts);
    std::map<int, std::vector<std::pair<double, int>>> around;
    for (int k = 0; k < static_cast<int>(graph.lines.size()); ++k) {
        const DrawnGraph::Line& line = graph.lines[k];
        map.other[2 * k] = 2 * k + 1;
        map.other[2 * k + 1] = 2 * k;
        around[line.a].push_back({std::remainder(line.leaveA, 2 * M_PI), 2 * k});
        around[line.b].push_back({std::remainder(line.leaveB, 2 * M_PI), 2 * k + 1});
    }
    for (auto& [point, ends] : around) {
        std::sort(ends.begin(), ends.end());
        for (size_t i = 0; i < ends.size(); ++i) {
            map.next[ends[i].second] = ends[(i + 1) % ends.size()].second;
            map.point[ends[i].second] = map.points;
        }
        ++map.points;
    }
    return map;
}

// The code of the map read from `start`, numbering only the darts it reaches; `reversed`
// turns the other way round every point (the mirror image).
std::vector<int> ReadFrom(const Map& map, const std::vector<int>& previous, int start,
                          bool reversed, std::vector<int>& number) {
    std::vector<int> order{start};
    std::fill(number.begin(), number.end(), -1);
    number[start] = 0;
    std::vector<int> code;
    for (size_t i = 0; i < order.size(); ++i) {
        const int dart = order[i];
        for (int to : {map.other[dart], reversed ? previous[dart] : map.next[dart]}) {
            if (number[to] < 0) {
                number[to] = static_cast<int>(order.size());
                order.push_back(to);
            }
            code.push_back(number[to]);
        }
    }
    return code;
}

std::string Text(const std::vector<int>& code) {
    std::string text;
    for (int n : code) text += std::to_string(n) + ",";
    return text;
}

// The smallest code of each piece of the map, the pieces sorted, so the order the lines were
// listed in never counts.
CanonicalForm FormOf(const Map& map) {
    const int darts = static_cast<int>(map.other.size());
    std::vector<int> previous(darts);
    for (int d = 0; d < darts; ++d) previous[map.next[d]] = d;
    std::vector<int> piece(darts, -1), number(darts);
    std::vector<std::string> pieces;
    for (int d = 0; d < darts; ++d) {
        if (piece[d] >= 0) continue;
        const std::vector<int> reach = ReadFrom(map, previous, d, false, number);
        std::vector<int> members;
        for (int e = 0; e < darts; ++e)
            if (number[e] >= 0) piece[e] = d, members.push_back(e);
        std::vector<int> best = reach;
        for (int start : members)
            for (bool reversed : {false, true}) {
                std::vector<int> code = ReadFrom(map, previous, start, reversed, number);
                if (code < best) best = std::move(code);
            }
        pieces.push_back(std::to_string(members.size() / 2) + ":" + Text(best));
    }
    std::sort(pieces.begin(), pieces.end());
    CanonicalForm form;
    for (const std::string& p : pieces) form.code += (form.code.empty() ? "" : "|") + p;
    return form;
}

}  // namespace

DrawnGraph DrawnGraphOf(const BaseLevel& level) {
    DrawnGraph graph;
    std::map<const engine::Node*, int> index;
    auto figure = [&](engine::Vec3 world) { return level.node().InverseTransformPoint(world); };
    auto pointOf = [&](const engine::Node* node) {
        return index.emplace(node, static_cast<int>(index.size())).first->second;
    };
    for (GameLine* line : level.gameLines()) {
        if (line->fake || !line->pointA || !line->pointB) continue;
        const engine::Vec3 a = figure(line->pointA->position());
        const engine::Vec3 b = figure(line->pointB->position());
        // Far enough along to see which way an arc turns away, near enough to stay by the end.
        const float step = std::min(line->lineLength * 0.2f, 20.0f);
        auto along = [&](float length) {
            return figure(line->node().TransformPoint(line->GetPointPositionByLength(length)));
        };
        const engine::Vec3 nearA = along(step), nearB = along(line->lineLength - step);
        graph.lines.push_back({pointOf(line->pointA.Get()), pointOf(line->pointB.Get()),
                               std::atan2(nearA.y - a.y, nearA.x - a.x),
                               std::atan2(nearB.y - b.y, nearB.x - b.x)});
    }
    return graph;
}

CanonicalForm CanonicalFormOf(const DrawnGraph& graph) {
    return FormOf(MapOf(graph));
}

CanonicalForm CanonicalFormOf(const BaseLevel& level) {
    return CanonicalFormOf(DrawnGraphOf(level));
}

CanonicalForm FamilyFormOf(const DrawnGraph& graph) {
    const Map map = MapOf(graph);
    const int darts = static_cast<int>(map.other.size());
    std::vector<int> degree(map.points, 0);
    for (int d = 0; d < darts; ++d) ++degree[map.point[d]];
    // Each dart at a kept point runs through points of two lines to the dart it arrives by;
    // the smoothed graph's lines are those runs, as pairs of kept points.
    std::vector<std::vector<int>> neighbours(map.points);
    for (int d = 0; d < darts; ++d) {
        if (degree[map.point[d]] == 2) continue;
        int arrive = map.other[d];
        while (degree[map.point[arrive]] == 2) arrive = map.other[map.next[arrive]];
        neighbours[map.point[d]].push_back(map.point[arrive]);
    }
    // A loop of points of two lines only vanishes whole; it counts as a piece of its own.
    std::vector<bool> seen(darts, false);
    int loops = 0;
    for (int d = 0; d < darts; ++d) {
        if (seen[d] || degree[map.point[d]] != 2) continue;
        bool alone = true;
        for (int e = d; !seen[e];) {
            seen[e] = seen[map.next[e]] = true;
            const int arrive = map.other[e];
            if (degree[map.point[arrive]] != 2) {
                alone = false;
                break;
            }
            e = map.next[arrive];
        }
        loops += alone;
    }
    // Colour refinement: a point's colour is its degree, then its colour with the sorted colours
    // of its neighbours, a few rounds over. Equal graphs get equal colours; a rare pair of
    // different graphs with equal colours only makes a family a little wider.
    std::vector<uint64_t> colour(map.points);
    for (int p = 0; p < map.points; ++p) colour[p] = degree[p] == 2 ? 0 : degree[p];
    auto mix = [](uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001b3ull; };
    for (int round = 0; round < 4; ++round) {
        std::vector<uint64_t> next(map.points);
        for (int p = 0; p < map.points; ++p) {
            std::vector<uint64_t> around;
            for (int q : neighbours[p]) around.push_back(colour[q]);
            std::sort(around.begin(), around.end());
            uint64_t h = mix(0xcbf29ce484222325ull, colour[p]);
            for (uint64_t c : around) h = mix(h, c);
            next[p] = h;
        }
        colour = std::move(next);
    }
    std::vector<uint64_t> kept;
    for (int p = 0; p < map.points; ++p)
        if (degree[p] != 2) kept.push_back(colour[p]);
    std::sort(kept.begin(), kept.end());
    CanonicalForm form{"loops " + std::to_string(loops) + ":"};
    for (uint64_t c : kept) form.code += std::to_string(c) + ",";
    return form;
}

CanonicalForm FamilyFormOf(const BaseLevel& level) {
    return FamilyFormOf(DrawnGraphOf(level));
}

}  // namespace unbroken::figures
