// Haptics on a desktop, which has no vibration motor: each pulse is logged and kept, so the
// feedback can be checked in tests and in the log.
#pragma once

#include <cstdint>
#include <vector>

#include "services/HapticsPort.h"

namespace unbroken {

class LocalHaptics final : public HapticsPort {
  public:
    struct Pulse {
        int64_t milliseconds = 0;  // 0 for an impact
        int amplitude = 0;
        bool impact = false;
    };

    void Vibrate(int64_t milliseconds, int amplitude) override;
    void ImpactLight() override;

    const std::vector<Pulse>& pulses() const { return _pulses; }
    void Clear() { _pulses.clear(); }

  private:
    std::vector<Pulse> _pulses;
};

}  // namespace unbroken
