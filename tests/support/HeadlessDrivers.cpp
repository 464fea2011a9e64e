// Every test binary that may open SDL uses its offscreen video and dummy audio drivers unless the
// caller chose others, so tests never need a display or a sound device.
#include <cstdlib>

namespace {

const bool driversChosen = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    return true;
}();

}  // namespace
