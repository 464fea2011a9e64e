// Builds the JSON dump of a node subtree.
#include "engine/SceneDump.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

// Walks a node subtree recursively into nested JSON objects. Name, path, active flags and world
// position are written for every dumped node, while the other keys appear only when the node has
// something to report. Children being destroyed are left out, but the node passed in is not
// checked. DumpScene applies this to both engine roots.
nlohmann::json DumpNode(const Node& node) {
    nlohmann::json j;
    j["name"] = node.name;
    j["path"] = node.Path();
    j["active"] = node.activeSelf();
    j["activeInHierarchy"] = node.activeInHierarchy();
    const Vec3 world = node.position();
    j["position"] = {world.x, world.y};
    if (node.hasRect()) {
        // The rectangle in world units, [x, y, width, height] from its lower-left corner.
        const Rect r = node.LocalRect();
        const Vec3 a = node.TransformPoint({r.x, r.y, 0});
        const Vec3 b = node.TransformPoint({r.x + r.width, r.y + r.height, 0});
        // Rotation or negative scale can swap the two corners, so they are sorted per axis: (30,
        // 10) and (10, 50) give [10, 10, 20, 40].
        const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
        j["rect"] = {x, y, std::max(a.x, b.x) - x, std::max(a.y, b.y) - y};
    }
    if (auto* text = node.GetComponent<Text>()) j["text"] = text->text;
    if (auto* button = node.GetComponent<Button>()) j["interactable"] = button->IsInteractable();
    if (auto* image = node.GetComponent<Image>()) {
        if (!image->sprite.empty()) j["sprite"] = image->sprite;
        if (image->fillAmount < 1) j["fillAmount"] = image->fillAmount;
    }
    if (node.childCount() > 0) {
        auto& children = j["children"] = nlohmann::json::array();
        for (const auto& child : node.children())
            if (!child->IsDestroying()) children.push_back(DumpNode(*child));
    }
    return j;
}

nlohmann::json DumpScene(const Engine& engine) {
    auto& e = const_cast<Engine&>(engine);
    return {{"frame", engine.time.frameCount},
            {"time", engine.time.time},
            {"scene", DumpNode(e.SceneRoot())},
            {"persistent", DumpNode(e.PersistentRoot())}};
}

}  // namespace engine
