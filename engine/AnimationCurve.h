// An authored curve over time: keyframes with a value and in/out slopes, evaluated by cubic
// Hermite interpolation between neighbours and held flat outside the first and last key.
#pragma once

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight ramp from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // A constant curve.
    static AnimationCurve Constant(float value);

    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return _keys; }
    // 0 for a curve without keys.
    float Evaluate(float time) const;

  private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine
