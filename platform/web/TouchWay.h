// The positions a touch went through between two of the page's touch moves. A browser hands the
// page at most one touchmove a frame however often the screen sensed the finger, so on a slow
// frame a brisk stroke arrives as a few far-apart positions cutting straight across corners; the
// pointer events keep the positions in between (getCoalescedEvents), which this gathers.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace unbroken {

class TouchWay {
  public:
    // Starts gathering from the canvas's pointer events.
    static void Listen();
    // The positions, as fractions of the canvas, the primary touch passed before the one of its
    // oldest move not yet taken; a press forgets what is left of the moves before it.
    static std::vector<engine::Vec2> Take(bool press);
};

}  // namespace unbroken
