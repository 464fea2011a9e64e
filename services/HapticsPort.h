// The device's vibration motor: a vibration of a duration at a strength, and a light impact.
// The desktop build's local implementation logs and records each pulse.
#pragma once

#include <cstdint>

#include "engine/CurrentPort.h"

namespace unbroken {

class HapticsPort : public engine::CurrentPort<HapticsPort> {
  public:
    virtual ~HapticsPort() = default;
    // A strength the device cannot set plays at its default strength.
    virtual void Vibrate(int64_t milliseconds, int amplitude) = 0;
    // Does nothing on devices without an impact haptic.
    virtual void ImpactLight() = 0;
};

}  // namespace unbroken
