// What one frame shows, as commands in screen pixels (origin lower-left), in drawing order.
// Backends only rasterise it; tests read it to ask what is on screen.
#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/Math.h"

namespace engine {

class Node;

enum class TextAlignment { Left, Center, Right };

struct DrawCommand {
    // RenderTexture shows an off-screen texture (see `texture`) over the quad.
    enum class Kind { Polyline, Quad, Image, Text, PushClip, PopClip, Disc, RenderTexture };
    Kind kind = Kind::Quad;
    const Node* node = nullptr;  // the node that drew it; valid until the scene changes
    std::vector<Vec2>
        points;           // polyline points, or a quad's corners (lower-left, counter-clockwise)
    Color color;          // opacity already multiplied in
    float thickness = 0;  // Polyline: the line's width
    float radius = 0;     // Disc: its radius; Quad: the corners' radius
    bool closed = false;
    std::string image;     // resource path of a picture
    float fillAmount = 1;  // horizontal fill of an image, 0 to 1
    std::string text;
    std::string font;
    float fontSize = 0;     // in pixels
    float minFontSize = 0;  // Text: the smallest size when shrinking to fit, in pixels
    bool bold = false;
    TextAlignment alignment = TextAlignment::Center;
    float rotation = 0;                  // degrees about the quad's centre, for images and texts
    Rect clip;                           // PushClip: the clip rectangle
    const Material* material = nullptr;  // Image: how the picture is drawn; null is plain
    const RenderTexture* texture = nullptr;  // RenderTexture: the target shown
};

// Whether two commands agree in every value of their own that reaches the pixels (shape, colour,
// text, picture, clip). What a material or an off-screen texture adds is not compared.
bool SameOwnValues(const DrawCommand& a, const DrawCommand& b);

struct DrawList {
    std::vector<DrawCommand> commands;
    // Off-screen textures to draw ahead while nothing shows them (Engine::PrepareAhead).
    std::vector<std::shared_ptr<const RenderTexture>> prepare;
    // Hidden texts as they will be drawn, to lay out ahead (Engine::PrepareAhead).
    std::vector<DrawCommand> prepareTexts;

    // Clearing keeps the commands' point buffers for the next frame's Append: a frame that
    // draws what the last one drew allocates no points.
    void Clear();
    // A new command with default values at the end of the list.
    DrawCommand& Append();
    // Whether this list draws exactly the picture `other` draws. A command that shows a
    // material or an off-screen texture never counts as the same: what it shows can change
    // behind the pointer.
    bool SamePicture(const DrawList& other) const;

  private:
    // The point buffers of cleared commands, their capacity kept; a copy of the list does not
    // take them.
    struct Spare {
        std::vector<std::vector<Vec2>> points;
        Spare() = default;
        Spare(const Spare&) {}
        Spare& operator=(const Spare&) { return *this; }
        Spare(Spare&&) = default;
        Spare& operator=(Spare&&) = default;
    };
    Spare _spare;
};

}  // namespace engine
