// Queries over a frame's draw commands.
#include "engine/DrawList.h"

namespace engine {

std::vector<const DrawCommand*> DrawList::Texts() const {
    std::vector<const DrawCommand*> texts;
    for (const auto& c : commands)
        if (c.kind == DrawCommand::Kind::Text) texts.push_back(&c);
    return texts;
}

const DrawCommand* DrawList::FindText(const std::string& contains) const {
    for (const auto& c : commands)
        if (c.kind == DrawCommand::Kind::Text && c.text.find(contains) != std::string::npos)
            return &c;
    return nullptr;
}

}  // namespace engine
