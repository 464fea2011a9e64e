// The device's vibration motor: a vibration of a duration at a strength, and a light impact.
// The desktop build's local implementation logs and records each pulse.
#pragma once

#include <cstdint>

namespace unbroken {

class HapticsPort {
  public:
    virtual ~HapticsPort() = default;
    // A strength the device cannot set plays at its default strength.
    virtual void Vibrate(int64_t milliseconds, int amplitude) = 0;
    // Does nothing on devices without an impact haptic.
    virtual void ImpactLight() = 0;

    // The port in use, or null when none was set.
    static HapticsPort* Current();
    static void SetCurrent(HapticsPort* port);
};

}  // namespace unbroken
