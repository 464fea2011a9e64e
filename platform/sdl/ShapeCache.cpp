// Upright rounded shapes kept as textures.
#include "platform/sdl/ShapeCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/MeshBuilder.h"

namespace unbroken {

using engine::Vec2;

namespace {

bool Upright(const std::array<Vec2, 4>& q) {
    return q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x &&
           q[0].x < q[1].x && q[0].y < q[3].y;
}

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(engine::Clamp01(v) * 255));
}

}  // namespace

ShapeCache::~ShapeCache() {
    for (auto& [key, entry] : _entries)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* ShapeCache::Find(const std::array<Vec2, 4>& corners, float radius, engine::Color color,
                              float screenHeight, long frame, SDL_Rect& dst) {
    // Large panels are mostly interior, which the panel drawing fills as plain rectangles; a
    // texture of theirs would cost its memory for little.
    constexpr float MaxPixels = 256 * 256;
    if (radius <= 0 || !Upright(corners) ||
        (corners[1].x - corners[0].x) * (corners[3].y - corners[0].y) > MaxPixels)
        return nullptr;
    const Key key{corners[0].x, corners[0].y, corners[1].x, corners[1].y, corners[2].x,
                  corners[2].y, corners[3].x, corners[3].y, radius,       color.r,
                  color.g,      color.b,      color.a};
    auto [it, fresh] = _entries.try_emplace(key);
    Entry& entry = it->second;
    const bool seenBefore = !fresh && entry.lastUsed < frame;
    entry.lastUsed = frame;
    if (!entry.texture && (!seenBefore || !Make(corners, radius, color, screenHeight, entry)))
        return nullptr;
    dst = entry.dst;
    return entry.texture;
}

bool ShapeCache::Make(const std::array<Vec2, 4>& corners, float radius, engine::Color color,
                      float screenHeight, Entry& entry) {
    // Whole pixels of margin around the feathered edge.
    const int x = static_cast<int>(std::floor(corners[0].x)) - 4;
    const int y = static_cast<int>(std::floor(screenHeight - corners[3].y)) - 4;
    const int w = static_cast<int>(std::ceil(corners[1].x)) + 4 - x;
    const int h = static_cast<int>(std::ceil(screenHeight - corners[0].y)) + 4 - y;
    if (w <= 0 || h <= 0) return false;
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!texture) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    if (SDL_SetRenderTarget(_renderer, texture) != 0) {
        SDL_DestroyTexture(texture);
        return false;
    }
    // Cleared to the shape's own colour at no opacity: blending the feathered triangles over it
    // leaves that colour and gathers their coverage in alpha, so the copy blends exactly as the
    // triangles would have on the screen.
    SDL_SetRenderDrawColor(_renderer, Byte(color.r), Byte(color.g), Byte(color.b), 0);
    SDL_RenderClear(_renderer);
    // The triangles the screen would get, moved by whole pixels (which changes no float's
    // fraction, so every pixel is covered as it would have been there).
    MeshBuilder mesh(screenHeight);
    mesh.RoundedQuad(corners, radius, color);
    std::vector<SDL_Vertex> vertices = mesh.vertices();
    for (SDL_Vertex& v : vertices) {
        v.position.x -= static_cast<float>(x);
        v.position.y -= static_cast<float>(y);
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       mesh.indices().data(), static_cast<int>(mesh.indices().size()));
    SDL_SetRenderTarget(_renderer, previous);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    entry.texture = texture;
    entry.dst = {x, y, w, h};
    return true;
}

void ShapeCache::Trim(long frame, long keepFrames) {
    std::erase_if(_entries, [&](auto& item) {
        if (frame - item.second.lastUsed <= keepFrames) return false;
        if (item.second.texture) SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

int ShapeCache::textureCount() const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [](const auto& item) { return item.second.texture; }));
}

}  // namespace unbroken
