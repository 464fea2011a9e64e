// The screen's brightness as the device sets it, from 0 (darkest) to 1 (brightest). The desktop
// build's local implementation only writes what was asked for to the log.
#pragma once

namespace unbroken {

class BrightnessPort {
  public:
    virtual ~BrightnessPort() = default;
    // A value outside 0 to 1 is clamped into it first.
    virtual void SetBrightness(float brightness) = 0;

    // The port in use, or null when none was set (brightness requests then do nothing).
    static BrightnessPort* Current();
    static void SetCurrent(BrightnessPort* port);
};

}  // namespace unbroken
