// A seeded pseudo-random generator with the members the game draws from.
#pragma once

#include <cstdint>
#include <random>

#include "engine/Math.h"

namespace unbroken {

class MyRandom {
  public:
    explicit MyRandom(uint32_t seed = 0) : _engine(seed) {}

    void Seed(uint32_t seed) { _engine.seed(seed); }
    // Uniform in [0, 1).
    float value();
    float Range(float min, float max) { return min + (max - min) * value(); }
    // Uniform in [min, max), max excluded; min when the range is empty.
    int Range(int min, int max);
    engine::Vec3 insideUnitSphere();
    engine::Vec2 insideUnitCircle();
    engine::Vec3 onUnitSphere();
    // A uniformly random rotation as a unit quaternion (x, y, z, w).
    struct Quaternion {
        float x, y, z, w;
    };
    Quaternion rotation();

  private:
    std::mt19937 _engine;
};

}  // namespace unbroken
