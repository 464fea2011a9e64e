// The template registry.
#include "engine/Templates.h"

#include "engine/Log.h"

namespace engine {

// The map is created on first use, so builders can be registered during static initialization.
std::map<std::string, Templates::Builder>& Templates::Registry() {
    static std::map<std::string, Builder> registry;
    return registry;
}

void Templates::Register(const std::string& name, Builder builder) {
    // Registering a name again replaces its earlier builder.
    Registry()[name] = std::move(builder);
}

bool Templates::Has(const std::string& name) {
    return Registry().count(name) > 0;
}

Node* Templates::Instantiate(const std::string& name, Node& parent, bool active) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Error("Template " + name + " not found");
        return nullptr;
    }
    Node& root = parent.AddChild(name);
    // Must precede the builder call, so that components it adds attach to an inactive node.
    root.SetActive(false);
    it->second(root);
    root.SetActive(active);
    return &root;
}

}  // namespace engine
