// Pictures as textures, loaded through SDL2_image by resource path: PNG once at its own size,
// SVG rasterised at the size it is shown (rounded up to a step, so small size changes reuse it)
// so icons stay sharp on any screen.
#pragma once

#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace unbroken {

class ImageCache {
  public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    explicit ImageCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // The picture at `path` for drawing at about `width` x `height` pixels in frame `frame`; a
    // null texture when the picture is missing or unreadable (logged once per path).
    Picture Get(const std::string& path, float width, float height, long frame);
    // The same with an SVG rasterised at exactly `side` pixels along its larger side (other
    // pictures come at their own size). A picture drawn at that size is copied without scaling,
    // which the software renderer would do through a scratch copy of the whole picture.
    Picture GetSized(const std::string& path, int side, long frame);
    // Lets an SVG rasterised at exactly `side` go at once, when what it was drawn into is done;
    // true when one went.
    bool DropSized(const std::string& path, int side);
    // Drops pictures not used since `frame` - `keepFrames`: each level's final picture is
    // large, and a session plays many. Returns how many went.
    size_t Trim(long frame, long keepFrames);
    size_t size() const { return _pictures.size(); }

  private:
    struct Entry {
        Picture picture;
        long lastUsed = 0;
    };
    // A texture of the surface's picture; the surface may be reordered in place on the way.
    SDL_Texture* Upload(SDL_Surface* surface);
    // The file found for `path`, or null when it is missing (logged once).
    const std::string* FileOf(const std::string& path);
    // The picture rasterised with its larger side at `side` pixels (0: a bitmap at its own
    // size), loaded on first use; `box` gives the aspect when the picture has none of its own.
    Picture Raster(const std::string& path, const std::string& file, int side, SDL_FPoint box,
                   long frame);

    SDL_Renderer* _renderer;
    std::map<std::pair<std::string, int>, Entry> _pictures;
    std::set<std::string> _missing;
    std::map<std::string, std::string> _files;  // resource path to the file found for it
};

}  // namespace unbroken
