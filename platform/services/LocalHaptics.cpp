// Logged haptic pulses.
#include "platform/services/LocalHaptics.h"

#include "engine/Log.h"

namespace unbroken {

// Records each pulse in call order and logs it, without checking or clamping the duration and
// amplitude, so a test sees exactly what the caller passed.
void LocalHaptics::Vibrate(int64_t milliseconds, int amplitude) {
    _pulses.push_back({milliseconds, amplitude, false});
    engine::Log::Info("Vibrate " + std::to_string(milliseconds) + " ms amplitude " +
                      std::to_string(amplitude));
}

void LocalHaptics::ImpactLight() {
    _pulses.push_back({0, 0, true});
    engine::Log::Info("Impact haptic light");
}

}  // namespace unbroken
