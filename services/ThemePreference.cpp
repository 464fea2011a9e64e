// A stored choice other than the two known names is treated as no choice.
#include "services/ThemePreference.h"

#include "common/Platform.h"
#include "engine/Log.h"
#include "persistence/UserDBManager.h"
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

bool ThemePreference::Choose(UserRecord& user, bool dark) {
    user.theme = dark ? Dark : Light;
    // A failed save leaves the record holding the stored choice again, so the scheme shown is
    // the one the next start will read.
    const bool saved = UserDBManager::SaveRecord(user);
    Apply(&user);
    return saved;
}

}  // namespace unbroken
