// A level read by the game's own loader into an engine of its own, with its control-point graph
// built, so the tool's checks, search and grading see exactly what a player would trace.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/LevelLoader.h"
#include "engine/Engine.h"

namespace unbroken::figures {

struct Loaded {
    engine::Engine engine;
    LevelLoad load;

    BaseLevel& level() const { return *load.level; }
};

// Null with `error` set when the game refuses the level.
std::unique_ptr<Loaded> LoadJson(const nlohmann::json& json, const std::string& name,
                                 std::string& error, bool checkSolution = true);
std::unique_ptr<Loaded> LoadLevelFile(const std::string& file, std::string& error);

}  // namespace unbroken::figures
