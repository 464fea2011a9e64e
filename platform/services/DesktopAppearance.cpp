// GTK_THEME is what a user or a script sets to run one program in another theme; the headless
// run reads it too, so a screenshot in either scheme needs no desktop.
#include "platform/services/DesktopAppearance.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace unbroken {

bool DesktopAppearance::PrefersDark(const std::string& gtkTheme) {
    std::string value = gtkTheme;
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto colon = value.find(':');
    if (colon != std::string::npos) return value.substr(colon + 1) == "dark";
    return value.size() >= 5 && value.compare(value.size() - 5, 5, "-dark") == 0;
}

bool DesktopAppearance::PrefersDark() {
    const char* value = std::getenv("GTK_THEME");
    return value && PrefersDark(value);
}

}  // namespace unbroken
