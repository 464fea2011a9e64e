// The screen's brightness as the device sets it, from 0 (darkest) to 1 (brightest). The desktop
// build's local implementation only writes what was asked for to the log.
#pragma once

#include "engine/CurrentPort.h"

namespace unbroken {

// No port set: brightness requests do nothing.
class BrightnessPort : public engine::CurrentPort<BrightnessPort> {
  public:
    virtual ~BrightnessPort() = default;
    // A value outside 0 to 1 is clamped into it first.
    virtual void SetBrightness(float brightness) = 0;
};

}  // namespace unbroken
