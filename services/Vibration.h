// The feedback vibration: `GameSettings.vibrationDuration` milliseconds at
// `GameSettings.vibrationAmplitude`, then a light impact. Each operation checks the player's
// vibration switch itself, so callers just ask for feedback.
#pragma once

#include <cstdint>

namespace unbroken {

class Vibration {
  public:
    static void Feedback();
    static void Vibrate(int64_t milliseconds, int amplitude);
    static void ImpactLight();
};

}  // namespace unbroken
