// The tuning record as the puzzle core reads it: the loaded settings, or their defaults when the
// settings asset cannot be read, so the core never works on a missing record.
#pragma once

#include "engine/Color.h"
#include "flow/GameSettings.h"

namespace unbroken {

const GameSettings& Tuning();

// The puzzle's colours in the colour scheme now shown (common/ColorScheme.h).
struct PlayColors {
    engine::Color figure;        // lines still to trace, and the figure's points
    engine::Color line;          // the player's stroke
    engine::Color lineRollBack;  // the stroke while it rolls back
    engine::Color hint;          // the hint trail's dots
};

PlayColors TuningColors();

}  // namespace unbroken
