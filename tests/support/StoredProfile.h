// Reads the profile file behind the game's back, to check that a change was saved at once.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace unbroken::testing {

// The stored text of a field of the user record (table "User", id 1), if there is a row.
std::optional<std::string> StoredUserField(const std::filesystem::path& db,
                                           const std::string& field);

// Whether the file holds a completion record of the level number (table "UserCompleteLevel").
// False too when the file cannot be read at this moment (a writer holds it).
bool StoredCompletion(const std::filesystem::path& db, int levelNumber);

}  // namespace unbroken::testing
