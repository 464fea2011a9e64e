// The game's named random streams. Each is seeded on first use with the low 16 bits of the
// clock's tick count; Init reseeds all of them (and the engine's own generator) with one seed,
// which makes runs repeatable.
#pragma once

#include <cstdint>

#include "common/MyRandom.h"

namespace unbroken {

class URandom {
  public:
    static MyRandom& core();
    static MyRandom& gameplay();
    static MyRandom& weapon();
    static MyRandom& visual();
    static MyRandom& audio();
    // The engine's own generator, for effects outside the game's rules.
    static MyRandom& engineRandom();

    static void Init(uint32_t seed);
};

}  // namespace unbroken
