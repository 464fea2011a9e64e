// Draw-list rasterisation.
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Log.h"
#include "platform/sdl/SdlLibraries.h"

namespace unbroken {
namespace {

using engine::Vec2;

// How many copies of an outlined picture a texture drawn ahead takes each frame: a copy of a
// full-screen picture costs a few milliseconds in software.
constexpr int CopiesAheadPerFrame = 1;

// Clamps first, so values outside 0 to 1 cannot wrap around, then rounds to the nearest: 0.5 gives
// 127.5 and so 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(engine::Clamp01(v) * 255));
}

// The tint stays on the texture until it is set again, so a shared texture must be tinted before
// each use.
void Tint(SDL_Texture* texture, engine::Color color) {
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture, Byte(color.a));
}

std::array<Vec2, 4> Corners(const std::vector<Vec2>& points) {
    std::array<Vec2, 4> q{};
    for (size_t i = 0; i < 4 && i < points.size(); ++i) q[i] = points[i];
    return q;
}

// Rectangles that do not meet give one of zero size, which clips everything away. A null clip
// would instead mean no clipping.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{};
    if (!SDL_IntersectRect(&a, &b, &r)) return {a.x, a.y, 0, 0};
    return r;
}

// An unrounded, upright quad that covers the whole output, its edges (and their feather)
// outside it.
bool CoversOutput(const engine::DrawCommand& c, int width, int height) {
    if (c.kind != engine::DrawCommand::Kind::Quad || c.points.size() < 4 || c.radius > 0.5f)
        return false;
    const engine::Vec2 lowerLeft = c.points[0], upperRight = c.points[2];
    const bool upright = std::abs(c.points[1].y - lowerLeft.y) < 1e-3f &&
                         std::abs(c.points[3].x - lowerLeft.x) < 1e-3f;
    return upright && lowerLeft.x <= 0 && lowerLeft.y <= 0 && upperRight.x >= width &&
           upperRight.y >= height;
}

// An opaque quad in exactly the background colour that covers the whole output.
bool CoversWith(const engine::DrawCommand& c, engine::Color background, int width, int height) {
    return c.color.a >= 0.999f && Byte(c.color.r) == Byte(background.r) &&
           Byte(c.color.g) == Byte(background.g) && Byte(c.color.b) == Byte(background.b) &&
           CoversOutput(c, width, height);
}

// The pixels a mesh's triangles and a set of rectangles touch, with a pixel to spare each side.
SDL_Rect Bounds(const std::vector<SDL_Vertex>& vertices, const std::vector<SDL_Rect>& rects) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (const SDL_Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    for (const SDL_Rect& r : rects) {
        x0 = std::min(x0, static_cast<float>(r.x)),
        x1 = std::max(x1, static_cast<float>(r.x + r.w));
        y0 = std::min(y0, static_cast<float>(r.y)),
        y1 = std::max(y1, static_cast<float>(r.y + r.h));
    }
    if (x0 > x1) return {};
    const int left = static_cast<int>(std::floor(x0)) - 1,
              top = static_cast<int>(std::floor(y0)) - 1;
    return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left,
            static_cast<int>(std::ceil(y1)) + 1 - top};
}

// The vertices moved so that `corner` lands on the target's origin.
std::vector<SDL_Vertex> MovedToCorner(std::vector<SDL_Vertex> vertices, const SDL_Rect& corner) {
    for (SDL_Vertex& v : vertices) {
        v.position.x -= static_cast<float>(corner.x);
        v.position.y -= static_cast<float>(corner.y);
    }
    return vertices;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : _renderer(renderer), _images(renderer), _texts(renderer, _fonts) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // A graphics card draws shapes in parallel and gains nothing from a layer; the software
    // renderer draws into the window's own surface, whose format the layer takes so that
    // drawing into it and copying it out give the pixels drawing on screen would.
    SDL_RendererInfo info{};
    SDL_Window* window = SDL_RenderGetWindow(_renderer);
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (window && _software && (info.flags & SDL_RENDERER_TARGETTEXTURE))
        if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
            _stillFormat = surface->format->format;
            _retains = true;
        }
}

SdlRenderer::~SdlRenderer() {
    if (_layer) SDL_DestroyTexture(_layer);
    if (_still) SDL_DestroyTexture(_still);
    for (auto& [key, sprite] : _panels)
        if (sprite.texture) SDL_DestroyTexture(sprite.texture);
    for (auto& [key, target] : _targets)
        if (target.texture) SDL_DestroyTexture(target.texture);
}

// Draws the gathered shapes in one call and empties the mesh. It must run before a texture copy, a
// fill, or a change of clip or target, or earlier shapes would land on top of later ones or under
// the wrong clip.
void SdlRenderer::Flush() {
    if (_mesh.empty()) return;
    SDL_RenderGeometry(_renderer, nullptr, _mesh.vertices().data(),
                       static_cast<int>(_mesh.vertices().size()), _mesh.indices().data(),
                       static_cast<int>(_mesh.indices().size()));
    _mesh.Clear();
}

bool SdlRenderer::RepaintsBackground(const engine::DrawCommand& c, engine::Color background) const {
    return _clips.empty() && CoversWith(c, background, _width, _height);
}

void SdlRenderer::DrawQuad(const engine::DrawCommand& c) {
    _fills.clear();
    if (c.color.a < 0.999f) return DrawTranslucentQuad(c);
    // The shapes before this panel go first, then its interior as plain rectangles (a fill is
    // many times cheaper than rasterising triangles over the same area), then its rim.
    MeshBuilder rim(_mesh.height());
    if (!rim.OpaqueUprightPanel(Corners(c.points), c.radius, c.color, _fills))
        return _mesh.RoundedQuad(Corners(c.points), c.radius, c.color);
    Flush();
    if (DrawPanelSprite(c, rim)) return;
    const SDL_Color solid{static_cast<Uint8>(std::lround(engine::Clamp01(c.color.r) * 255)),
                          static_cast<Uint8>(std::lround(engine::Clamp01(c.color.g) * 255)),
                          static_cast<Uint8>(std::lround(engine::Clamp01(c.color.b) * 255)), 255};
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, solid.r, solid.g, solid.b, solid.a);
    SDL_RenderFillRects(_renderer, _fills.data(), static_cast<int>(_fills.size()));
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _mesh.Append(rim);
}

bool SdlRenderer::DrawPanelSprite(const engine::DrawCommand& c, const MeshBuilder& rim) {
    // Small panels only: a large one is mostly plain rectangles, which cost no more than a copy.
    constexpr int LargestSide = 320;
    if (rim.vertices().empty()) return false;
    // The rasteriser truncates vertex positions to whole pixels; moving a panel by whole pixels
    // keeps that truncation only where no position is negative, so the sprite must lie wholly
    // on the output.
    const SDL_Rect place = Bounds(rim.vertices(), _fills);
    if (place.x < 0 || place.y < 0 || place.x + place.w > _width || place.y + place.h > _height ||
        place.w > LargestSide || place.h > LargestSide)
        return false;
    PanelKey key;
    for (size_t i = 0; i < 4; ++i)
        key.corners[2 * i] = c.points[i].x, key.corners[2 * i + 1] = c.points[i].y;
    key.radius = c.radius;
    key.colour =
        static_cast<Uint32>(Byte(c.color.r)) << 16 | Byte(c.color.g) << 8 | Byte(c.color.b);
    key.height = _height;
    PanelSprite& sprite = _panels[key];
    if (!sprite.texture) {
        if (sprite.firstSeen == 0 || sprite.firstSeen == _frame) {
            sprite.firstSeen = _frame;
            sprite.lastUsed = _frame;
            return false;
        }
        sprite.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, place.w, place.h);
        if (!sprite.texture) return false;
        sprite.place = place;
        SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(_renderer, sprite.texture);
        SDL_RenderSetClipRect(_renderer, nullptr);
        // Each triangle is written as it is, not blended: the sprite then holds what the
        // rasteriser's scratch surfaces hold when drawing on screen, and copying it blends those
        // pixels the same way. Only where two rim triangles overlap (corners snapped to whole
        // pixels) may the result round a level or two apart.
        SDL_SetRenderDrawColor(_renderer, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), 0);
        SDL_RenderClear(_renderer);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), 255);
        std::vector<SDL_Rect> fills = _fills;
        for (SDL_Rect& r : fills) r.x -= place.x, r.y -= place.y;
        SDL_RenderFillRects(_renderer, fills.data(), static_cast<int>(fills.size()));
        const std::vector<SDL_Vertex> vertices = MovedToCorner(rim.vertices(), place);
        SDL_RenderGeometry(_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           rim.indices().data(), static_cast<int>(rim.indices().size()));
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(_renderer, _output);
        ApplyClip();
    }
    sprite.lastUsed = _frame;
    SDL_RenderCopy(_renderer, sprite.texture, nullptr, &sprite.place);
    return true;
}

void SdlRenderer::DrawTranslucentQuad(const engine::DrawCommand& c) {
    // The software rasteriser's cost follows the bounding boxes of the triangles it draws, so a
    // translucent panel's fan costs its whole area several times over. A veil over the whole
    // output (a shroud, a dimmer) is one blended fill instead. A round glow or dot is drawn as
    // an opaque panel is, its interior as rectangles and its rim as triangles, into the scratch
    // layer, which is then laid on with the glow's opacity. (That rim leaves part of the
    // feather out along long straight sides, so other panels keep their triangles.)
    if (CoversOutput(c, _width, _height)) {
        Flush();
        SDL_SetRenderDrawColor(_renderer, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b),
                               Byte(c.color.a));
        SDL_RenderFillRect(_renderer, nullptr);
        return;
    }
    // A graphics card blends the fan as cheaply as anything else, and each trip through the
    // layer costs it two target switches (the tutorial's trail of fading dots made dozens a frame).
    if (!_software) return _mesh.RoundedQuad(Corners(c.points), c.radius, c.color);
    const float w = Vec2::Distance(c.points[0], c.points[1]),
                h = Vec2::Distance(c.points[0], c.points[3]);
    const bool round = std::abs(w - h) < 1 && c.radius >= w / 2 - 0.5f;
    MeshBuilder rim(_mesh.height());
    if (!round ||
        !rim.OpaqueUprightPanel(Corners(c.points), c.radius, c.color.WithAlpha(1), _fills))
        return _mesh.RoundedQuad(Corners(c.points), c.radius, c.color);
    Flush();
    SDL_Rect area = Bounds(rim.vertices(), _fills);
    if (!BeginLayer(area, c.color)) return _mesh.RoundedQuad(Corners(c.points), c.radius, c.color);
    // The layer takes the glow's own opacity, so laying it on needs no modulation, which the
    // software blitter does pixel by pixel at several times the cost. The rim goes first,
    // blended as on the screen where its triangles meet; the interior's rectangles then write
    // the opacity over whatever of the rim's solid band they cover.
    const Uint8 opacity = Byte(c.color.a);
    std::vector<SDL_Vertex> vertices = MovedToCorner(rim.vertices(), area);
    for (SDL_Vertex& v : vertices)
        v.color.a = static_cast<Uint8>((v.color.a * opacity + 127) / 255);
    SDL_RenderGeometry(_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       rim.indices().data(), static_cast<int>(rim.indices().size()));
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), opacity);
    std::vector<SDL_Rect> fills = _fills;
    for (SDL_Rect& r : fills) r.x -= area.x, r.y -= area.y;
    SDL_RenderFillRects(_renderer, fills.data(), static_cast<int>(fills.size()));
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    EndLayer(area, engine::Color::White());
}

bool SdlRenderer::BeginLayer(SDL_Rect& area, engine::Color color) {
    const SDL_Rect screen{0, 0, _width, _height};
    if (!SDL_IntersectRect(&area, &screen, &area) || !TargetLayer(area)) return false;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, Byte(color.r), Byte(color.g), Byte(color.b), 0);
    const SDL_Rect corner{0, 0, area.w, area.h};
    SDL_RenderFillRect(_renderer, &corner);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlRenderer::ReleaseLayer() {
    if (_layer) SDL_DestroyTexture(_layer);
    _layer = nullptr;
    _layerWidth = _layerHeight = 0;
}

bool SdlRenderer::TargetLayer(const SDL_Rect& area) {
    if (!_layer || _layerWidth < area.w || _layerHeight < area.h) {
        if (_layer) SDL_DestroyTexture(_layer);
        _layerWidth = std::max(_layerWidth, area.w), _layerHeight = std::max(_layerHeight, area.h);
        _layer = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   _layerWidth, _layerHeight);
        if (!_layer) {
            _layerWidth = _layerHeight = 0;
            return false;
        }
        SDL_SetTextureBlendMode(_layer, SDL_BLENDMODE_BLEND);
    }
    if (2 * area.w * area.h >= _layerWidth * _layerHeight) _layerLargeUse = _frame;
    SDL_SetRenderTarget(_renderer, _layer);
    SDL_RenderSetClipRect(_renderer, nullptr);
    return true;
}

void SdlRenderer::EndLayer(const SDL_Rect& area, engine::Color tint) {
    SDL_SetRenderTarget(_renderer, _output);
    ApplyClip();
    Tint(_layer, tint);
    const SDL_Rect corner{0, 0, area.w, area.h};
    SDL_RenderCopy(_renderer, _layer, &corner, &area);
}

bool SdlRenderer::CopyScaled(SDL_Texture* texture, const SDL_Rect& part, const SDL_FRect& dst,
                             engine::Color tint) {
    // The destination in whole pixels, cut as the renderer cuts it.
    const SDL_Rect area{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                        static_cast<int>(dst.h)};
    // A graphics card scales as it copies.
    if (!_software || (area.w == part.w && area.h == part.h)) return false;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &blend);
    if (blend != SDL_BLENDMODE_BLEND || area.w <= 0 || area.h <= 0) return false;
    // Only where the renderer would scale straight onto the output: a copy reaching past it or
    // cut by a clip is scaled by proportion there, which the layer would not repeat exactly.
    SDL_Rect inside{0, 0, _width, _height};
    if (!_clips.empty()) SDL_IntersectRect(&inside, &_clips.back(), &inside);
    SDL_Rect kept{};
    if (!SDL_IntersectRect(&area, &inside, &kept) || !SDL_RectEquals(&kept, &area)) return false;
    if (!TargetLayer(area)) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    Tint(texture, engine::Color::White());
    const SDL_Rect corner{0, 0, area.w, area.h};
    SDL_RenderCopy(_renderer, texture, &part, &corner);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    EndLayer(area, tint);
    return true;
}

void SdlRenderer::ApplyClip() {
    if (_clips.empty())
        SDL_RenderSetClipRect(_renderer, nullptr);
    else
        SDL_RenderSetClipRect(_renderer, &_clips.back());
}

// Clips nest: each entry is already cut by the one around it, so the last one alone is enough.
// Edges round outwards to whole pixels. With a height of 960, a clip at y 100 that is 50.5 high
// runs from row 809 to row 860.
void SdlRenderer::PushClip(const engine::Rect& clip) {
    Flush();
    const int x0 = static_cast<int>(std::floor(clip.x)),
              x1 = static_cast<int>(std::ceil(clip.x + clip.width));
    const int y0 = static_cast<int>(std::floor(_height - (clip.y + clip.height)));
    const int y1 = static_cast<int>(std::ceil(_height - clip.y));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (!_clips.empty()) r = Intersect(_clips.back(), r);
    _clips.push_back(r);
    ApplyClip();
}

void SdlRenderer::PopClip() {
    // Shapes gathered inside the clip must be drawn while it still holds.
    Flush();
    if (!_clips.empty()) _clips.pop_back();
    ApplyClip();
}

void SdlRenderer::Render(const engine::DrawList& list, engine::Color background) {
    ++_frame;
    SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    // Off-screen targets are brought up to date first, as drawing into them changes the target;
    // one shown finishes at once, one drawn ahead takes a few copies a frame. All this frame's
    // are marked used before any is drawn, so that a new one can replace those no longer used.
    struct Due {
        const engine::RenderTexture* texture;
        Target* target;
        int copies;
    };
    std::vector<Due> due;
    for (const auto& c : list.commands)
        if (c.kind == engine::DrawCommand::Kind::RenderTexture && c.texture)
            due.push_back({c.texture, &TargetOf(*c.texture), std::numeric_limits<int>::max()});
    for (const auto& ahead : list.prepare)
        due.push_back({ahead.get(), &TargetOf(*ahead), CopiesAheadPerFrame});
    for (const Due& d : due)
        if (d.target->drawnUpdate != d.texture->updateCount)
            UpdateTarget(*d.texture, *d.target, d.copies);
    _mesh = MeshBuilder(static_cast<float>(_height));
    const size_t held = RetainStillStart(list, background);
    _output = nullptr;
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (held > 0) {
        SDL_RenderCopy(_renderer, _still, nullptr, nullptr);
    } else {
        SDL_SetRenderDrawColor(_renderer, Byte(background.r), Byte(background.g),
                               Byte(background.b), 255);
        SDL_RenderClear(_renderer);
    }
    DrawCommands(list, held, list.commands.size(), background);
    KeepResourcesOf(list, held);
    PrepareTexts(list);
    if (_retains) _lastFrame.Record(list);
    _texts.Trim(_frame, 120);
    // Pictures, the scratch layer and off-screen targets are the large blocks: when one goes,
    // its memory goes back to the system.
    bool released = _images.Trim(_frame, 120) > 0 || _released;
    _released = false;
    std::erase_if(_panels, [&](auto& entry) {
        if (_frame - entry.second.lastUsed <= 120) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
    // The scratch layer stays as large as its largest use while such uses go on, and goes half
    // a second after the last: a finished figure's fade leaves it several megabytes.
    if (_layer && _frame - _layerLargeUse > 30) {
        ReleaseLayer();
        released = true;
    }
    released |= std::erase_if(_targets, [&](auto& entry) {
                    if (_frame - entry.second.lastUsed <= 600) return false;
                    if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
                    return true;
                }) > 0;
    if (released) SdlLibraries::ReturnFreedMemory();
}

// Returns how many leading commands the still layer holds, or 0 for none. Commands that match the
// last frame's are added to the layer, so a start that stays the same is drawn into it once and
// then only copied.
size_t SdlRenderer::RetainStillStart(const engine::DrawList& list, engine::Color background) {
    if (!_retains) return 0;
    const size_t same = _lastFrame.CommonPrefix(list);
    // The layer is void once a command inside it has changed, or the size or background has.
    // Painted pixels cannot be taken out again, so it starts over from nothing.
    if (same < _stillCount || _stillWidth != _width || _stillHeight != _height ||
        !(_stillBackground == background))
        _stillCount = 0;
    // The layer ends outside every clip, so what follows starts with none.
    size_t cut = 0;
    int depth = 0;
    // Finds the longest unchanged start that leaves no clip open. If the five unchanged commands
    // are quad, push, quad, pop, push, the cut is 4: the last push stays outside, together with
    // what it clips.
    for (size_t i = 0; i < same; ++i) {
        const auto kind = list.commands[i].kind;
        depth += kind == engine::DrawCommand::Kind::PushClip  ? 1
                 : kind == engine::DrawCommand::Kind::PopClip ? -1
                                                              : 0;
        if (depth == 0) cut = i + 1;
    }
    // The backdrop alone is not worth a copy of the screen.
    if (cut <= _stillCount || cut < 2) return _stillCount;
    if (!_still || _stillWidth != _width || _stillHeight != _height) {
        if (_still) SDL_DestroyTexture(_still);
        for (auto& [key, sprite] : _panels)
            if (sprite.texture) SDL_DestroyTexture(sprite.texture);
        _still =
            SDL_CreateTexture(_renderer, _stillFormat, SDL_TEXTUREACCESS_TARGET, _width, _height);
        _stillWidth = _width, _stillHeight = _height;
        _stillCount = 0;
        if (!_still) return 0;
        // The copy replaces the window's pixels, which is why Render needs no clear before it.
        SDL_SetTextureBlendMode(_still, SDL_BLENDMODE_NONE);
    }
    _output = _still;
    SDL_SetRenderTarget(_renderer, _still);
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Cleared only when empty. A layer that grows keeps its pixels and gets the new commands on
    // top, in list order.
    if (_stillCount == 0) {
        SDL_SetRenderDrawColor(_renderer, Byte(background.r), Byte(background.g),
                               Byte(background.b), 255);
        SDL_RenderClear(_renderer);
    }
    DrawCommands(list, _stillCount, cut, background);
    _stillCount = cut;
    _stillBackground = background;
    return _stillCount;
}

void SdlRenderer::KeepResourcesOf(const engine::DrawList& list, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const auto& c = list.commands[i];
        if (c.color.a <= 0 || c.points.size() < 4) continue;
        if (c.kind == engine::DrawCommand::Kind::Text) TextOf(c);
        if (c.kind == engine::DrawCommand::Kind::Image)
            _images.Get(c.image, Vec2::Distance(c.points[0], c.points[1]),
                        Vec2::Distance(c.points[0], c.points[3]), _frame);
    }
}

void SdlRenderer::PrepareTexts(const engine::DrawList& list) {
    // One new text a frame: a screen of them need not make one frame late.
    bool made = false;
    for (const auto& c : list.prepareTexts) {
        if (c.points.size() < 4 || c.text.empty()) continue;
        const auto [w, h] = TextBox(c);
        if (!_texts.Has(c, w, h)) {
            if (made) continue;
            made = true;
        }
        _texts.Get(c, w, h, _frame);
    }
}

std::pair<int, int> SdlRenderer::TextBox(const engine::DrawCommand& c) {
    return {static_cast<int>(std::floor(Vec2::Distance(c.points[0], c.points[1]))),
            static_cast<int>(std::floor(Vec2::Distance(c.points[0], c.points[3])))};
}

const TextCache::Block* SdlRenderer::TextOf(const engine::DrawCommand& c) {
    if (c.points.size() < 4 || c.text.empty()) return nullptr;
    const auto [w, h] = TextBox(c);
    return &_texts.Get(c, w, h, _frame);
}

// Draws the commands from one index up to another on the current target. It starts and ends
// without clips, so a range must not begin inside one; the still layer's cut sees to that.
void SdlRenderer::DrawCommands(const engine::DrawList& list, size_t from, size_t to,
                               engine::Color background) {
    _clips.clear();
    using Kind = engine::DrawCommand::Kind;
    for (size_t i = from; i < to; ++i) {
        const auto& c = list.commands[i];
        // Clip commands pass whatever their alpha, as dropping one would leave pushes and pops
        // unmatched.
        if (c.color.a <= 0 && c.kind != Kind::PushClip && c.kind != Kind::PopClip) continue;
        // A backdrop that repaints the cleared background over the whole output changes no
        // pixel, and would cost a full-screen pass of the software rasteriser.
        if (i == 0 && RepaintsBackground(c, background)) continue;
        switch (c.kind) {
            case Kind::Polyline:
                // A line that is nearly opaque goes straight into the mesh, since overlaps in it
                // hardly show and the detour through a layer costs several target changes.
                if (c.color.a < 0.995f)
                    DrawTranslucentPolyline(c);
                else
                    _mesh.Polyline(c.points, c.thickness, c.color, c.closed);
                break;
            case Kind::Disc:
                if (!c.points.empty()) _mesh.Disc(c.points[0], c.radius, c.color);
                break;
            case Kind::Quad:
                if (c.points.size() >= 4) DrawQuad(c);
                break;
            case Kind::Image:
                DrawImage(c);
                break;
            case Kind::Text:
                DrawText(c);
                break;
            case Kind::RenderTexture:
                DrawTarget(c);
                break;
            case Kind::PushClip:
                PushClip(c.clip);
                break;
            case Kind::PopClip:
                PopClip();
                break;
        }
    }
    // Draws what is still gathered while the last clip and this target are in force.
    Flush();
    _clips.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
}

void SdlRenderer::CopyToQuad(SDL_Texture* texture, const std::vector<Vec2>& quad,
                             engine::Color color, float fill, const SDL_Rect* source) {
    if (!texture || quad.size() < 4) return;
    const float w = Vec2::Distance(quad[0], quad[1]), h = Vec2::Distance(quad[0], quad[3]);
    fill = engine::Clamp01(fill);
    if (w < 0.01f || h < 0.01f || fill <= 0) return;
    Flush();
    const Vec2 centre = (quad[0] + quad[2]) * 0.5f;
    const double angle = -std::atan2(quad[1].y - quad[0].y, quad[1].x - quad[0].x) * 180.0 /
                         std::numbers::pi_v<float>;
    // The destination before rotation, in SDL's frame, with the full quad's centre as pivot.
    const SDL_FRect full{centre.x - w / 2, _height - centre.y - h / 2, w, h};
    SDL_Rect src{};
    if (source)
        src = *source;
    else
        SDL_QueryTexture(texture, nullptr, nullptr, &src.w, &src.h);
    SDL_Rect part = src;
    SDL_FRect dst = full;
    if (fill < 1) {
        part.w = std::max(1, static_cast<int>(std::lround(src.w * fill)));
        dst.w = w * fill;
    }
    if (angle == 0 && CopyScaled(texture, part, dst, color)) return;
    const SDL_FPoint pivot{w / 2, h / 2};
    Tint(texture, color);
    SDL_RenderCopyExF(_renderer, texture, &part, &dst, angle, &pivot, SDL_FLIP_NONE);
}

bool SdlRenderer::CopyOutlined(SDL_Texture* texture, const SDL_FRect& dst, float radius,
                               double angle, const SDL_FPoint* centre, int& next, int copies) {
    // Dilates the picture by drawing it around two rings of offsets, then once on top. The
    // copies are blended in this order whether they are drawn in one go or a few at a time.
    int index = 0;
    const int end = copies > std::numeric_limits<int>::max() - next
                        ? std::numeric_limits<int>::max()
                        : next + copies;
    auto copy = [&](const SDL_FRect& at) {
        if (index >= next && index < end)
            SDL_RenderCopyExF(_renderer, texture, nullptr, &at, angle, centre, SDL_FLIP_NONE);
        ++index;
    };
    if (radius >= 0.5f) {
        for (float ring : {radius, radius * 0.5f}) {
            const int steps = std::clamp(
                static_cast<int>(std::ceil(2 * std::numbers::pi_v<float> * ring / 2)), 8, 32);
            for (int i = 0; i < steps; ++i) {
                const float a = 2 * std::numbers::pi_v<float> * i / steps;
                copy({dst.x + std::cos(a) * ring, dst.y + std::sin(a) * ring, dst.w, dst.h});
            }
        }
    }
    copy(dst);
    next = std::min(index, end);
    return next >= index;
}

void SdlRenderer::DrawImage(const engine::DrawCommand& c) {
    if (c.points.size() < 4) return;
    const float w = Vec2::Distance(c.points[0], c.points[1]),
                h = Vec2::Distance(c.points[0], c.points[3]);
    const auto picture = _images.Get(c.image, w, h, _frame);
    if (!picture.texture) return;
    const bool outline = c.material && c.material->shader == "Outline" && c.fillAmount >= 1;
    if (!outline) return CopyToQuad(picture.texture, c.points, c.color, c.fillAmount);
    Flush();
    const Vec2 centre = (c.points[0] + c.points[2]) * 0.5f;
    const double angle = -std::atan2(c.points[1].y - c.points[0].y, c.points[1].x - c.points[0].x) *
                         180.0 / std::numbers::pi_v<float>;
    const SDL_FRect dst{centre.x - w / 2, _height - centre.y - h / 2, w, h};
    const SDL_FPoint pivot{w / 2, h / 2};
    // The thickness is in the picture's own pixels, like a shader's texel offset.
    const float radius = c.material->GetFloat("_Thickness") * w / std::max(picture.width, 1);
    Tint(picture.texture, c.color);
    int first = 0;
    CopyOutlined(picture.texture, dst, radius, angle, &pivot, first);
}

void SdlRenderer::DrawText(const engine::DrawCommand& c) {
    const TextCache::Block* text = TextOf(c);
    if (!text || !text->texture) return;
    const TextCache::Block& block = *text;
    const float w = Vec2::Distance(c.points[0], c.points[1]);
    Flush();
    const Vec2 centre = (c.points[0] + c.points[2]) * 0.5f;
    const double angle = -std::atan2(c.points[1].y - c.points[0].y, c.points[1].x - c.points[0].x) *
                         180.0 / std::numbers::pi_v<float>;
    const float bw = static_cast<float>(block.width), bh = static_cast<float>(block.height);
    float x = centre.x - bw / 2;
    if (c.alignment == engine::TextAlignment::Left) x = centre.x - w / 2 - 1;
    if (c.alignment == engine::TextAlignment::Right) x = centre.x + w / 2 - bw + 1;
    const SDL_FRect dst{std::round(x), std::round(_height - centre.y - bh / 2), bw, bh};
    // Rotation about the box centre, which is where the pivot sits relative to the block.
    const SDL_FPoint pivot{centre.x - dst.x, (_height - centre.y) - dst.y};
    Tint(block.texture, c.color);
    SDL_RenderCopyExF(_renderer, block.texture, nullptr, &dst, angle, &pivot, SDL_FLIP_NONE);
}

void SdlRenderer::DrawTranslucentPolyline(const engine::DrawCommand& c) {
    // Drawn opaque into the scratch layer, then laid on with its opacity: where the line
    // overlaps itself (joins, dense samples) it must not get darker.
    if (c.points.empty()) return;
    Flush();
    MeshBuilder line(_mesh.height());
    line.Polyline(c.points, c.thickness, c.color.WithAlpha(1), c.closed);
    SDL_Rect area = Bounds(line.vertices(), {});
    if (!BeginLayer(area, c.color)) return _mesh.Polyline(c.points, c.thickness, c.color, c.closed);
    const std::vector<SDL_Vertex> vertices = MovedToCorner(line.vertices(), area);
    SDL_RenderGeometry(_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       line.indices().data(), static_cast<int>(line.indices().size()));
    EndLayer(area, engine::Color::White().WithAlpha(c.color.a));
}

// Entries are found by address, which a new texture may take over from one that is gone. The
// serial tells them apart, and resetting both update numbers forces a redraw. Each lookup also
// stamps the entry as used.
SdlRenderer::Target& SdlRenderer::TargetOf(const engine::RenderTexture& texture) {
    Target& t = _targets[&texture];
    if (t.serial != texture.serial) {
        t.serial = texture.serial;
        t.drawnUpdate = t.drawingUpdate = -1;
    }
    t.lastUsed = _frame;
    return t;
}

void SdlRenderer::UpdateTarget(const engine::RenderTexture& rt, Target& t, int copies) {
    const int w = std::max(rt.width, 1), h = std::max(rt.height, 1);
    if (t.drawingUpdate != rt.updateCount || !t.texture || t.width != w || t.height != h) {
        if (!t.texture || t.width != w || t.height != h) {
            if (t.texture) SDL_DestroyTexture(t.texture);
            // A new picture takes the place of those neither shown nor drawn ahead this frame
            // (the last level's) at once, rather than standing beside them until they are
            // trimmed: each is several megabytes at a phone's size.
            _released |= std::erase_if(_targets, [&](auto& entry) {
                             if (entry.second.lastUsed == _frame) return false;
                             if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
                             return true;
                         }) > 0;
            t.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, w, h);
            if (!t.texture) {
                engine::Log::Error(std::string("Cannot create an off-screen texture: ") +
                                   SDL_GetError());
                t.drawnUpdate = rt.updateCount;
                t.drawingUpdate = -1;
                return;
            }
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
            t.width = w, t.height = h;
        }
        t.drawingUpdate = rt.updateCount;
        t.nextCopy = 0;
        // A new picture is rasterised for this update: the scratch layer, as large as the last
        // finished figure's fade, makes room for it rather than adding to it.
        if (_layer) {
            ReleaseLayer();
            _released = true;
        }
        SDL_SetRenderTarget(_renderer, t.texture);
        SDL_RenderSetClipRect(_renderer, nullptr);
        // Clear to transparent white so blended edges of a light picture do not turn grey.
        SDL_SetRenderDrawColor(_renderer, 255, 255, 255, 0);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderClear(_renderer);
    }
    SDL_SetRenderTarget(_renderer, t.texture);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    bool done = true;
    const engine::Material* m = rt.material.get();
    if (m && m->shader != "Clear" && !m->mainTextureImage.empty()) {
        const float radius = std::max(0.0f, m->GetFloat("_Thickness"));
        // The picture fits inside the target with room for the outline, keeping its aspect. An
        // SVG is rasterised at that size, so none of its many copies is scaled.
        const float room = std::round(std::max(1.0f, std::min(w, h) - 2 * radius));
        const auto picture = _images.GetSized(m->mainTextureImage, static_cast<int>(room), _frame);
        if (picture.texture) {
            const float scale = room / std::max(picture.width, picture.height);
            const float pw = picture.width * scale, ph = picture.height * scale;
            const SDL_FRect dst{std::round((w - pw) / 2), std::round((h - ph) / 2), pw, ph};
            Tint(picture.texture, engine::Color::White());
            done = CopyOutlined(picture.texture, dst, radius, 0, nullptr, t.nextCopy, copies);
            // Drawn, the target holds the picture; a later update rasterises it again.
            if (done) _released |= _images.DropSized(m->mainTextureImage, static_cast<int>(room));
        }
    }
    SDL_SetRenderTarget(_renderer, nullptr);
    if (done) {
        t.drawnUpdate = rt.updateCount;
        t.drawingUpdate = -1;
    }
}

void SdlRenderer::DrawTarget(const engine::DrawCommand& c) {
    // Looks up without inserting, so an unknown texture draws nothing and adds no empty entry.
    auto it = _targets.find(c.texture);
    if (it == _targets.end() || !it->second.texture) return;
    CopyToQuad(it->second.texture, c.points, c.color);
}

// Reads the current target at its output size into a new surface that the caller frees. Null means
// that the surface or the read failed, with the reason in SDL's error. After Render this is the
// window, and it must be read before presenting.
SDL_Surface* SdlRenderer::ReadPixels() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                             surface->pitch) != 0) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

}  // namespace unbroken
