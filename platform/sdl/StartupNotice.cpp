// The start-up message box through SDL, which needs no initialised video subsystem for it.
#include "platform/sdl/StartupNotice.h"

#include <SDL.h>

namespace unbroken {

bool ShowStartupNotice(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) ==
           0;
}

}  // namespace unbroken
