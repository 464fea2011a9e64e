// Falls back to the record's defaults; the reason for a missing asset is already logged.
#include "core/Tuning.h"

#include "common/ColorScheme.h"

namespace unbroken {

const GameSettings& Tuning() {
    if (const GameSettings* settings = GameSettings::Instance()) return *settings;
    static const GameSettings defaults;
    return defaults;
}

PlayColors TuningColors() {
    const GameSettings& s = Tuning();
    if (ColorScheme::IsDark())
        return {s.darkFigureColor, s.darkLineColor, s.darkLineRollBackColor, s.darkHintColor};
    return {s.figureColor, s.lineColor, s.lineRollBackColor, s.hintColor};
}

}  // namespace unbroken
