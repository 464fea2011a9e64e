// Signed angles between vectors.
#include "common/MathExt.h"

#include <algorithm>
#include <cmath>

namespace unbroken {

// Measures angles in degrees, SignedAngle from the arc cosine of the normalised dot product and
// AngleFromUp from atan2.
float MathExt::SignedAngle(engine::Vec3 a, engine::Vec3 b) {
    const float la = a.Length(), lb = b.Length();
    if (la < 1e-12f || lb < 1e-12f) return 0;
    // Rounding can push the quotient just past 1, where acos gives NaN.
    const float cosine = std::clamp(engine::Vec3::Dot(a, b) / (la * lb), -1.0f, 1.0f);
    const float angle = std::acos(cosine) * engine::Rad2Deg;
    const float crossZ = a.x * b.y - a.y * b.x;
    return crossZ < 0 ? -angle : angle;
}

float MathExt::AngleFromUp(float x, float y) {
    // Here -x can be -0, and atan2(-0, -1) would give -180.
    if (x == 0 && y < 0) return 180;
    return std::atan2(-x, y) * engine::Rad2Deg;
}

}  // namespace unbroken
