// SDL hands out its clipboard text in memory the caller frees.
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

namespace unbroken {

std::string SdlClipboard::GetText() {
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string copy(text);
    SDL_free(text);
    return copy;
}

void SdlClipboard::SetText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

}  // namespace unbroken
