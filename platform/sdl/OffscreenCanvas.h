// A hidden window on SDL's offscreen driver with the software renderer: draws an engine's draw
// list exactly as the game window would and hands back the pixels. Used for --screenshot, the
// renderer tests and the benchmark.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/DrawList.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlRenderer.h"

namespace unbroken {

class OffscreenCanvas {
  public:
    OffscreenCanvas(int width, int height);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    bool ok() const { return _renderer != nullptr; }
    const std::string& error() const { return _error; }
    SdlRenderer& renderer() { return *_renderer; }

    void Draw(const engine::DrawList& list, engine::Color background);
    // The pixels of the last Draw as an ARGB surface (freed by the caller).
    SDL_Surface* Capture() const;
    // Draws and writes a PNG; false with `error` set when it cannot.
    bool SavePng(const engine::DrawList& list, engine::Color background, const std::string& file);

  private:
    SdlLibraries _libraries{true};
    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdl = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    std::string _error;
};

}  // namespace unbroken
