// Triangle meshes for SDL_RenderGeometry: anti-aliased thick polylines with round joins and caps,
// discs, rounded panels and convex shapes. Edges get a one-pixel feather (opaque inside, clear
// outside) so the triangles look smooth without multisampling. Input points are draw-list pixels
// (origin lower-left); the vertices come out in SDL's top-left frame.
#pragma once

#include <SDL.h>

#include <array>
#include <vector>

#include "engine/Color.h"
#include "engine/Math.h"

namespace unbroken {

class MeshBuilder {
  public:
    explicit MeshBuilder(float screenHeight) : _height(screenHeight) {}

    void Clear() {
        _vertices.clear();
        _indices.clear();
    }
    const std::vector<SDL_Vertex>& vertices() const { return _vertices; }
    const std::vector<int>& indices() const { return _indices; }
    bool empty() const { return _indices.empty(); }
    float height() const { return _height; }
    // Adds another mesh's triangles after this one's.
    void Append(const MeshBuilder& other);

    void Polyline(const std::vector<engine::Vec2>& points, float width, engine::Color color,
                  bool closed);
    void Disc(engine::Vec2 center, float radius, engine::Color color);
    // A quad given by its corners (lower-left first, counter-clockwise) with rounded corners.
    void RoundedQuad(const std::array<engine::Vec2, 4>& corners, float radius, engine::Color color);
    // A convex polygon, counter-clockwise.
    void ConvexFill(const std::vector<engine::Vec2>& polygon, engine::Color color);
    // An opaque, upright rounded panel, for which a software rasteriser's cost of one fan over
    // the whole area is avoidable: only the anti-aliased rim and the corners become triangles,
    // and the rectangles of the interior (in SDL's top-left pixel frame) are left in `fills`
    // for a plain rectangle fill drawn before them. False, with nothing added, for any other
    // panel, which RoundedQuad then draws.
    bool OpaqueUprightPanel(const std::array<engine::Vec2, 4>& corners, float radius,
                            engine::Color color, std::vector<SDL_Rect>& fills);

  private:
    int Vertex(engine::Vec2 p, SDL_Color color);
    void Triangle(int a, int b, int c);
    // A pie slice about `center` from angle `start` sweeping `sweep` radians (positive is
    // counter-clockwise), solid to `inner` and fading out to `outer`.
    void Arc(engine::Vec2 center, float start, float sweep, float inner, float outer,
             engine::Color color);
    void Segment(engine::Vec2 a, engine::Vec2 b, float inner, float outer, engine::Color color);
    // The rim of an opaque panel's straight side after `corner` (box: x0, y0, x1, y1 in
    // draw-list pixels): its edge's pixel line as one strip of one strength, then the solid
    // band. A feather strip of two triangles split along its diagonal gave that line's pixels
    // to one triangle on one half and to the other on the other, which drew them differently:
    // a step in the middle of every side.
    void StraightSide(int corner, std::array<float, 4> box, float radius, engine::Color color);
    // A panel corner's quarter disc about `centre` (draw-list pixels) as one rectangle a pixel
    // row, in SDL's frame.
    void CornerRows(engine::Vec2 centre, int corner, float radius,
                    std::vector<SDL_Rect>& fills) const;
    // The outline of a rounded rectangle, counter-clockwise from its lower edge.
    static std::vector<engine::Vec2> RoundedOutline(const std::array<engine::Vec2, 4>& corners,
                                                    float radius);

    float _height;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace unbroken
