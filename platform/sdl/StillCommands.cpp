// Frame-to-frame comparison of draw commands.
#include "platform/sdl/StillCommands.h"

#include <algorithm>

namespace unbroken {
namespace {

// A material drawing a render texture changes its pixels without the command changing.
bool ComesFromTheList(const engine::DrawCommand& c) {
    // The flag is read from the new frame's command, so such a command ends the common prefix even
    // when its other values match the recorded ones.
    return !(c.material && c.material->mainTexture);
}

}  // namespace

bool StillCommands::Same(const Recorded& recorded, const engine::DrawCommand& c) {
    const engine::DrawCommand& r = recorded.command;
    // Record nulls the material pointer in its copy, so presence is compared through hasMaterial.
    if (!engine::SameOwnValues(r, c) || recorded.hasMaterial != (c.material != nullptr))
        return false;
    // Serial and update count stand in for the texture pointer, which was not kept; a redrawn
    // texture has moved its count on and differs here.
    if (c.kind == engine::DrawCommand::Kind::RenderTexture &&
        (!c.texture || recorded.textureSerial != c.texture->serial ||
         recorded.textureUpdate != c.texture->updateCount))
        return false;
    // Both sides have a material or neither does by now, so with none there is nothing left to
    // compare.
    return !c.material ||
           (recorded.shader == c.material->shader && recorded.floats == c.material->floats &&
            recorded.mainTextureImage == c.material->mainTextureImage);
}

size_t StillCommands::CommonPrefix(const engine::DrawList& list) const {
    const size_t n = std::min(_commands.size(), list.commands.size());
    // With commands A B C recorded and A B D drawn, i stops at 2: an index of the first difference
    // as well as a count.
    size_t i = 0;
    while (i < n && ComesFromTheList(list.commands[i]) && Same(_commands[i], list.commands[i])) ++i;
    return i;
}

void StillCommands::Record(const engine::DrawList& list) {
    _commands.resize(list.commands.size());
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const engine::DrawCommand& c = list.commands[i];
        Recorded& r = _commands[i];
        r.command = c;
        // The pointers are cleared in the copy only; the fields below still read the material and
        // texture through c.
        r.command.node = nullptr;
        r.command.material = nullptr;
        r.command.texture = nullptr;
        r.hasMaterial = c.material != nullptr;
        r.shader = c.material ? c.material->shader : std::string();
        r.floats = c.material ? c.material->floats : std::map<std::string, float>();
        r.mainTextureImage = c.material ? c.material->mainTextureImage : std::string();
        r.textureSerial = c.texture ? c.texture->serial : 0;
        r.textureUpdate = c.texture ? c.texture->updateCount : 0;
    }
}

}  // namespace unbroken
