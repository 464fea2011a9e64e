// Reference-counted start-up of the SDL libraries.
#include "platform/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace unbroken {
namespace {
// Counts the instances that started successfully, so that SDL_ttf and SDL_image start with the
// first and stop with the last. SDL counts its own subsystems, so each instance starts and quits
// those itself. The count has no lock.
int g_users = 0;
}

SdlLibraries::SdlLibraries(bool offscreen) {
    if (offscreen) {
        // The driver hint is read when video starts, so it must be set before that.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    }
    // Touches arrive as touches and the mouse as the pointer; neither imitates the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        _error = std::string("SDL video could not start: ") + SDL_GetError();
        return;
    }
    if (g_users == 0) {
        if (TTF_Init() != 0) {
            _error = std::string("SDL_ttf could not start: ") + TTF_GetError();
            // Undoes the start above, as the destructor skips instances that failed.
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return;
        }
        IMG_Init(IMG_INIT_PNG);
    }
    ++g_users;
    _ok = true;
}

SdlLibraries::~SdlLibraries() {
    if (!_ok) return;
    if (--g_users == 0) {
        IMG_Quit();
        TTF_Quit();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace unbroken
