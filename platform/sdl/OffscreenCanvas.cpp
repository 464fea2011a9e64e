// The offscreen canvas.
#include "platform/sdl/OffscreenCanvas.h"

#include <SDL_image.h>

namespace unbroken {

// Renders draw lists in software into a hidden window and reads the pixels back or writes them as
// a PNG. The constructor stops at the first step that fails and leaves a message, and without a
// renderer drawing does nothing and capturing gives null.
OffscreenCanvas::OffscreenCanvas(int width, int height) {
    if (!_libraries.ok()) {
        _error = _libraries.error();
        return;
    }
    _window = SDL_CreateWindow("Unbroken", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (_window) _sdl = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_sdl) {
        _error = std::string("Cannot create the offscreen renderer: ") + SDL_GetError();
        return;
    }
    _renderer = std::make_unique<SdlRenderer>(_sdl);
}

OffscreenCanvas::~OffscreenCanvas() {
    // The renderer's textures belong to the SDL renderer, which frees them itself, so they must go
    // first. The libraries member, declared first, outlives all of this.
    _renderer.reset();
    if (_sdl) SDL_DestroyRenderer(_sdl);
    if (_window) SDL_DestroyWindow(_window);
}

void OffscreenCanvas::Draw(const engine::DrawList& list, engine::Color background) {
    if (_renderer) _renderer->Render(list, background);
}

SDL_Surface* OffscreenCanvas::Capture() const {
    return _renderer ? _renderer->ReadPixels() : nullptr;
}

bool OffscreenCanvas::SavePng(const engine::DrawList& list, engine::Color background,
                              const std::string& file) {
    if (!_renderer) return false;
    Draw(list, background);
    SDL_Surface* pixels = Capture();
    if (!pixels) {
        _error = std::string("Cannot read the rendered pixels: ") + SDL_GetError();
        return false;
    }
    const bool saved = IMG_SavePNG(pixels, file.c_str()) == 0;
    if (!saved) _error = file + ": cannot write the PNG: " + IMG_GetError();
    // Freed on both outcomes, as Capture hands over ownership.
    SDL_FreeSurface(pixels);
    return saved;
}

}  // namespace unbroken
