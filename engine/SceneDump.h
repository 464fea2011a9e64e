// The scene tree as JSON (paths, active flags, texts, positions), for automation and tests.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/Engine.h"

namespace engine {

nlohmann::json DumpNode(const Node& node);
// Both roots of the engine: the active scene and the nodes kept across loads.
nlohmann::json DumpScene(const Engine& engine);

}  // namespace engine
