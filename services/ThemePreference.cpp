// A stored choice other than the two known names is treated as no choice.
#include "services/ThemePreference.h"

#include "common/Platform.h"
#include "engine/Log.h"
#include "persistence/UserRecord.h"
#include "services/Theme.h"

namespace unbroken {

void ThemePreference::Apply(const UserRecord* user) {
    bool dark = Platform::Current().prefersDarkScheme;
    if (user && user->theme == Dark) dark = true;
    if (user && user->theme == Light) dark = false;
    if (dark != Theme::IsDark()) engine::Log::Info(dark ? "Theme Dark" : "Theme Light");
    Theme::SetDark(dark);
}

void ThemePreference::Choose(UserRecord& user, bool dark) {
    user.theme = dark ? Dark : Light;
    user.Save();
    Apply(&user);
}

}  // namespace unbroken
