// Logged brightness requests.
#include "platform/services/LoggingBrightness.h"

#include <algorithm>
#include <cstdio>

#include "engine/Log.h"

namespace unbroken {

// Limits the request to between 0 and 1, keeps it for last() and logs two decimals, so 1.7 becomes
// 1.00.
void LoggingBrightness::SetBrightness(float brightness) {
    const float value = std::clamp(brightness, 0.0f, 1.0f);
    _last = value;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    engine::Log::Info(std::string("Screen brightness ") + text);
}

}  // namespace unbroken
