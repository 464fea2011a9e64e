// Rasterises the engine's draw list with SDL_Renderer: vector shapes as anti-aliased triangle
// meshes, pictures and texts as textures, clip rectangles, and the off-screen render textures
// (such as the outlined final picture) redrawn whenever their owner asks for an update.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/DrawList.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/ImageCache.h"
#include "platform/sdl/MeshBuilder.h"
#include "platform/sdl/StillCommands.h"
#include "platform/sdl/TextCache.h"

namespace unbroken {

class SdlRenderer {
  public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output to `background` and draws the list; does not present.
    void Render(const engine::DrawList& list, engine::Color background);
    // The current output as a new ARGB surface (the caller frees it); null on failure.
    SDL_Surface* ReadPixels() const;

    FontLibrary& fonts() { return _fonts; }
    TextCache& texts() { return _texts; }
    ImageCache& images() { return _images; }
    size_t targetCount() const { return _targets.size(); }            // off-screen pictures held
    int scratchPixels() const { return _layerWidth * _layerHeight; }  // of the scratch layer
    SDL_Renderer* sdl() const { return _renderer; }
    int width() const { return _width; }
    int height() const { return _height; }

  private:
    struct Target {
        SDL_Texture* texture = nullptr;
        int drawnUpdate = -1;
        int width = 0, height = 0;
        long lastUsed = 0;
        std::uint64_t serial = 0;  // the texture's, so one at a reused address starts afresh
        int drawingUpdate = -1;    // the update being drawn ahead, a few copies a frame
        int nextCopy = 0;          // of that update's copies, the next to draw
    };

    void Flush();
    // Draws the list's commands [from, to) on the current output; the clip stack is empty at
    // both ends.
    void DrawCommands(const engine::DrawList& list, size_t from, size_t to,
                      engine::Color background);
    // Brings the still layer up to the longest unchanged start of the list and returns how many
    // commands it holds (0: no layer this frame).
    size_t RetainStillStart(const engine::DrawList& list, engine::Color background);
    // Keeps the texts and pictures of the held commands from being trimmed while they are not
    // drawn.
    void KeepResourcesOf(const engine::DrawList& list, size_t count);
    // Lays out the hidden texts the list asks for ahead, and keeps those made.
    void PrepareTexts(const engine::DrawList& list);
    // A text command's box in whole pixels, and its block (null for no text to draw).
    static std::pair<int, int> TextBox(const engine::DrawCommand& c);
    const TextCache::Block* TextOf(const engine::DrawCommand& c);
    void PushClip(const engine::Rect& clip);
    void PopClip();
    void ApplyClip();
    void DrawQuad(const engine::DrawCommand& c);
    // Copies an opaque panel from its sprite, made on its second frame at the same place; false
    // (nothing drawn) when the panel is not worth or not fit for a sprite yet.
    bool DrawPanelSprite(const engine::DrawCommand& c, const MeshBuilder& rim);
    void DrawTranslucentQuad(const engine::DrawCommand& c);
    // Points drawing at the scratch layer, its corner standing for the output's `area` (cut to
    // the output), cleared to the colour at no opacity; false when there is no layer to draw in.
    bool BeginLayer(SDL_Rect& area, engine::Color color);
    // Points drawing at the scratch layer, grown to hold `area` if it must.
    bool TargetLayer(const SDL_Rect& area);
    void ReleaseLayer();
    // Lays what was drawn in the layer's corner on the output's `area`, tinted.
    void EndLayer(const SDL_Rect& area, engine::Color tint);
    // A blended copy of `part` scaled to `dst`, unrotated. The software renderer scales such a
    // copy into a scratch picture of the destination's size that it allocates and frees each
    // time (several megabytes for a large picture, every frame it is drawn, and a hole in the
    // heap after); this scales it into the scratch layer, which stays, then lays that on: the
    // same pixels. False (nothing drawn) when the copy is not scaled or not one to do so.
    bool CopyScaled(SDL_Texture* texture, const SDL_Rect& part, const SDL_FRect& dst,
                    engine::Color tint);
    bool RepaintsBackground(const engine::DrawCommand& c, engine::Color background) const;
    void DrawImage(const engine::DrawCommand& c);
    void DrawText(const engine::DrawCommand& c);
    void DrawTarget(const engine::DrawCommand& c);
    void DrawTranslucentPolyline(const engine::DrawCommand& c);
    // The target kept for a texture, marked used this frame.
    Target& TargetOf(const engine::RenderTexture& texture);
    // Draws the texture's content, or the next `copies` copies of it when it is drawn ahead.
    void UpdateTarget(const engine::RenderTexture& texture, Target& target,
                      int copies = std::numeric_limits<int>::max());
    // Copies a texture onto the command's quad (rotated with it), tinted by `color`; `fill`
    // keeps the left part of the picture only.
    void CopyToQuad(SDL_Texture* texture, const std::vector<engine::Vec2>& quad,
                    engine::Color color, float fill = 1, const SDL_Rect* source = nullptr);
    // Draws copies [next, next + copies) of the outlined picture and moves `next` on; true when
    // the last copy is drawn.
    bool CopyOutlined(SDL_Texture* texture, const SDL_FRect& dst, float radius, double angle,
                      const SDL_FPoint* centre, int& next,
                      int copies = std::numeric_limits<int>::max());

    SDL_Renderer* _renderer;
    int _width = 0, _height = 0;
    long _frame = 0;
    bool _software = false;  // the software renderer, whose costs the shortcuts here follow
    MeshBuilder _mesh{0};
    FontLibrary _fonts;
    ImageCache _images;
    TextCache _texts;
    std::vector<SDL_Rect> _clips;
    std::vector<SDL_Rect> _fills;  // a panel's interior rectangles
    // Scratch target for translucent lines and panels, as large as the largest drawn in it.
    SDL_Texture* _layer = nullptr;
    int _layerWidth = 0, _layerHeight = 0;
    long _layerLargeUse = 0;  // the last frame that used half of the layer or more
    bool _released = false;   // a picture or target let go this frame, before the trims
    std::map<const engine::RenderTexture*, Target> _targets;
    // Opaque round panels that stay put (buttons, badges) are drawn once into a sprite of their
    // own, which is then copied: the software rasteriser sends each blended rim triangle
    // through a scratch surface of its bounding box, so a rim costs far more than its pixels.
    // A sprite is keyed by the panel's exact place, size, corners and colour.
    struct PanelKey {
        std::array<float, 8> corners{};
        float radius = 0;
        Uint32 colour = 0;
        int height = 0;
        // Written out: the web build's standard library has no three-way comparison of arrays.
        bool operator<(const PanelKey& o) const {
            return std::tie(corners, radius, colour, height) <
                   std::tie(o.corners, o.radius, o.colour, o.height);
        }
    };
    struct PanelSprite {
        SDL_Texture* texture = nullptr;  // null until the panel is seen on a second frame
        SDL_Rect place{};
        long firstSeen = 0, lastUsed = 0;
    };
    std::map<PanelKey, PanelSprite> _panels;
    SDL_Texture* _output = nullptr;  // where drawing goes now: the screen (null) or the still layer
    // The software rasteriser's cost follows the shapes drawn, not the pixels that change, so
    // the start of the list that stays the same from frame to frame (the backdrop, the figure,
    // the finished pieces of the stroke) is kept drawn in a screen-sized layer, copied in one
    // pass, and only what follows the first changed command is drawn again.
    bool _retains = false;
    StillCommands _lastFrame;
    SDL_Texture* _still = nullptr;
    Uint32 _stillFormat = 0;
    size_t _stillCount = 0;  // commands drawn in the still layer
    int _stillWidth = 0, _stillHeight = 0;
    engine::Color _stillBackground;
};

}  // namespace unbroken
