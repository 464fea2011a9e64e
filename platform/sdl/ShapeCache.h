// Small or see-through rounded shapes that stay where they are from frame to frame (badges,
// tinted buttons: the panels the renderer cannot fill as rectangles), drawn once into a texture and
// then copied: the software rasteriser pays per triangle (each blended triangle goes through a
// scratch surface the size of its bounding box), so a fan of thin slices costs many times its
// pixels, while a copy costs its pixels.
#pragma once

#include <SDL.h>

#include <array>
#include <map>

#include "engine/Color.h"
#include "engine/Math.h"

namespace unbroken {

class ShapeCache {
  public:
    explicit ShapeCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~ShapeCache();
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // The texture of the upright rounded quad (draw-list pixels, lower-left first) and where to
    // copy it, when the same shape in the same colour was drawn at the same place, to the
    // sub-pixel, in an earlier frame; null for a shape seen for the first time, a moving one or
    // a turned one, which the caller draws itself. Making a texture changes the render target
    // for a moment, and with it the clip.
    SDL_Texture* Find(const std::array<engine::Vec2, 4>& corners, float radius, engine::Color color,
                      float screenHeight, long frame, SDL_Rect& dst);
    // Forgets the shapes not drawn in the last `keepFrames` frames.
    void Trim(long frame, long keepFrames);
    int textureCount() const;

  private:
    using Key = std::array<float, 13>;
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Rect dst{};
        long lastUsed = 0;
    };
    bool Make(const std::array<engine::Vec2, 4>& corners, float radius, engine::Color color,
              float screenHeight, Entry& entry);

    SDL_Renderer* _renderer;
    std::map<Key, Entry> _entries;
};

}  // namespace unbroken
