// Falls back to the record's defaults; the reason for a missing asset is already logged.
#include "core/Tuning.h"

namespace unbroken {

const GameSettings& Tuning() {
    if (const GameSettings* settings = GameSettings::Instance()) return *settings;
    static const GameSettings defaults;
    return defaults;
}

}  // namespace unbroken
