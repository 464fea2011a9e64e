// A level's solution as a finger would draw it: world points along its hint path, `spacing`
// apart, ending on the path's last point.
#pragma once

#include <algorithm>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/Math.h"

namespace unbroken::testing {

inline std::vector<engine::Vec3> HintWorldPath(const BaseLevel& level, float spacing = 8) {
    std::vector<engine::Vec3> path;
    const float length = level.hintLength();
    for (float len = 0;; len += spacing) {
        path.push_back(level.GetHintWorldPosition(std::min(len, length)));
        if (len >= length) break;
    }
    return path;
}

}  // namespace unbroken::testing
