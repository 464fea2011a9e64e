// A network is nodes and candidate lines; a figure keeps a random share of the lines, then
// fixes the odd points two by two by toggling the lines of a shortest way between them (which
// changes the parity of the two ends only), and is kept when the result is one piece.
#include "core/figure/Networks.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <string>

namespace unbroken::figures {

namespace {

struct Candidate {
    int a = 0, b = 0;
    bool arc = false;
    double radius = 0;
    bool flip = false;
};

struct Network {
    std::vector<Vec> nodes;
    std::vector<Candidate> lines;

    void Add(int a, int b) { lines.push_back({a, b}); }
    void AddArc(int a, int b, double radius, bool flip) {
        lines.push_back({a, b, true, radius, flip});
    }
};

std::vector<int> Degrees(const Network& net, const std::vector<bool>& kept) {
    std::vector<int> degree(net.nodes.size(), 0);
    for (size_t i = 0; i < net.lines.size(); ++i)
        if (kept[i]) ++degree[net.lines[i].a], ++degree[net.lines[i].b];
    return degree;
}

// The lines of a shortest way from `from` to `to` over every candidate line.
std::vector<int> Way(const Network& net, int from, int to) {
    std::vector<std::vector<std::pair<int, int>>> around(net.nodes.size());
    for (size_t i = 0; i < net.lines.size(); ++i) {
        around[net.lines[i].a].push_back({net.lines[i].b, static_cast<int>(i)});
        around[net.lines[i].b].push_back({net.lines[i].a, static_cast<int>(i)});
    }
    std::vector<int> via(net.nodes.size(), -2);
    std::deque<int> queue{from};
    via[from] = -1;
    while (!queue.empty() && via[to] == -2) {
        const int at = queue.front();
        queue.pop_front();
        for (auto [next, line] : around[at])
            if (via[next] == -2) via[next] = line, queue.push_back(next);
    }
    std::vector<int> way;
    for (int at = to; at != from && via[at] >= 0;) {
        const Candidate& line = net.lines[via[at]];
        way.push_back(via[at]);
        at = line.a == at ? line.b : line.a;
    }
    return way;
}

bool OnePiece(const Network& net, const std::vector<bool>& kept) {
    std::vector<int> piece(net.nodes.size());
    for (size_t i = 0; i < piece.size(); ++i) piece[i] = static_cast<int>(i);
    auto find = [&](int x) {
        while (piece[x] != x) x = piece[x] = piece[piece[x]];
        return x;
    };
    for (size_t i = 0; i < net.lines.size(); ++i)
        if (kept[i]) piece[find(net.lines[i].a)] = find(net.lines[i].b);
    const std::vector<int> degree = Degrees(net, kept);
    int root = -1;
    for (size_t i = 0; i < degree.size(); ++i) {
        if (degree[i] == 0) continue;
        if (root < 0) root = find(static_cast<int>(i));
        if (find(static_cast<int>(i)) != root) return false;
    }
    return root >= 0;
}

// A random part of the network keeping about `share` of its lines, or nothing when the tries
// do not give one piece with at most two odd points.
std::optional<std::vector<bool>> Cut(const Network& net, double share, Choices& r) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::vector<bool> kept(net.lines.size());
        for (size_t i = 0; i < kept.size(); ++i) kept[i] = r.Uniform(0, 1) < share;
        for (;;) {
            const std::vector<int> degree = Degrees(net, kept);
            std::vector<int> odd;
            for (size_t i = 0; i < degree.size(); ++i)
                if (degree[i] % 2) odd.push_back(static_cast<int>(i));
            if (odd.size() <= 2) break;
            const int from = odd[r.Pick(0, static_cast<int>(odd.size()) - 1)];
            int to = -1;
            size_t shortest = SIZE_MAX;
            for (int other : odd) {
                if (other == from) continue;
                const size_t length = Way(net, from, other).size();
                if (length < shortest) shortest = length, to = other;
            }
            for (int line : Way(net, from, to)) kept[line] = !kept[line];
        }
        if (OnePiece(net, kept) && std::count(kept.begin(), kept.end(), true) >= 6) return kept;
    }
    return std::nullopt;
}

Figure Draw(const Network& net, const std::vector<bool>& kept) {
    Figure f;
    for (size_t i = 0; i < net.lines.size(); ++i) {
        if (!kept[i]) continue;
        const Candidate& line = net.lines[i];
        if (line.arc)
            f.Arc(net.nodes[line.a], net.nodes[line.b], line.radius, line.flip);
        else
            f.Line(net.nodes[line.a], net.nodes[line.b]);
    }
    return f;
}

// The arc on a side of the figure bulges away from `inside`.
void AddOutwardArc(Network& net, int a, int b, Vec inside) {
    const Vec pa = net.nodes[a], pb = net.nodes[b];
    const Vec along = pb - pa, left{-along.y, along.x};
    const Vec middle = (pa + pb) * 0.5;
    net.AddArc(a, b, 0.8 * Length(along), Dot(left, middle - inside) < 0);
}

std::string Share(double share) {
    return std::to_string(static_cast<int>(std::lround(share * 100)));
}

}  // namespace

// A grid of cells; some cells hold a diagonal, some a cross with a point in its middle, and
// some sides of the grid are arcs.
Figure GridNetwork(Choices& r) {
    const int w = r.Pick(2, 4), h = std::clamp(w + r.Pick(-1, 1), 2, 4);
    const double cell = 160;
    Network net;
    auto node = [&](int x, int y) { return y * (w + 1) + x; };
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x <= w; ++x) net.nodes.push_back({x * cell, y * cell});
    const Vec centre{w * cell / 2, h * cell / 2};
    const double arcs = r.Uniform(0, 0.5), crosses = r.Uniform(0, 0.5),
                 diagonals = r.Uniform(0, 0.6);
    auto side = [&](int a, int b, bool outer) {
        if (outer && r.Uniform(0, 1) < arcs)
            AddOutwardArc(net, a, b, centre);
        else
            net.Add(a, b);
    };
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x < w; ++x) side(node(x, y), node(x + 1, y), y == 0 || y == h);
    for (int x = 0; x <= w; ++x)
        for (int y = 0; y < h; ++y) side(node(x, y), node(x, y + 1), x == 0 || x == w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double roll = r.Uniform(0, 1);
            if (roll < crosses) {
                net.nodes.push_back({(x + 0.5) * cell, (y + 0.5) * cell});
                const int mid = static_cast<int>(net.nodes.size()) - 1;
                for (int corner : {node(x, y), node(x + 1, y), node(x + 1, y + 1), node(x, y + 1)})
                    net.Add(corner, mid);
            } else if (roll < crosses + diagonals) {
                if (r.Pick(0, 1))
                    net.Add(node(x, y), node(x + 1, y + 1));
                else
                    net.Add(node(x + 1, y), node(x, y + 1));
            }
        }
    const double share = r.Uniform(0.7, 0.97);
    const auto kept = Cut(net, share, r);
    if (!kept) return {};
    Figure f = Draw(net, *kept);
    f.shape = std::to_string(w) + "x" + std::to_string(h) + "-" + Share(share);
    return f;
}

// Rows of triangles: a triangle grid in a parallelogram.
Figure TriangleNetwork(Choices& r) {
    // Rows and columns within one of each other, so the figure is no thin strip.
    const int rows = r.Pick(2, 4), cols = std::clamp(rows + r.Pick(-1, 1), 2, 4);
    const double side = 170;
    Network net;
    std::vector<std::vector<int>> at(rows + 1, std::vector<int>(cols + 1, -1));
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= cols; ++x) {
            at[y][x] = static_cast<int>(net.nodes.size());
            net.nodes.push_back({(x + 0.5 * y) * side, y * side * std::sqrt(3.0) / 2});
        }
    Vec centre{0, 0};
    for (const Vec& p : net.nodes) centre = centre + p * (1.0 / net.nodes.size());
    const double arcs = r.Uniform(0, 0.5);
    auto add = [&](int a, int b, bool outer) {
        if (outer && r.Uniform(0, 1) < arcs)
            AddOutwardArc(net, a, b, centre);
        else
            net.Add(a, b);
    };
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= cols; ++x) {
            if (x < cols) add(at[y][x], at[y][x + 1], y == 0 || y == rows);
            if (y < rows) add(at[y][x], at[y + 1][x], x == 0 || x == cols);
            if (y < rows && x < cols) add(at[y][x + 1], at[y + 1][x], false);
        }
    const double share = r.Uniform(0.6, 0.95);
    const auto kept = Cut(net, share, r);
    if (!kept) return {};
    Figure f = Draw(net, *kept);
    f.shape = std::to_string(cols) + "x" + std::to_string(rows) + "-" + Share(share);
    return f;
}

// Rings of arcs round a centre, joined by spokes; the centre may be a point of its own.
Figure RingNetwork(Choices& r) {
    const int rings = r.Pick(2, 3), n = r.Pick(4, 9);
    const bool hub = r.Pick(0, 1);
    const double turn = r.Pick(0, 1) * 180.0 / n;
    Network net;
    std::vector<std::vector<int>> at(rings, std::vector<int>(n));
    for (int k = 0; k < rings; ++k)
        for (int i = 0; i < n; ++i) {
            at[k][i] = static_cast<int>(net.nodes.size());
            net.nodes.push_back(Polar(320.0 * (k + 1 + (hub ? 0 : 0.6)) / (rings + (hub ? 0 : 0.6)),
                                      90 + turn + 360.0 * i / n));
        }
    for (int k = 0; k < rings; ++k) {
        const double radius = Length(net.nodes[at[k][0]]);
        for (int i = 0; i < n; ++i) {
            // Counter-clockwise along the ring, its centre on the left: the arc bulges right.
            net.AddArc(at[k][i], at[k][(i + 1) % n], radius, true);
            if (k + 1 < rings) net.Add(at[k][i], at[k + 1][i]);
        }
    }
    if (hub) {
        net.nodes.push_back({0, 0});
        for (int i = 0; i < n; ++i) net.Add(static_cast<int>(net.nodes.size()) - 1, at[0][i]);
    }
    const double share = r.Uniform(0.6, 0.95);
    const auto kept = Cut(net, share, r);
    if (!kept) return {};
    Figure f = Draw(net, *kept);
    f.shape =
        std::to_string(rings) + "x" + std::to_string(n) + (hub ? "h" : "") + "-" + Share(share);
    return f;
}

}  // namespace unbroken::figures
