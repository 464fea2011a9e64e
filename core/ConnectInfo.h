// One recorded pass of the stroke between two control points: the neighbour at the other end
// and that neighbour's step index when the pass was made.
#pragma once

namespace unbroken {

class ControlPoint;

struct ConnectInfo {
    ControlPoint* controlPoint = nullptr;
    int index = -1;
};

}  // namespace unbroken
