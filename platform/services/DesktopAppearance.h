// The desktop's light or dark preference, read the way GTK programs take it: GTK_THEME names a
// theme and an optional variant after a colon ("Adwaita:dark"); a dark variant, or a theme
// whose name ends in "-dark" ("Adwaita-dark"), asks for dark colours. Unset or empty: light.
#pragma once

#include <string>

namespace unbroken {

class DesktopAppearance {
  public:
    // Whether a GTK_THEME value asks for dark colours; case does not matter.
    static bool PrefersDark(const std::string& gtkTheme);
    // Reads GTK_THEME from the environment.
    static bool PrefersDark();
};

}  // namespace unbroken
