// Angle helpers shared by the puzzle core.
#pragma once

#include "engine/Math.h"

namespace unbroken {

struct MathExt {
    // The unsigned angle between a and b in degrees (0 to 180), negated when the z component
    // of a x b is negative; a zero z component counts as positive.
    static float SignedAngle(engine::Vec3 a, engine::Vec3 b);
    // The angle of (x, y) in degrees from the +y axis, positive towards -x, in (-180, 180].
    static float AngleFromUp(float x, float y);
};

}  // namespace unbroken
