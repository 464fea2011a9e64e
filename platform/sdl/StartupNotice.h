// A message box for a game that cannot start, shown before any window exists.
#pragma once

#include <string>

namespace unbroken {

// Shows `text` with an OK button and waits for it; false when no message box can be shown (no
// display), in which case the caller's console line is all the player gets.
bool ShowStartupNotice(const std::string& title, const std::string& text);

}  // namespace unbroken
