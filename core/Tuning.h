// The tuning record as the puzzle core reads it: the loaded settings, or their defaults when the
// settings asset cannot be read, so the core never works on a missing record.
#pragma once

#include "flow/GameSettings.h"

namespace unbroken {

const GameSettings& Tuning();

}  // namespace unbroken
