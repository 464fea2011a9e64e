// Helpers of the look tests: a screenshot's pixels read in world units, and GTK_THEME set for
// the game binaries a test starts.
#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/Color.h"
#include "support/ColourVision.h"

namespace unbroken::testing {

// A colour as the 0 to 255 channels a screenshot holds.
inline Srgb Of(engine::Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

// An ARGB copy of a picture, read in world units of the reference canvas (origin at the centre,
// y up), which is what a headless screenshot's pixels are.
class Picture {
  public:
    explicit Picture(SDL_Surface* surface)
        : _surface(surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)
                           : nullptr) {
        if (surface) SDL_FreeSurface(surface);
    }
    ~Picture() {
        if (_surface) SDL_FreeSurface(_surface);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool ok() const { return _surface != nullptr; }

    Srgb AtWorld(double x, double y) const {
        return AtPixel(static_cast<int>(std::lround(_surface->w / 2.0 + x)),
                       static_cast<int>(std::lround(_surface->h / 2.0 - y)));
    }
    Srgb AtPixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch;
        const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>(p & 0xFF)};
    }

  private:
    SDL_Surface* _surface;
};

// Sets GTK_THEME for the child processes, and puts back what was there.
class ScopedGtkTheme {
  public:
    explicit ScopedGtkTheme(const char* value) {
        if (const char* old = std::getenv("GTK_THEME")) _old = old;
        setenv("GTK_THEME", value, 1);
    }
    ~ScopedGtkTheme() {
        if (_old)
            setenv("GTK_THEME", _old->c_str(), 1);
        else
            unsetenv("GTK_THEME");
    }

  private:
    std::optional<std::string> _old;
};

}  // namespace unbroken::testing
