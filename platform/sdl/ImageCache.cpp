// Picture loading and the texture cache.
#include "platform/sdl/ImageCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace unbroken {
namespace {

bool IsSvg(const std::string& file) {
    return file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
}

// SVG raster sizes go up in steps of 32 pixels of the larger side.
int SvgStep(float width, float height) {
    const float side = std::max({width, height, 1.0f});
    return std::clamp(static_cast<int>(std::ceil(side / 32)) * 32, 32, 4096);
}

}  // namespace

ImageCache::~ImageCache() {
    for (auto& [key, entry] : _pictures)
        if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
}

void ImageCache::Trim(long frame, long keepFrames) {
    std::erase_if(_pictures, [&](auto& item) {
        if (frame - item.second.lastUsed <= keepFrames) return false;
        if (item.second.picture.texture) SDL_DestroyTexture(item.second.picture.texture);
        return true;
    });
}

SDL_Texture* ImageCache::Upload(SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

ImageCache::Picture ImageCache::Get(const std::string& path, float width, float height,
                                    long frame) {
    if (path.empty() || _missing.count(path)) return {};
    // Pictures are drawn every frame: the file is looked up on disk the first time only.
    auto known = _files.find(path);
    if (known == _files.end())
        known = _files.emplace(path, engine::Resources::PictureFile(path)).first;
    const std::string& file = known->second;
    if (file.empty()) {
        engine::Log::Error("Picture not found: " + path);
        _missing.insert(path);
        return {};
    }
    const bool svg = IsSvg(file);
    const int step = svg ? SvgStep(width, height) : 0;
    const auto key = std::pair{path, step};
    if (auto it = _pictures.find(key); it != _pictures.end()) {
        it->second.lastUsed = frame;
        return it->second.picture;
    }

    SDL_Surface* surface = nullptr;
    if (svg) {
        // Rasterise with the larger side at `step` pixels, keeping the picture's own aspect.
        float w = width, h = height;
        if (auto own = engine::Resources::ImageSize(path); own && own->x > 0 && own->y > 0)
            w = own->x, h = own->y;
        const float scale = step / std::max({w, h, 1.0f});
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            surface = IMG_LoadSizedSVG_RW(rw, std::max(1, static_cast<int>(std::lround(w * scale))),
                                          std::max(1, static_cast<int>(std::lround(h * scale))));
            SDL_RWclose(rw);
        }
    } else {
        surface = IMG_Load(file.c_str());
    }
    if (!surface) {
        engine::Log::Error("Cannot read picture " + file + ": " + IMG_GetError());
        _missing.insert(path);
        return {};
    }
    const Picture picture{Upload(surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    _pictures[key] = {picture, frame};
    return picture;
}

}  // namespace unbroken
