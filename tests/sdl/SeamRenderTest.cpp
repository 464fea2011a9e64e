// Seams the software rasteriser used to leave: a one-pixel gap wherever a long strip was cut
// into pieces along an upright edge, a darker tick on the edges at every point of a stroke that
// runs on in a straight line, and pinholes of the background in a pill's round caps, between the
// rim's band and the rows of its inside. The pixels are read where those seams were.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "sdl/RenderFixture.h"

namespace unbroken::testing {
namespace {

using engine::Vec2;

constexpr engine::Color Grey{0.5f, 0.55f, 0.6f, 1};
constexpr engine::Color Navy{0.09f, 0.15f, 0.5f, 1};

class LineSeams : public RenderTest {
  protected:
    engine::Polyline& AddLine(engine::Node& root, std::vector<Vec2> points, engine::Color color) {
        auto& line = root.AddChild("Line").AddComponent<engine::Polyline>();
        line.points = std::move(points);
        line.color = color;
        line.thickness = 22;
        return line;
    }
    Vec2 ScreenOf(engine::Engine& scene, Vec2 world) const {
        return scene.camera.WorldToScreenPoint({world.x, world.y, 0});
    }
};

// The solid middle of a line at every angle a figure's lines take: the pixels three either
// side of its centre, all along it, have its colour.
TEST_F(LineSeams, ALongLineIsSolidAllAlongItAtEveryAngle) {
    for (const float degrees : {0.0f, 16.7f, 45.0f, 90.0f, 163.3f, 180.0f, 270.0f, 3.0f}) {
        SCOPED_TRACE("at " + std::to_string(degrees) + " degrees");
        engine::Engine scene;
        auto& root = StretchedRoot(scene);
        const float a = degrees * 3.14159265f / 180;
        const Vec2 d{std::cos(a), std::sin(a)}, offset{3.3f, 1.7f};
        AddLine(root, {d * -380.0f + offset, d * 380.0f + offset}, Grey);
        DrawScene(scene);
        const Vec2 from = ScreenOf(scene, d * -380.0f + offset),
                   to = ScreenOf(scene, d * 380.0f + offset);
        const float length = Vec2::Distance(from, to);
        const Vec2 u = (to - from) / length, n{-u.y, u.x};
        int gaps = 0;
        for (float t = 12; t < length - 12; t += 0.5f)
            for (float s = -3; s <= 3; s += 1)
                gaps += At(from + u * t + n * s).DistanceTo(Rgb::Of(Grey)) > 3;
        EXPECT_EQ(gaps, 0);
    }
}

// A stroke through points every 40 pixels along a straight line, as a traced stroke carries one
// at every marker: its edge rows look the same all along it.
TEST_F(LineSeams, AStrokeThroughPointsInLineHasEvenEdges) {
    engine::Engine scene;
    auto& root = StretchedRoot(scene);
    std::vector<Vec2> points;
    for (float x = -400; x <= 400; x += 80) points.push_back({x, 30.4f});
    AddLine(root, points, Navy);
    DrawScene(scene);
    const Vec2 left = ScreenOf(scene, {-340, 30.4f}), right = ScreenOf(scene, {340, 30.4f});
    const int y0 = static_cast<int>(left.y);
    int edgeRows = 0;
    for (int y = y0 - 12; y <= y0 + 12; ++y) {
        const Rgb first = At(static_cast<int>(left.x), y);
        // Rows of the feather: neither the background nor the stroke's own colour.
        if (first.DistanceTo(Rgb::Of(Background)) < 8 || first.DistanceTo(Rgb::Of(Navy)) < 8)
            continue;
        ++edgeRows;
        int worst = 0, at = 0;
        for (int x = static_cast<int>(left.x); x <= static_cast<int>(right.x); ++x)
            if (const int d = At(x, y).DistanceTo(first); d > worst) worst = d, at = x;
        EXPECT_LE(worst, 2) << "edge row " << y << " changes at x " << at;
    }
    EXPECT_GT(edgeRows, 0);
}

// Pill buttons of many widths and heights at fractional places: no pixel of the panel stands out
// from both its neighbours in a row or in a column, as a pinhole of the background would.
TEST_F(RenderTest, PillsHaveNoPinholesInTheirCaps) {
    const engine::Color colour{0.36f, 0.42f, 1.0f, 1};
    for (int k = 0; k < 40; ++k) {
        engine::Engine scene;
        auto& panel = StretchedRoot(scene).AddChild("Panel");
        const Vec2 size{300.0f + k * 7.31f, 110.0f + (k % 7) * 3.7f};
        const Vec2 position{(k % 5) * 0.37f - 1, (k % 3) * 0.61f};
        panel.SetSize(size);
        panel.rect().anchoredPosition = position;
        auto& image = panel.AddComponent<engine::Image>();
        image.color = colour;
        image.cornerRadius = size.y / 2;
        ASSERT_NO_FATAL_FAILURE(DrawScene(scene));
        const Vec2 lo =
            scene.camera.WorldToScreenPoint({position.x - size.x / 2, position.y - size.y / 2, 0});
        const Vec2 hi =
            scene.camera.WorldToScreenPoint({position.x + size.x / 2, position.y + size.y / 2, 0});
        auto ink = [&](int x, int y) { return At(x, y).DistanceTo(Rgb::Of(Background)); };
        int spikes = 0;
        for (int y = static_cast<int>(lo.y); y <= static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x) + 1; x < static_cast<int>(hi.x) - 1; ++x) {
                const int here = ink(x, y);
                for (const auto& [a, b] : {std::pair{ink(x - 1, y), ink(x + 1, y)},
                                          std::pair{ink(x, y - 1), ink(x, y + 1)}})
                    if ((here > a + 12 && here > b + 12) || (here + 12 < a && here + 12 < b))
                        if (spikes++ == 0)
                            ADD_FAILURE() << "pill " << k << ": pixel " << x << "," << y
                                          << " stands out: " << At(x, y);
            }
        EXPECT_EQ(spikes, 0) << "pill " << k;
    }
}

}  // namespace
}  // namespace unbroken::testing
