// The colour scheme the game shows: the player's choice kept in the profile, else the system's
// preference read at start (`Platform::prefersDarkScheme`). Screens take their colours when they
// are built, so a change shows once the scene is built again.
#pragma once

namespace unbroken {

class UserRecord;

class ThemePreference {
  public:
    static constexpr const char* Light = "Light";
    static constexpr const char* Dark = "Dark";

    // Shows the stored choice; with no user, or no choice stored, the system's preference.
    static void Apply(const UserRecord* user);
    // Keeps the player's choice in the profile at once and shows it; false when the save failed
    // and the stored choice stands.
    static bool Choose(UserRecord& user, bool dark);
};

}  // namespace unbroken
