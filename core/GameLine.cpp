// Line geometry: arc construction, lengths, position by length and marker points.
#include "core/GameLine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "common/MathExt.h"
#include "config/GameSettings.h"
#include "engine/Node.h"
#include "engine/ui/Polyline.h"

namespace unbroken {

using engine::Vec2;
using engine::Vec3;

// Fills _pos with samples that run from a to b and sets _circleCenter, which DrawnPoints reuses.
// No circle smaller than half the chord passes through both ends, so a smaller radius is raised
// and written back to the field: ends 60 apart turn 20 into 30. With radius 50 and no offset, the
// centre lies 40 from the chord's midpoint.
void GameLine::BuildArc(Vec3 a, Vec3 b) {
    const float h = Vec3::Distance(a, b) / 2;
    if (radius < h) radius = h;
    const float r = std::max(radius, h);
    const Vec3 m = (a + b) / 2;
    const Vec3 u = (a - m).Normalized();
    const float d = std::sqrt(std::max(0.0f, r * r - h * h)) + offset;
    const Vec3 side = flip ? Vec3{u.y, -u.x, 0} : Vec3{-u.y, u.x, 0};
    _circleCenter = m + side * d;
    _circleCenter.z = m.z;

    const float thetaA = MathExt::AngleFromUp(a.x - _circleCenter.x, a.y - _circleCenter.y);
    const float thetaB = MathExt::AngleFromUp(b.x - _circleCenter.x, b.y - _circleCenter.y);
    // Sampling starts at b and turns by delta to reach a. Adding or removing a full turn keeps the
    // end angle but changes the way round: without flip -200 becomes 160, with flip 200 becomes
    // -160.
    float delta = thetaA - thetaB;
    if (flip) {
        if (delta >= 180 || force180) delta -= 360;
    } else {
        if (delta <= -180 || force180) delta += 360;
    }

    // At least one part keeps the division below valid and yields two samples.
    const int parts = std::max(partCount, 1);
    _pos.clear();
    _pos.reserve(parts + 1);
    for (int i = 0; i <= parts; ++i) {
        const float t = (thetaB + delta / parts * i) * engine::Deg2Rad;
        _pos.push_back(_circleCenter + Vec3{-std::sin(t), std::cos(t), 0} * r);
    }
    // Distances are compared, not equality, because rounding or a nonzero offset can leave the end
    // samples off a and b.
    if ((_pos.front() - b).SqrLength() < (_pos.front() - a).SqrLength())
        std::reverse(_pos.begin(), _pos.end());
}

// Adds vertices for drawing only; _pos stays as it is, since lengths and markers are measured on
// it.
std::vector<engine::Vec2> GameLine::DrawnPoints() const {
    std::vector<engine::Vec2> drawn;
    if (_pos.empty()) return drawn;
    drawn.push_back(_pos.front().xy());
    const float r = Vec3::Distance(_pos.front(), _circleCenter);
    const bool arc = gameLineType == GameLineTypes::CirclePart && r > 0;
    // The angle that keeps a chord within DrawnArcTolerance of the circle.
    const float step = arc ? 2 * std::acos(std::max(0.0f, 1 - DrawnArcTolerance / r)) : 0;
    for (size_t i = 1; i < _pos.size(); ++i) {
        const Vec2 from = (_pos[i - 1] - _circleCenter).xy(), to = (_pos[i] - _circleCenter).xy();
        const float start = std::atan2(from.y, from.x);
        // The remainder picks the shorter way round, so 170 to -170 degrees gives 20, not -340.
        // Neighbouring samples must therefore lie less than half a turn apart.
        const float sweep =
            std::remainder(std::atan2(to.y, to.x) - start, 2 * std::numbers::pi_v<float>);
        // A sweep of 0.5 with step 0.2 gives 3 pieces, cap permitting, so two vertices are added.
        // The step is 0 for straight lines, and must not be divided by.
        const int pieces = arc && step > 0
                               ? std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / step)), 1,
                                            MaxDrawnPiecesPerSample)
                               : 1;
        for (int k = 1; k < pieces; ++k) {
            const float a = start + sweep * k / pieces;
            drawn.push_back(_circleCenter.xy() + Vec2{std::cos(a), std::sin(a)} * r);
        }
        drawn.push_back(_pos[i].xy());
    }
    return drawn;
}

// Sums the chords between samples, the same measure GetPointPositionByLength walks, so the two
// agree.
float GameLine::GetLength() const {
    float length = 0;
    for (size_t i = 1; i < _pos.size(); ++i) length += Vec3::Distance(_pos[i], _pos[i - 1]);
    return length;
}

// With two segments of 10, length 14 lands 4/10 along the second. Lengths past the end give the
// last sample.
Vec3 GameLine::GetPointPositionByLength(float length) const {
    if (_pos.empty()) return {};
    float covered = 0;
    for (size_t i = 1; i < _pos.size(); ++i) {
        const float segment = Vec3::Distance(_pos[i], _pos[i - 1]);
        if (length <= covered + segment)
            return _pos[i - 1] + (_pos[i] - _pos[i - 1]) * ((length - covered) / segment);
        covered += segment;
    }
    return _pos.back();
}

int GameLine::MarkerSegmentCount(float length, float pointRadius) {
    // nearbyint rounds halves to the even neighbour under the default rounding mode. A count
    // beyond int (an endless line, a zero radius) saturates rather than overflowing the cast.
    const float count = std::nearbyint(length / pointRadius * 0.5f);
    // Zero length over zero radius is NaN, which would slip past the comparison below and make the
    // cast undefined.
    if (std::isnan(count)) return 0;
    if (count >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return std::max(static_cast<int>(count), 0);
}

std::vector<Vec3> GameLine::GetControlPoints() {
    const float length = GetLength();
    const float p = GameSettings::Instance().pointRadius;
    // A line too short for one segment, or too long for MaxMarkerSegments, is rejected when a
    // level is read; the clamp keeps the arithmetic finite and the list small until then.
    const int n = std::clamp(MarkerSegmentCount(length, p), 1, MaxMarkerSegments);
    // The radius is stretched or shrunk so that whole segments fill the line: length 100 with
    // point radius 20 rounds 2.5 to 2 segments, giving radius 25 and markers at 0, 50 and 100.
    controlPointRadius = length * p / (2 * p * n);
    std::vector<Vec3> result;
    result.reserve(n + 1);
    for (int i = 0; i <= n; ++i)
        result.push_back(GetPointPositionByLength(2 * controlPointRadius * i));
    return result;
}

float GameLine::LengthAtNearestSample(Vec3 position) const {
    float best = (_pos.empty() ? Vec3{} : _pos[0] - position).SqrLength();
    float bestLength = 0, covered = 0;
    for (size_t i = 1; i < _pos.size(); ++i) {
        covered += Vec3::Distance(_pos[i], _pos[i - 1]);
        const float d = (_pos[i] - position).SqrLength();
        // On a tie the earlier sample wins.
        if (d < best) {
            best = d;
            bestLength = covered;
        }
    }
    return bestLength;
}

// Lengths 20 and 60 with position a quarter of the way across give 30. The two controls must not
// coincide, as their distance is the divisor.
Vec3 GameLine::GetPointPositionByControlPoints(Vec3 controlA, Vec3 controlB, Vec3 position) const {
    const float lengthA = LengthAtNearestSample(controlA);
    const float lengthB = LengthAtNearestSample(controlB);
    const float f = Vec3::Distance(position, controlA) / Vec3::Distance(controlA, controlB);
    return GetPointPositionByLength(lengthA + (lengthB - lengthA) * f);
}

// _pos must be rebuilt first, because the markers, drawn points and length are all derived from
// it.
void GameLine::Regenerate() {
    if (!pointA || !pointB || pointA == pointB) return;
    const Vec3 a = pointA->localPosition();
    const Vec3 b = pointB->localPosition();
    if (gameLineType == GameLineTypes::Linear)
        _pos = {a, b};
    else
        BuildArc(a, b);
    points = GetControlPoints();
    if (auto* graphic = node().GetComponent<engine::Polyline>()) {
        const GameSettings& settings = GameSettings::Instance();
        graphic->color = settings.Colors().figure;
        const engine::Node* above = node().parent() ? node().parent()->parent() : nullptr;
        const float scale = above && above->localScale.x != 0 ? above->localScale.x : 1;
        // Dividing cancels the grandparent's scale: thickness 10 under scale 0.5 is stored as 20.
        graphic->thickness = settings.lineThickness / scale;
        graphic->points = DrawnPoints();
    }
    lineLength = GetLength();
}

}  // namespace unbroken
