// What makes two figures one: the same graph drawn the same way, whatever its rotation, mirror
// image or scale. The generator refuses a figure that is the same as one it has seen.
#pragma once

#include <vector>

namespace unbroken {
class BaseLevel;
}

namespace unbroken::leveltool {

// A figure's points and the middle of each line, centred and scaled to unit size.
struct Shape {
    struct P {
        double x = 0, y = 0;
    };
    struct L {
        int a = 0, b = 0;
        P middle;
    };
    std::vector<P> points;
    std::vector<L> lines;
    std::vector<int> farthest;  // the points farthest from the centre
};

Shape ShapeOf(const BaseLevel& level);
// True when one can be turned, mirrored and scaled onto the other, point for point and line for
// line, within a small tolerance for rounding.
bool SameShape(const Shape& a, const Shape& b);

}  // namespace unbroken::leveltool
