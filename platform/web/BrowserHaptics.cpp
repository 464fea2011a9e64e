// navigator.vibrate behind the haptics port.
#include "platform/web/BrowserHaptics.h"

#include <emscripten.h>

#include <algorithm>

namespace {

// clang-format off
EM_JS(void, unbroken_vibrate, (int milliseconds), {
    if (typeof navigator.vibrate === "function") navigator.vibrate(milliseconds);
});
// clang-format on

}  // namespace

namespace unbroken {

void BrowserHaptics::Vibrate(int64_t milliseconds, int) {
    if (milliseconds <= 0) return;
    unbroken_vibrate(static_cast<int>(std::min<int64_t>(milliseconds, 5000)));
}

}  // namespace unbroken
