// Templates (prefabs): named builders of node subtrees, instantiated under a parent.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Node.h"

namespace engine {

class Templates {
  public:
    using Builder = std::function<void(Node& root)>;

    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    // Makes a node named after the template under the parent and lets the builder fill it. The
    // subtree is built inactive and activated afterwards (unless `active` is false), so every
    // component wakes with its references already set. Null, with an error line, for an
    // unknown name.
    static Node* Instantiate(const std::string& name, Node& parent, bool active = true);

  private:
    static std::map<std::string, Builder>& Registry();
};

}  // namespace engine
