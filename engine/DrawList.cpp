// Queries over a frame's draw commands.
#include "engine/DrawList.h"

#include <algorithm>

namespace engine {

// Compares draw commands and reuses their point buffers from frame to frame. Clear moves each
// allocated buffer into the spare pool, Append takes one back, and SamePicture compares two lists
// pairwise in drawing order.
bool SameOwnValues(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && a.points == b.points && a.color == b.color &&
           a.thickness == b.thickness && a.radius == b.radius && a.closed == b.closed &&
           a.image == b.image && a.fillAmount == b.fillAmount && a.text == b.text &&
           a.font == b.font && a.fontSize == b.fontSize && a.minFontSize == b.minFontSize &&
           a.bold == b.bold && a.alignment == b.alignment && a.rotation == b.rotation &&
           a.clip == b.clip;
}

namespace {

// Every field that reaches the pixels; the drawing node does not.
bool SamePixels(const DrawCommand& a, const DrawCommand& b) {
    if (a.material || b.material || a.texture || b.texture) return false;
    return SameOwnValues(a, b);
}

}  // namespace

void DrawList::Clear() {
    // Must run before commands.clear(), which would free the buffers with their commands.
    for (DrawCommand& c : commands)
        if (c.points.capacity() > 0) _spare.points.push_back(std::move(c.points));
    commands.clear();
    prepare.clear();
    prepareTexts.clear();
}

DrawCommand& DrawList::Append() {
    DrawCommand& c = commands.emplace_back();
    if (!_spare.points.empty()) {
        c.points = std::move(_spare.points.back());
        _spare.points.pop_back();
        // A recycled buffer still holds its old points; clear() drops them and keeps the capacity.
        c.points.clear();
    }
    return c;
}

bool DrawList::SamePicture(const DrawList& other) const {
    // Passing both ends compares the lengths too, so a list that is only the beginning of the
    // other differs.
    return std::equal(commands.begin(), commands.end(), other.commands.begin(),
                      other.commands.end(), SamePixels);
}

}  // namespace engine
