// Reads the profile file behind the game's back, to check that a change was saved at once.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace unbroken::testing {

// The stored text of a field of the user record (table "User", id 1), if there is a row.
std::optional<std::string> StoredUserField(const std::filesystem::path& db,
                                           const std::string& field);

}  // namespace unbroken::testing
