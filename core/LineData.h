// One piece of the drawn stroke: its polyline graphic, the tip positions it received (screen
// pixels) and its drawn points as fractions of the stroke's rectangle, start first, tip last.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {
class Polyline;
}

namespace unbroken {

class LineData {
  public:
    engine::Polyline* line = nullptr;
    std::vector<engine::Vec2> points;
    std::vector<engine::Vec2> linePoints;
};

}  // namespace unbroken
