// Picture loading and the texture cache.
#include "platform/sdl/ImageCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace unbroken {
namespace {

constexpr int MaxSvgSide = 4096;

bool IsSvg(const std::string& file) {
    return file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
}

// SVG raster sizes go up in steps of 32 pixels of the larger side.
int SvgStep(float width, float height) {
    const float side = std::max({width, height, 1.0f});
    return std::clamp(static_cast<int>(std::ceil(side / 32)) * 32, 32, MaxSvgSide);
}

}  // namespace

ImageCache::~ImageCache() {
    for (auto& [key, entry] : _pictures)
        if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
}

size_t ImageCache::Trim(long frame, long keepFrames) {
    return std::erase_if(_pictures, [&](auto& item) {
        if (frame - item.second.lastUsed <= keepFrames) return false;
        if (item.second.picture.texture) SDL_DestroyTexture(item.second.picture.texture);
        return true;
    });
}

SDL_Texture* ImageCache::Upload(SDL_Surface* surface) {
    // Textures take the output's layout: a picture drawn scaled is then scaled in one pass with
    // no conversion (and no scratch copy of it) on the way. A rasterised SVG differs from it in
    // the order of red and blue only, swapped in place rather than in a second copy.
    SDL_Surface* argb = surface;
    if (surface->format->format == SDL_PIXELFORMAT_ABGR8888 && !SDL_MUSTLOCK(surface)) {
        for (int y = 0; y < surface->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                  static_cast<size_t>(y) * surface->pitch);
            for (int x = 0; x < surface->w; ++x)
                row[x] =
                    (row[x] & 0xFF00FF00u) | ((row[x] >> 16) & 0xFFu) | ((row[x] & 0xFFu) << 16);
        }
    } else if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface)) {
        argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!argb) return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, argb->w, argb->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch) == 0) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else if (texture) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (argb != surface) SDL_FreeSurface(argb);
    return texture;
}

const std::string* ImageCache::FileOf(const std::string& path) {
    if (path.empty() || _missing.count(path)) return nullptr;
    // Pictures are drawn every frame: the file is looked up on disk the first time only.
    auto known = _files.find(path);
    if (known == _files.end())
        known = _files.emplace(path, engine::Resources::PictureFile(path)).first;
    if (known->second.empty()) {
        engine::Log::Error("Picture not found: " + path);
        _missing.insert(path);
        return nullptr;
    }
    return &known->second;
}

ImageCache::Picture ImageCache::Get(const std::string& path, float width, float height,
                                    long frame) {
    const std::string* file = FileOf(path);
    if (!file) return {};
    return Raster(path, *file, IsSvg(*file) ? SvgStep(width, height) : 0, {width, height}, frame);
}

ImageCache::Picture ImageCache::GetSized(const std::string& path, int side, long frame) {
    const std::string* file = FileOf(path);
    if (!file) return {};
    const float square = static_cast<float>(side);
    return Raster(path, *file, IsSvg(*file) ? std::clamp(side, 1, MaxSvgSide) : 0, {square, square},
                  frame);
}

bool ImageCache::DropSized(const std::string& path, int side) {
    const auto known = _files.find(path);
    if (known == _files.end() || !IsSvg(known->second)) return false;
    const auto it = _pictures.find({path, std::clamp(side, 1, MaxSvgSide)});
    if (it == _pictures.end()) return false;
    if (it->second.picture.texture) SDL_DestroyTexture(it->second.picture.texture);
    _pictures.erase(it);
    return true;
}

ImageCache::Picture ImageCache::Raster(const std::string& path, const std::string& file, int side,
                                       SDL_FPoint box, long frame) {
    const auto key = std::pair{path, side};
    if (auto it = _pictures.find(key); it != _pictures.end()) {
        it->second.lastUsed = frame;
        return it->second.picture;
    }

    SDL_Surface* surface = nullptr;
    if (side > 0) {
        // Rasterise with the larger side at `side` pixels, keeping the picture's own aspect (the
        // box's when the picture does not say).
        float w = box.x, h = box.y;
        const auto own = engine::Resources::ReadImageSize(path);
        if (!own.error.empty()) {
            engine::Log::Error("Cannot read picture " + file + ": " + own.error);
            _missing.insert(path);
            return {};
        }
        if (own.size && own.size->x > 0 && own.size->y > 0) w = own.size->x, h = own.size->y;
        const float scale = side / std::max({w, h, 1.0f});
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
