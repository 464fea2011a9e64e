// The key counter's text, looked up by node name.
#include "menus/MenuData.h"

#include "engine/Node.h"

namespace unbroken {
namespace {

// Searches the node itself before its children, depth first, so the first match in tree order wins
// and later nodes of that name are ignored; the text found becomes the list's single entry.
engine::Node* FindNamed(engine::Node& node, const std::string& name) {
    if (node.name == name) return &node;
    for (const auto& child : node.children())
        if (engine::Node* found = FindNamed(*child, name)) return found;
    return nullptr;
}

}  // namespace

std::vector<engine::Text*> MenuData::Texts() const {
    std::vector<engine::Text*> texts;
    if (engine::Node* keys = FindNamed(node(), "keys"))
        if (auto* text = keys->GetComponentInChildren<engine::Text>(true)) texts.push_back(text);
    return texts;
}

}  // namespace unbroken
