// Reference-counted start-up of the SDL libraries.
#include "platform/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace unbroken {
namespace {
int g_users = 0;

// The software renderer allocates scratch surfaces of up to a few megabytes in every frame (a
// scaled copy's, a blended triangle's). The C library maps each such block afresh and unmaps it
// when freed, until its adaptive threshold has seen a few, so early frames pay the kernel for
// every page of every block. A fixed threshold keeps blocks below it on the heap, reused from
// frame to frame.
void KeepFrameScratchOnTheHeap() {
#if defined(__GLIBC__)
    constexpr int Largest = 16 << 20;
    mallopt(M_MMAP_THRESHOLD, Largest);
    mallopt(M_TRIM_THRESHOLD, 2 * Largest);
#endif
}
}  // namespace

SdlLibraries::SdlLibraries(bool offscreen) {
    if (offscreen) {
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
        KeepFrameScratchOnTheHeap();
        if (TTF_Init() != 0) {
            _error = std::string("SDL_ttf could not start: ") + TTF_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return;
        }
        IMG_Init(IMG_INIT_PNG);
    }
    ++g_users;
    _ok = true;
}

void SdlLibraries::ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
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
