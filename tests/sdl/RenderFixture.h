// Renderer tests: an engine scene built by hand, drawn by the real renderer on SDL's offscreen
// driver at phone size, and helpers that read the pixels back in draw-list coordinates.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "platform/sdl/OffscreenCanvas.h"

namespace unbroken::testing {

struct Rgb {
    int r = 0, g = 0, b = 0;
    static Rgb Of(engine::Color c) {
        return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                static_cast<int>(std::lround(c.b * 255))};
    }
    int DistanceTo(Rgb o) const {
        return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)});
    }
};

inline std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// How a frame compares with a reference drawn another way: the pixels that differ, and the
// largest difference in one colour channel.
struct Comparison {
    int differing = 0, worst = 0;
};

inline Comparison Compare(const SDL_Surface* drawn, const SDL_Surface* reference) {
    Comparison result;
    for (int y = 0; y < std::min(drawn->h, reference->h); ++y)
        for (int x = 0; x < std::min(drawn->w, reference->w); ++x) {
            const Uint32 a = static_cast<const Uint32*>(drawn->pixels)[y * (drawn->pitch / 4) + x];
            const Uint32 b =
                static_cast<const Uint32*>(reference->pixels)[y * (reference->pitch / 4) + x];
            int d = 0;
            for (int shift : {0, 8, 16})
                d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                         static_cast<int>((b >> shift) & 0xFF)));
            result.differing += d > 0;
            result.worst = std::max(result.worst, d);
        }
    return result;
}

// One step of a table of changes between frames.
struct FrameChange {
    const char* name;
    std::function<void()> apply;
};

class RenderTest : public ::testing::Test {
  protected:
    static constexpr int Width = 540, Height = 960;
    static constexpr engine::Color Background{0.96f, 0.97f, 0.98f, 1};

    void SetUp() override {
        canvas = std::make_unique<OffscreenCanvas>(Width, Height);
        ASSERT_TRUE(canvas->ok()) << canvas->error();
        engine.camera.SetScreenSize(Width, Height);
    }
    void TearDown() override {
        if (pixels) SDL_FreeSurface(pixels);
    }

    // Runs a frame and draws its list; the pixels are then read with At().
    void Draw() {
        engine.RunFrame(1.0f / 60);
        canvas->Draw(engine.drawList, Background);
        if (pixels) SDL_FreeSurface(pixels);
        pixels = canvas->Capture();
        ASSERT_NE(pixels, nullptr);
    }
    // The pixel at draw-list coordinates (origin lower-left).
    Rgb At(int x, int y) const {
        const int row = Height - 1 - y;
        const auto* p = static_cast<const Uint32*>(pixels->pixels) + row * (pixels->pitch / 4) + x;
        return {static_cast<int>((*p >> 16) & 0xFF), static_cast<int>((*p >> 8) & 0xFF),
                static_cast<int>(*p & 0xFF)};
    }
    Rgb At(engine::Vec2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // How far a pixel is from the background, 0 (background) to 1 (full contrast with black).
    float Ink(int x, int y) const {
        return At(x, y).DistanceTo(Rgb::Of(Background)) / (255.0f * Background.r);
    }
    engine::Vec2 Screen(engine::Vec3 world) const {
        return engine.camera.WorldToScreenPoint(world);
    }

    // Draws a frame on the test's canvas, which has drawn every frame before it, and the same
    // list on a fresh canvas; the number of pixels that differ.
    int DifferingPixels() {
        Draw();
        OffscreenCanvas fresh(Width, Height);
        EXPECT_TRUE(fresh.ok()) << fresh.error();
        fresh.Draw(engine.drawList, Background);
        SDL_Surface* expected = fresh.Capture();
        EXPECT_NE(expected, nullptr);
        if (!expected) return -1;
        int differing = 0;
        for (int y = 0; y < Height; ++y) {
            const auto* a = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
            const auto* b = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(expected->pixels) + y * expected->pitch);
            for (int x = 0; x < Width; ++x) differing += (a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF);
        }
        SDL_FreeSurface(expected);
        return differing;
    }

    // A scene of its own, stretched over a canvas-sized screen, for cases drawn one by one.
    engine::Node& StretchedRoot(engine::Engine& scene) const {
        scene.camera.SetScreenSize(Width, Height);
        auto& root = scene.SceneRoot().AddChild("Canvas");
        root.Stretch();
        return root;
    }
    // Runs a frame of that scene and draws it on the test's canvas; the pixels are then read
    // with At().
    void DrawScene(engine::Engine& scene) {
        scene.RunFrame(1.0f / 60);
        canvas->Draw(scene.drawList, Background);
        if (pixels) SDL_FreeSurface(pixels);
        pixels = canvas->Capture();
        ASSERT_NE(pixels, nullptr);
    }

    engine::Node& Canvas() {
        if (!_canvas) {
            _canvas = &engine.SceneRoot().AddChild("Canvas");
            _canvas->Stretch();
        }
        return *_canvas;
    }

    engine::Engine engine;
    std::unique_ptr<OffscreenCanvas> canvas;
    SDL_Surface* pixels = nullptr;

  private:
    engine::Node* _canvas = nullptr;
};

}  // namespace unbroken::testing
