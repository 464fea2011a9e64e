// The draw commands of the last frame, kept by value, so a renderer can tell how far a new frame
// starts out the same: from its first command up to the first one that differs in anything the
// pixels follow from (shape, colour, text, picture, material values, clip). Nothing is assumed
// about which nodes changed; a moved, faded, edited or newly shown element differs by value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/DrawList.h"

namespace unbroken {

class StillCommands {
  public:
    // How many commands from the first are equal to the recorded frame's. An off-screen render
    // texture's pixels come from outside the list: its command counts as equal while the texture
    // is the same one at the same update (the renderer finishes a shown texture before drawing).
    size_t CommonPrefix(const engine::DrawList& list) const;
    // Keeps the list's commands as the frame the next one is compared with.
    void Record(const engine::DrawList& list);
    void Clear() { _commands.clear(); }

  private:
    struct Recorded {
        engine::DrawCommand command;  // with no pointers: those may not outlive the frame
        bool hasMaterial = false;
        std::string shader;
        std::map<std::string, float> floats;
        std::string mainTextureImage;
        std::uint64_t textureSerial = 0;  // of the render texture drawn, 0 for none
        int textureUpdate = 0;
    };
    static bool Same(const Recorded& recorded, const engine::DrawCommand& c);

    std::vector<Recorded> _commands;
};

}  // namespace unbroken
