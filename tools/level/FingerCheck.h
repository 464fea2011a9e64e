// Plays a level file by its own solution with a synthetic finger through the game's real frame
// loop and tracing, straying sideways from the line, as a player's finger does. A figure the
// tracing cannot follow that way is one the generator must not ship.
#pragma once

#include "tools/level/Library.h"

#include <nlohmann/json.hpp>
#include <string>

namespace unbroken::leveltool {

// How far off the line the finger strays, in figure units.
constexpr float FingerWobbles[] = {0, 8, 20};

// Empty when every wobble completes the level once without a mistake; else what went wrong.
std::string FingerCheck(const nlohmann::json& level, const std::string& name);

}  // namespace unbroken::leveltool
