// Draws of the seeded generator.
#include "common/MyRandom.h"

#include <cmath>

namespace unbroken {

float MyRandom::value() {
    // 24 random bits give every float in [0, 1) on an even grid and never 1 itself.
    return static_cast<float>(_engine() >> 8) * (1.0f / 16777216.0f);
}

int MyRandom::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(_engine);
}

engine::Vec3 MyRandom::insideUnitSphere() {
    while (true) {
        engine::Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrLength() <= 1) return p;
    }
}

engine::Vec2 MyRandom::insideUnitCircle() {
    while (true) {
        engine::Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrLength() <= 1) return p;
    }
}

engine::Vec3 MyRandom::onUnitSphere() {
    while (true) {
        engine::Vec3 p = insideUnitSphere();
        if (p.SqrLength() > 1e-6f) return p.Normalized();
    }
}

MyRandom::Quaternion MyRandom::rotation() {
    // Shoemake's method: uniform over the rotation group.
    const float u1 = value(), u2 = value() * 6.2831853f, u3 = value() * 6.2831853f;
    const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return {a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)};
}

}  // namespace unbroken
