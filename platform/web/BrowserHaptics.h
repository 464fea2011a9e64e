// Haptics through the browser's navigator.vibrate, where it has one (most Android browsers; not
// Safari, nor a desktop).
#pragma once

#include "services/HapticsPort.h"

namespace unbroken {

class BrowserHaptics final : public HapticsPort {
  public:
    // A strength cannot be set in a browser: every pulse plays at the device's own.
    void Vibrate(int64_t milliseconds, int amplitude) override;
    // A browser has no impact haptic; a pulse of its own would cut short the vibration that
    // feedback starts just before it.
    void ImpactLight() override {}
};

}  // namespace unbroken
