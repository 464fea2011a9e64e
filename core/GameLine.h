// One line of a level's figure, straight or a circular arc between two figure points, with the
// data derived from its definition: the sampled polyline, its length and the evenly spaced
// marker points that the control-point graph is built on. All positions are in figure space.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace unbroken {

class GameLine : public engine::Component {
  public:
    enum class GameLineTypes { Linear = 0, CirclePart = 1 };

    engine::Ref<engine::Node> pointA;
    engine::Ref<engine::Node> pointB;
    engine::Ref<engine::Node> orderA;
    engine::Ref<engine::Node> orderB;
    GameLineTypes gameLineType = GameLineTypes::Linear;
    float radius = 0;
    float offset = 0;
    int partCount = 10;
    bool flip = false;
    bool force180 = false;
    bool showOnComplete = false;
    bool fake = false;

    std::vector<engine::Vec3> points;
    float controlPointRadius = 0;
    float lineLength = 0;

    // The polyline samples, from the pointA end to the pointB end.
    const std::vector<engine::Vec3>& Samples() const { return _pos; }
    engine::Vec3 circleCenter() const { return _circleCenter; }

    float GetLength() const;
    engine::Vec3 GetPointPositionByLength(float length) const;
    std::vector<engine::Vec3> GetControlPoints();
    engine::Vec3 GetPointPositionByControlPoints(engine::Vec3 controlA, engine::Vec3 controlB,
                                                 engine::Vec3 position) const;
    void Regenerate();
    // The line as drawn: the samples, and on an arc points on its circle between them, so the
    // drawn arc is round however few samples its tracing uses (a heart's lobes of 18 samples
    // showed their corners).
    std::vector<engine::Vec2> DrawnPoints() const;
    static constexpr float DrawnArcTolerance = 0.1f;  // figure units a drawn chord may stray
    static constexpr int MaxDrawnPiecesPerSample = 64;

    // The marker count a line of this length gets (zero for a line too short to carry one
    // segment), and the radius of points on it.
    static int MarkerSegmentCount(float length, float pointRadius);
    // The most markers a line may carry; a level file with a longer line is refused.
    static constexpr int MaxMarkerSegments = 4000;

  private:
    void BuildArc(engine::Vec3 a, engine::Vec3 b);
    // Arc length from the start up to the sample nearest `position`; ties keep the earlier one.
    float LengthAtNearestSample(engine::Vec3 position) const;

    std::vector<engine::Vec3> _pos;
    engine::Vec3 _circleCenter;
};

}  // namespace unbroken
