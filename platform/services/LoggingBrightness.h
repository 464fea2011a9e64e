// The desktop's stand-in for the screen brightness: a desktop game does not dim the monitor, so
// a request is only logged and remembered.
#pragma once

#include <optional>

#include "services/BrightnessPort.h"

namespace unbroken {

class LoggingBrightness : public BrightnessPort {
  public:
    void SetBrightness(float brightness) override;
    // The last requested value after clamping; none before the first request.
    std::optional<float> last() const { return _last; }

  private:
    std::optional<float> _last;
};

}  // namespace unbroken
