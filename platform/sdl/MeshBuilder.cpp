// Tessellation of the draw list's vector shapes.
#include "platform/sdl/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace unbroken {
namespace {

using engine::Vec2;

constexpr float Feather = 0.5f;  // half the width of the anti-aliased edge, in pixels
constexpr float Pi = 3.14159265f;
constexpr float PieceLength = 32;  // the longest piece of a line's strip, in pixels
constexpr float CutSlant = 0.4f;   // along the strip per unit across, at a cut between pieces

SDL_Color ToSdl(engine::Color c, float alphaScale = 1) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(engine::Clamp01(v) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alphaScale)};
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
Vec2 Perp(Vec2 d) {
    return {-d.y, d.x};
}
Vec2 Polar(float angle, float radius) {
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

// Enough arc steps that the chord strays less than a quarter pixel from the circle.
int ArcSteps(float sweep, float radius) {
    const float step = radius > 0.5f ? 2 * std::acos(std::max(0.0f, 1 - 0.25f / radius)) : Pi / 2;
    return std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / std::max(step, 0.05f))), 1, 256);
}

// Repeated corners (a fully rounded side meets the next arc where it starts) have no edge
// direction, which would throw their feather vertices off; they are dropped.
std::vector<Vec2> Distinct(const std::vector<Vec2>& points) {
    std::vector<Vec2> polygon;
    for (Vec2 p : points)
        if (polygon.empty() || (p - polygon.back()).SqrLength() > 1e-6f) polygon.push_back(p);
    while (polygon.size() > 1 && (polygon.front() - polygon.back()).SqrLength() <= 1e-6f)
        polygon.pop_back();
    return polygon;
}

// Without the points that lie on the straight line through their neighbours (a traced stroke
// has one at every marker of a straight figure line). Each segment reaches a pixel past its
// joints, so two segments in line overlapped there, and their feathered edges, blended twice,
// drew a darker tick at every such point.
std::vector<Vec2> Straightened(std::vector<Vec2> pts) {
    if (pts.size() < 3) return pts;
    constexpr float Tolerance = 0.02f;  // pixels off the line
    std::vector<Vec2> kept{pts.front()};
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        const Vec2 a = kept.back(), p = pts[i], b = pts[i + 1];
        const Vec2 ab = b - a;
        const float length = ab.Length();
        const bool between = Vec2::Dot(p - a, ab) > 0 && Vec2::Dot(b - p, ab) > 0;
        if (!(length > 0 && between && std::abs(Cross(ab, p - a)) / length <= Tolerance))
            kept.push_back(p);
    }
    kept.push_back(pts.back());
    return kept;
}

}  // namespace

int MeshBuilder::Vertex(Vec2 p, SDL_Color color) {
    _vertices.push_back({{p.x, _height - p.y}, color, {0, 0}});
    return static_cast<int>(_vertices.size()) - 1;
}

void MeshBuilder::Append(const MeshBuilder& other) {
    const int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), other._vertices.begin(), other._vertices.end());
    for (int i : other._indices) _indices.push_back(base + i);
}

void MeshBuilder::Triangle(int a, int b, int c) {
    _indices.insert(_indices.end(), {a, b, c});
}

void MeshBuilder::Arc(Vec2 center, float start, float sweep, float inner, float outer,
                      engine::Color color) {
    const SDL_Color solid = ToSdl(color), clear = ToSdl(color, 0);
    const int steps = ArcSteps(sweep, outer);
    const int c = Vertex(center, solid);
    int prevIn = -1, prevOut = -1;
    for (int i = 0; i <= steps; ++i) {
        const float a = start + sweep * i / steps;
        const int in = Vertex(center + Polar(a, inner), solid);
        const int out = Vertex(center + Polar(a, outer), clear);
        if (i > 0) {
            Triangle(c, prevIn, in);
            Triangle(prevIn, prevOut, out);
            Triangle(prevIn, out, in);
        }
        prevIn = in;
        prevOut = out;
    }
}

void MeshBuilder::Segment(Vec2 a, Vec2 b, float inner, float outer, engine::Color color) {
    const SDL_Color solid = ToSdl(color), clear = ToSdl(color, 0);
    const Vec2 n = Perp((b - a).Normalized());
    // A software rasteriser walks each triangle's bounding box, which for a long diagonal is
    // mostly empty: the strip is cut into short pieces that share their vertices, so the same
    // pixels are covered once each at a fraction of the cost.
    const int pieces = std::max(1, static_cast<int>(std::ceil(Vec2::Distance(a, b) / PieceLength)));
    // SDL's software rasteriser leaves the pixel column of an exactly vertical edge shared by
    // two triangles to neither: the cut between two pieces of an upright strip would show as
    // a one-pixel gap in an opaque line and a seam in a translucent one. The cuts inside the
    // strip are therefore slanted, never parallel to an axis; the two ends stay square, under
    // their caps and joins.
    const Vec2 u = (b - a).Normalized();
    // Of the square cut and the two slanted ones, the one furthest from upright.
    float lean = 0;
    for (const float k : {CutSlant, -CutSlant})
        if (std::abs(n.x + k * u.x) / std::sqrt(1 + k * k) >
            std::abs(n.x + lean * u.x) / std::sqrt(1 + lean * lean))
            lean = k;
    auto column = [&](Vec2 p, bool cut) {
        const Vec2 slant = cut ? u * lean : Vec2{};
        return std::array<int, 4>{Vertex(p + n * outer + slant * outer, clear),
                                  Vertex(p + n * inner + slant * inner, solid),
                                  Vertex(p - n * inner - slant * inner, solid),
                                  Vertex(p - n * outer - slant * outer, clear)};
    };
    std::array<int, 4> from = column(a, false);
    for (int i = 1; i <= pieces; ++i) {
        const std::array<int, 4> to =
            i == pieces ? column(b, false)
                        : column(Vec2::Lerp(a, b, static_cast<float>(i) / pieces), true);
        for (int k = 0; k < 3; ++k)
            Triangle(from[k], to[k], to[k + 1]), Triangle(from[k], to[k + 1], from[k + 1]);
        from = to;
    }
}

void MeshBuilder::Polyline(const std::vector<Vec2>& input, float width, engine::Color color,
                           bool closed) {
    std::vector<Vec2> pts;
    pts.reserve(input.size() + 1);
    for (Vec2 p : input)
        if (pts.empty() || (p - pts.back()).SqrLength() > 1e-4f) pts.push_back(p);
    if (closed && pts.size() > 2 && (pts.front() - pts.back()).SqrLength() <= 1e-4f) pts.pop_back();
    if (pts.empty() || width <= 0) return;
    pts = Straightened(std::move(pts));
    // Lines thinner than the feather keep their weight through opacity instead of width.
    if (width < 2 * Feather) {
        color.a *= width / (2 * Feather);
        width = 2 * Feather;
    }
    const float inner = width / 2 - Feather, outer = width / 2 + Feather;
    if (pts.size() == 1) return Disc(pts[0], width / 2, color);

    const size_t n = pts.size();
    const size_t segments = closed ? n : n - 1;
    // Each segment runs a pixel past its ends, under the joins and caps, so the pixel at a
    // joint is inside some triangle rather than only on the edges of several.
    for (size_t i = 0; i < segments; ++i) {
        const Vec2 a = pts[i], b = pts[(i + 1) % n], d = (b - a).Normalized();
        Segment(a - d, b + d, inner, outer, color);
    }

    // Round joins: fill the wedge on the outer side of each turn.
    const size_t firstJoin = closed ? 0 : 1, lastJoin = closed ? n : n - 1;
    for (size_t i = firstJoin; i < lastJoin; ++i) {
        const Vec2 prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
        const Vec2 d0 = (cur - prev).Normalized(), d1 = (next - cur).Normalized();
        const float turn = std::atan2(Cross(d0, d1), Vec2::Dot(d0, d1));
        if (std::abs(turn) < 1e-3f) continue;
        // A left turn opens a gap on the right side, from -n0 round to -n1.
        const Vec2 side = turn > 0 ? -Perp(d0) : Perp(d0);
        // The wedge reaches a little under both segments: edges that only nearly coincide
        // would leave pinholes in the software rasteriser.
        const float overlap = std::min(0.3f, 1.0f / outer) * (turn > 0 ? 1.0f : -1.0f);
        Arc(cur, std::atan2(side.y, side.x) - overlap, turn + 2 * overlap, inner, outer, color);
    }
    if (!closed) {
        const Vec2 d0 = (pts[1] - pts[0]).Normalized(), d1 = (pts[n - 1] - pts[n - 2]).Normalized();
        const Vec2 startSide = Perp(d0), endSide = -Perp(d1);
        Arc(pts[0], std::atan2(startSide.y, startSide.x), Pi, inner, outer, color);
        Arc(pts[n - 1], std::atan2(endSide.y, endSide.x), Pi, inner, outer, color);
    }
}

void MeshBuilder::ConvexFill(const std::vector<Vec2>& points, engine::Color color) {
    const std::vector<Vec2> polygon = Distinct(points);
    const size_t n = polygon.size();
    if (n < 3) return;
    const SDL_Color solid = ToSdl(color), clear = ToSdl(color, 0);
    Vec2 centre;
    for (Vec2 p : polygon) centre += p;
    centre = centre / static_cast<float>(n);
    const int c = Vertex(centre, solid);
    std::vector<int> in(n), out(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 prev = polygon[(i + n - 1) % n], cur = polygon[i], next = polygon[(i + 1) % n];
        // Outward normals of the two edges (counter-clockwise polygon: outward is to the right).
        const Vec2 n0 = -Perp((cur - prev).Normalized()), n1 = -Perp((next - cur).Normalized());
        Vec2 miter = (n0 + n1).Normalized();
        const float cosHalf = std::max(Vec2::Dot(miter, n0), 0.25f);
        miter = miter * (Feather / cosHalf);
        in[i] = Vertex(cur - miter, solid);
        out[i] = Vertex(cur + miter, clear);
    }
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        Triangle(c, in[i], in[j]);
        Triangle(in[i], out[i], out[j]);
        Triangle(in[i], out[j], in[j]);
    }
}

void MeshBuilder::Disc(Vec2 center, float radius, engine::Color color) {
    if (radius <= 0) return;
    const int steps = std::max(ArcSteps(2 * Pi, radius), 8);
    std::vector<Vec2> polygon;
    polygon.reserve(steps);
    for (int i = 0; i < steps; ++i) polygon.push_back(center + Polar(2 * Pi * i / steps, radius));
    ConvexFill(polygon, color);
}

std::vector<Vec2> MeshBuilder::RoundedOutline(const std::array<Vec2, 4>& q, float radius) {
    const float w = Vec2::Distance(q[0], q[1]), h = Vec2::Distance(q[0], q[3]);
    const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    if (r < 0.5f) return {q.begin(), q.end()};
    const Vec2 u = (q[1] - q[0]) / w, v = (q[3] - q[0]) / h;
    const std::array<Vec2, 4> centres{Vec2{w - r, r}, Vec2{w - r, h - r}, Vec2{r, h - r},
                                      Vec2{r, r}};
    const int steps = std::max(ArcSteps(Pi / 2, r), 2);
    std::vector<Vec2> polygon;
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -Pi / 2 + corner * Pi / 2;
        for (int i = 0; i <= steps; ++i) {
            const float a = start + (Pi / 2) * i / steps;
            const Vec2 local = centres[corner] + Polar(a, r);
            polygon.push_back(q[0] + u * local.x + v * local.y);
        }
    }
    return polygon;
}

void MeshBuilder::RoundedQuad(const std::array<Vec2, 4>& q, float radius, engine::Color color) {
    if (Vec2::Distance(q[0], q[1]) <= 0 || Vec2::Distance(q[0], q[3]) <= 0) return;
    ConvexFill(RoundedOutline(q, radius), color);
}

bool MeshBuilder::OpaqueUprightPanel(const std::array<Vec2, 4>& q, float radius,
                                     engine::Color color, std::vector<SDL_Rect>& fills) {
    // The rim: the feather, then a solid band wide enough that the interior rectangles, which
    // reach up to two pixels past the core, never cover the feather.
    constexpr float Core = Feather + 2.5f;
    const float x0 = q[0].x, y0 = q[0].y, x1 = q[1].x, y1 = q[3].y;
    const bool upright = std::abs(q[1].y - y0) < 1e-3f && std::abs(q[3].x - x0) < 1e-3f &&
                         std::abs(q[2].x - x1) < 1e-3f && std::abs(q[2].y - y1) < 1e-3f;
    const float w = x1 - x0, h = y1 - y0;
    if (color.a < 0.999f || !upright || w < 4 * Core || h < 4 * Core) return false;
    const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    const SDL_Color solid = ToSdl(color);

    // The rim: the feather and a solid band inside it, both thin strips around the outline. On
    // a rounded corner every ring of vertices steps along the same angles from the corner's
    // centre, so the band and the corner's fan share their vertices and leave no pinholes.
    const SDL_Color clear = ToSdl(color, 0);
    std::vector<int> out, in, core;
    if (r < 0.5f) {
        for (int i = 0; i < 4; ++i) {
            const Vec2 diagonal = Vec2{i == 0 || i == 3 ? -1.0f : 1.0f, i < 2 ? -1.0f : 1.0f};
            out.push_back(Vertex(q[i] + diagonal * Feather, clear));
            in.push_back(Vertex(q[i] - diagonal * Feather, solid));
            core.push_back(Vertex(q[i] - diagonal * Core, solid));
        }
    } else {
        const std::array<Vec2, 4> centres{Vec2{x1 - r, y0 + r}, Vec2{x1 - r, y1 - r},
                                          Vec2{x0 + r, y1 - r}, Vec2{x0 + r, y0 + r}};
        const int steps = std::max(ArcSteps(Pi / 2, r), 2);
        const float coreRadius = std::max(r - Core, 0.0f);
        for (int corner = 0; corner < 4; ++corner) {
            for (int i = 0; i <= steps; ++i) {
                const Vec2 direction = Polar(-Pi / 2 + corner * Pi / 2 + (Pi / 2) * i / steps, 1);
                const Vec2 at = centres[corner];
                out.push_back(Vertex(at + direction * (r + Feather), clear));
                in.push_back(Vertex(at + direction * (r - Feather), solid));
                core.push_back(Vertex(at + direction * coreRadius, solid));
            }
            // The corner's interior as rows of pixels reaching well into the solid band and
            // clear of the feather: the band's triangles leave pinholes along their shared
            // edges up to about 1.9 pixels inside the outline (a pill's caps showed them as
            // ticks of the background), so the rows reach to 1.75.
            if (coreRadius > 0.5f) CornerRows(centres[corner], corner, r - Feather - 1.25f, fills);
        }
    }
    const size_t n = out.size();
    const size_t perCorner = n / 4;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        // Where a fully rounded side meets the next corner the two ends coincide; a triangle
        // of no area there would still put a pixel down twice, which a translucent panel shows.
        const SDL_FPoint a = _vertices[out[i]].position, b = _vertices[out[j]].position;
        if (std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f) continue;
        if (r >= 0.5f && i % perCorner == perCorner - 1) {
            StraightSide(static_cast<int>(i / perCorner), {x0, y0, x1, y1}, r, color);
            continue;
        }
        Triangle(in[i], out[i], out[j]), Triangle(in[i], out[j], in[j]);
        Triangle(core[i], in[i], in[j]), Triangle(core[i], in[j], core[j]);
    }
    // The core's cross, in SDL's frame.
    const float inset = std::max(r, Core);
    // The rasteriser places triangle corners on whole pixels, so the rectangles reach one
    // pixel past the core on every side: still inside the solid band, they leave no seam where
    // they meet the corners' rows and the rim.
    auto pixels = [&](float left, float bottom, float right, float top) {
        const int px0 = static_cast<int>(std::floor(left)) - 1;
        const int px1 = static_cast<int>(std::ceil(right)) + 1;
        const int py0 = static_cast<int>(std::floor(_height - top)) - 1;
        const int py1 = static_cast<int>(std::ceil(_height - bottom)) + 1;
        if (px1 > px0 && py1 > py0) fills.push_back({px0, py0, px1 - px0, py1 - py0});
    };
    pixels(x0 + inset, y0 + Core, x1 - inset, y1 - Core);
    if (r > Core) {
        pixels(x0 + Core, y0 + r, x0 + r, y1 - r);
        pixels(x1 - r, y0 + r, x1 - Core, y1 - r);
    }
    return true;
}

void MeshBuilder::StraightSide(int corner, std::array<float, 4> box, float radius,
                               engine::Color color) {
    // The side after `corner`, in SDL's frame: where its edge lies across the side, which way
    // the inside is, and the stretch along it between the two corners' arcs.
    const auto [x0, y0, x1, y1] = box;
    const bool horizontal = corner == 1 || corner == 3;
    const float top = _height - y1, bottom = _height - y0;
    float edge = 0, inward = 1, from = 0, to = 0;
    switch (corner) {
        case 0:
            edge = x1, inward = -1, from = top + radius, to = bottom - radius;
            break;
        case 1:
            edge = top, inward = 1, from = x0 + radius, to = x1 - radius;
            break;
        case 2:
            edge = x0, inward = 1, from = top + radius, to = bottom - radius;
            break;
        default:
            edge = bottom, inward = -1, from = x0 + radius, to = x1 - radius;
            break;
    }
    // The rasteriser truncates vertex positions to whole pixels, so a feather from half a pixel
    // outside the edge to half a pixel inside covers exactly one pixel line, at half strength,
    // everywhere on the panel's arcs. The side's line is that same one, at that same strength,
    // so the sides meet the arcs without a step; the solid band runs from the next line in to
    // past the interior's rectangles. Both lie on whole pixels: a band with one fractional end
    // loses a pixel line at its other end.
    const float line = std::floor(edge - Feather);
    // Along the side, from and to the whole pixels where the arcs' truncated ends take over.
    from = std::floor(from), to = std::floor(to);
    const float core = std::floor(edge + inward * (Feather + 2.5f)) + (inward > 0 ? 1 : 0);
    auto band = [&](float across0, float across1, SDL_Color c) {
        auto at = [&](float along, float across) {
            const SDL_FPoint p = horizontal ? SDL_FPoint{along, across} : SDL_FPoint{across, along};
            _vertices.push_back({p, c, {0, 0}});
            return static_cast<int>(_vertices.size()) - 1;
        };
        const int a = at(from, across0), b = at(to, across0), d = at(to, across1),
                  e = at(from, across1);
        Triangle(a, b, d), Triangle(a, d, e);
    };
    band(line, line + 1, ToSdl(color, 0.5f));
    if (inward > 0)
        band(line + 1, core, ToSdl(color));
    else
        band(core, line, ToSdl(color));
}

void MeshBuilder::CornerRows(Vec2 centre, int corner, float radius,
                             std::vector<SDL_Rect>& fills) const {
    // Corner 0 is the lower right, then counter-clockwise; in SDL's frame down is +y.
    const bool right = corner == 0 || corner == 1, lower = corner == 0 || corner == 3;
    const float cx = centre.x, cy = _height - centre.y;
    const int first = static_cast<int>(std::floor(lower ? cy : cy - radius));
    const int last = static_cast<int>(std::ceil(lower ? cy + radius : cy));
    for (int row = first; row < last; ++row) {
        // The pixels of the row whose centres lie in the disc.
        const float dy = row + 0.5f - cy;
        if (std::abs(dy) >= radius) continue;
        const float half = std::sqrt(radius * radius - dy * dy);
        const float from = right ? cx : cx - half, to = right ? cx + half : cx;
        const int start = static_cast<int>(std::ceil(from - 0.5f));
        const int end = static_cast<int>(std::floor(to + 0.5f));
        if (end > start) fills.push_back({start, row, end - start, 1});
    }
}

}  // namespace unbroken
