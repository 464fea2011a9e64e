// What the game cannot start without: its assets folder and the English string table, which is
// the fallback of every other language. The message is built in and in English, as no string
// table can be trusted when these are missing.
#pragma once

#include <optional>
#include <string>

namespace unbroken {

// Empty when the game can start; otherwise the player-facing message naming what is missing.
std::optional<std::string> MissingStartupFiles();

}  // namespace unbroken
