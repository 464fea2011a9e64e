// Following the finger: starting a stroke, choosing the next point, progress along a segment,
// arrival, roll-back, mistakes and the reset after one.
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/BaseLevel.h"
#include "core/ControlPoint.h"
#include "core/GameLine.h"
#include "core/LevelHost.h"
#include "core/LineDraw.h"
#include "engine/Engine.h"

namespace unbroken {

using engine::Vec3;

namespace {

engine::Engine& Current() {
    return *engine::Engine::Current();
}

bool UserTouch(const engine::Input& input) {
    if (input.GetMouseButton(0)) return true;
    if (input.touchCount() != 1) return false;
    const engine::TouchPhase phase = input.touches().front().phase;
    return phase != engine::TouchPhase::Canceled && phase != engine::TouchPhase::Ended;
}

// How far the finger may be from a line and still move the stroke along it, in control-point
// radii: the reach within which a touch starts a stroke.
constexpr float FollowReach = 3.5f;
// The stroke arrives at a point once its progress, lengthened by a tenth, reaches 1; a roll-back
// must leave the finger short of that, or the stroke would arrive again in the same frame.
constexpr float ArrivalProgress = 1 / 1.1f;

struct Projection {
    float t;         // along the segment, 0 at its start and 1 at its end, not clamped
    float distance;  // from the closest point of the segment
};

// With `openStart` the segment goes on past `from` as a ray.
Projection Project(Vec3 p, Vec3 from, Vec3 to, bool openStart = false) {
    const Vec3 d = to - from;
    const float lengthSq = d.SqrLength();
    const float t = lengthSq > 0 ? Vec3::Dot(p - from, d) / lengthSq : 0;
    const float closest = std::min(t, 1.0f);
    return {t, Vec3::Distance(p, from + d * (openStart ? closest : std::max(closest, 0.0f)))};
}

bool PressBegan(const engine::Input& input) {
    if (input.GetMouseButtonDown(0)) return true;
    return input.touchCount() == 1 && input.touches().front().phase == engine::TouchPhase::Began;
}

}  // namespace

void BaseLevel::Update() {
    // A completed level no longer follows the finger; it waits to be replaced.
    if (complete) return;
    engine::Engine& engine = Current();
    _userTouch = UserTouch(engine.input);
    TrackPress(engine);
    if (!_userTouch && !_autoComplete) {
        // The way the finger went before it was lifted is traced before the lift is judged: a
        // lift far beyond the last position followed may still finish the figure.
        if (_walking && isTouching && currentControlPoint && !needUntouch && LifeCount() >= 1) {
            _userTouch = true;
            FollowPath(PointerPath(engine));
            _userTouch = false;
            if (complete) return;
        }
        _walking = false;
        if (_needCheckForComplete) {
            _needCheckForComplete = false;
            CheckForComplete();
            return;
        }
        isTouching = false;
        if (currentControlPoint) Error(MistakeReason::FingerLifted);
        _fingerTracked = false;
        currentControlPoint = nullptr;
        _currentGameLine = nullptr;
        needUntouch = false;
        fingerNearLinePoint = false;
        return;
    }
    if (needUntouch || LifeCount() < 1) return;
    isTouching = true;

    if (!_autoComplete || _userTouch) {
        _needCheckForComplete = true;
        FollowPath(PointerPath(engine));
        return;
    }
    // The automatic finish moves a finger of its own towards the end of the stroke.
    const float t = std::min(1.0f, std::max(0.0f, engine.time.deltaTime * 5));
    const Vec3 world = _lastMouseWorld + (_endPosition - _lastMouseWorld) * t;
    if ((world - _endPosition).SqrLength() < 16) {
        _autoComplete = false;
        CheckForComplete();
        if (complete) return;
    }
    _walking = true;
    FollowPath({world});
}

std::vector<Vec3> BaseLevel::PointerPath(const engine::Engine& engine) const {
    std::vector<Vec3> path;
    for (const engine::Vec2 sample : engine.input.pointerSamples())
        path.push_back(engine.camera.ScreenToWorldPoint(sample));
    if (path.empty())
        path.push_back(engine.camera.ScreenToWorldPoint(engine.input.mousePosition()));
    return path;
}

void BaseLevel::FollowPath(const std::vector<Vec3>& path) {
    // Between two positions the finger went straight, or round the corner the stroke is heading
    // for; the stroke follows it there in steps no longer than half the shortest marker
    // spacing, so every corner, junction and roll-back on the way is met and every rule judged,
    // however far the finger went since the last frame.
    auto ended = [&] { return complete || needUntouch; };
    bool arrived = false;
    auto walk = [&](const Vec3 from, const Vec3 to) {
        const float length = Vec3::Distance(FigureOf(from), FigureOf(to));
        const int steps = std::max(1, static_cast<int>(std::ceil(length / _walkStep)));
        for (int i = 1; i <= steps; ++i) {
            const float f = static_cast<float>(i) / steps;
            arrived = FollowAt(i == steps ? to : from + (to - from) * f);
            if (ended()) return false;
        }
        return true;
    };
    for (const Vec3& target : path) {
        if (!_walking) {
            _walking = true;
            _reportGap = 0;
            arrived = FollowAt(target);
            if (ended()) return;
            continue;
        }
        Vec3 from = _lastMouseWorld;
        const float gap = Vec3::Distance(FigureOf(from), FigureOf(target));
        for (size_t turns = 0; turns < _controlPoints.size(); ++turns) {
            const std::optional<Vec3> corner = CornerOnTheWay(from, target, _reportGap);
            if (!corner) break;
            if (!walk(from, *corner)) return;
            from = *corner;
        }
        _reportGap = gap;
        if (!walk(from, target)) return;
    }
    // A step that arrived at a point may leave the finger past the next one as well: the
    // stroke catches up where the finger is now, not in the frames after.
    for (size_t i = 0; arrived && i < _controlPoints.size(); ++i) {
        const int reached = _touchIndex;
        FollowAt(_lastMouseWorld);
        if (ended()) return;
        arrived = _touchIndex > reached;
    }
}

std::optional<Vec3> BaseLevel::CornerOnTheWay(Vec3 fromWorld, Vec3 toWorld, float pace) const {
    // A finger reported seldom is seen on one line and next on another line that meets it at a
    // corner; the straight way between the two cuts the corner, by far at a sharp one, and the
    // stroke would be left behind on the first line or even rolled back along it. The finger
    // went round the corner: the way goes through it when the corner ends the line the stroke
    // is on, the straight way passes it within reach, and the finger's next position is nearer
    // a line going on from the corner, with a visit left, than the stroke's own line.
    ControlPoint* last = lastControlPoint();
    if (!currentControlPoint || !last) return std::nullopt;
    const GameLine* line = GetLineByControlPoints(last, currentControlPoint);
    if (!line) return std::nullopt;
    const Vec3 from = FigureOf(fromWorld), to = FigureOf(toWorld);
    // The way round must fit the finger's pace: a finger reported often, a few units at a
    // time, went where it was reported, and one that cuts a corner by itself is judged as it
    // went; only one reported seldom can have gone round the corner unseen.
    const float longest = 2 * std::max(pace, Vec3::Distance(from, to));
    // The corner: the figure point that ends the stroke's line ahead, no farther along it than
    // the finger can have gone.
    ControlPoint* corner = currentControlPoint;
    ControlPoint* before = last;
    float along = -Vec3::Distance(from, LocalOf(*corner));
    while (!corner->anchorPoint) {
        if (corner->nearControlPoints.size() != 2) return std::nullopt;
        ControlPoint* ahead = corner->nearControlPoints[0] == before ? corner->nearControlPoints[1]
                                                                     : corner->nearControlPoints[0];
        along += Vec3::Distance(LocalOf(*corner), LocalOf(*ahead));
        if (along > longest) return std::nullopt;
        before = corner;
        corner = ahead;
    }
    const Vec3 at = LocalOf(*corner);
    const float reach = FollowReach * corner->radius;
    if (Vec3::Distance(from, at) < _walkStep / 4 ||
        Vec3::Distance(from, at) + Vec3::Distance(at, to) > longest)
        return std::nullopt;
    if (Project(at, from, to).distance > reach || DistanceToLine(*line, from) > reach)
        return std::nullopt;

    // The finger is on its way to the corner, not already round it, and its next position lies
    // along a line going on from the corner.
    float onward = INFINITY, onwardFrom = INFINITY;
    for (ControlPoint* near : corner->nearControlPoints) {
        if (near->count <= 0 || near == before) continue;
        const GameLine* other = GetLineByControlPoints(corner, near);
        if (!other || other == line) continue;
        onward = std::min(onward, DistanceToLine(*other, to));
        onwardFrom = std::min(onwardFrom, DistanceToLine(*other, from));
    }
    if (onward > reach || DistanceToLine(*line, to) <= onward ||
        DistanceToLine(*line, from) >= onwardFrom)
        return std::nullopt;
    return corner->node().position();
}

Vec3 BaseLevel::FigureOf(Vec3 world) const {
    Vec3 local = node().InverseTransformPoint(world);
    local.z = 0;
    return local;
}

bool BaseLevel::FollowAt(Vec3 world) {
    _lastMouseWorld = world;
    return FollowFinger(world, FigureOf(world));
}

void BaseLevel::TrackPress(const engine::Engine& engine) {
    // A press this level did not see begin (made on another screen, or before a gap in its
    // updates while it was hidden) belongs to someone else, and so does a consumed one.
    const long frame = engine.time.frameCount;
    if (frame != _lastUpdateFrame + 1) _pressOnLevel = false;
    _lastUpdateFrame = frame;
    if (PressBegan(engine.input)) _pressOnLevel = true;
    if (!_userTouch || engine.input.pressConsumed()) _pressOnLevel = false;
}

bool BaseLevel::FollowFinger(Vec3 world, Vec3 local) {
    engine::Engine& engine = Current();
    if (!currentControlPoint) {
        // Only a press made on this level starts a stroke; the automatic finish needs none.
        if (!_pressOnLevel && !_autoComplete) return false;
        FindFirstPoint(local);
        UpdateNextControlPoint(local);
    }
    if (!currentControlPoint) return false;
    UpdateNextControlPoint(local);
    if (!nextControlPoint || !_currentGameLine) return false;

    float p = GetProgressToNextPoint(local);
    // The finger's movement since the last frame tells a finger going back from one that cuts
    // a corner on its way forward.
    const Vec3 moved = _fingerTracked ? local - _lastFingerLocal : Vec3{};
    _lastFingerLocal = local;
    _fingerTracked = true;
    if (const ControlPoint* last = lastControlPoint();
        last && Project(local, LocalOf(*last), LocalOf(*currentControlPoint)).t >= ArrivalProgress)
        _fingerReachedCurrent = true;
    // Only a finger that got to the current point can go back from it: one that turns early
    // at a sharp corner, the stroke having skipped ahead to it, is still going forward, and so
    // is one already halfway along the segment ahead, whichever way its last move pointed.
    auto retreating = [&] {
        const ControlPoint* last = lastControlPoint();
        if (!last || !_fingerReachedCurrent || p >= 0.5f) return false;
        const Vec3 current = LocalOf(*currentControlPoint);
        const float back = Vec3::Dot(moved, (LocalOf(*last) - current).Normalized());
        const float ahead = Vec3::Dot(moved, (LocalOf(*nextControlPoint) - current).Normalized());
        return back > 0 && back > ahead && FingerBackOnTracedSegment(local);
    };
    // The reach rule comes first: a finger out of reach of the piece the stroke would undo has
    // left the figure, and whichever way it goes it undoes nothing. A junction holds the stroke
    // too: it is not rolled back past.
    while (currentControlPoint->maxCount == 1 && FingerNearTracedSegment(local) &&
           (p < 0 || retreating())) {
        if (!RollBackStep()) return false;
        p = GetProgressToNextPoint(local);
    }
    // A finger away from the line, or gone back along the traced one to a junction that holds
    // the stroke, moves the stroke no further along it.
    const bool hold =
        !_autoComplete && (!FingerNearLine(*_currentGameLine, local) ||
                           FingerBackOnTracedSegment(local) || FingerLeavingBack(local, moved));
    if (hold) p = std::min(p, _lastProgress);
    _realProgress = std::clamp(p * 1.1f, 0.0f, 1.0f);
    // Skipping ahead is for a finger on its way forward, never for one going back: after a
    // roll-back only a move towards the next point lets the stroke skip ahead again.
    if (Vec3::Dot(moved, LocalOf(*nextControlPoint) - LocalOf(*currentControlPoint)) > 0)
        _rollingBack = false;
    if (_realProgress < 1) {
        const Vec3 next = LocalOf(*nextControlPoint);
        // The way back along the stroke from the current point, to tell a finger moving on
        // past a sharp corner from one moving back along the line before it.
        const ControlPoint* last = lastControlPoint();
        const Vec3 backward =
            last ? (LocalOf(*last) - LocalOf(*currentControlPoint)).Normalized() : Vec3{};
        // Just rolled back onto the stroke's first point there is no line before it, and a
        // finger going on back along the segment ahead is no finger moving on past its end.
        const Vec3 towardCurrent = (LocalOf(*currentControlPoint) - next).Normalized();
        for (ControlPoint* near : nextControlPoint->nearControlPoints) {
            if (near == currentControlPoint || near == lastControlPoint() || near->count == 0)
                continue;
            const Vec3 beyond = LocalOf(*near);
            const bool atBeyond =
                !hold && !_rollingBack && Vec3::Distance(beyond, local) <= 1.5f * near->radius;
            // A stroke held back catches up: a finger already moving on along the segment past
            // the next point, within reach of it, takes the stroke to the next point.
            const Projection along = Project(local, next, beyond);
            const float onward = Vec3::Dot(moved, (beyond - next).Normalized());
            const bool alongBeyond =
                (hold || _rollingBack) && along.t > 0 && along.t <= 1 &&
                along.distance <= FollowReach * std::max(near->radius, nextControlPoint->radius) &&
                onward > 0 && onward > Vec3::Dot(moved, backward) &&
                onward > Vec3::Dot(moved, towardCurrent);
            if (atBeyond || alongBeyond) {
                _realProgress = 1;
                break;
            }
        }
    }
    _lastProgress = p;

    const Vec3 currentWorld = currentControlPoint->node().position();
    const Vec3 nextWorld = nextControlPoint->node().position();
    Vec3 tip = currentWorld + (nextWorld - currentWorld) * std::clamp(_realProgress, 0.0f, 1.0f);
    fingerNearLinePoint =
        (currentWorld - world).xy().Length() < 2 * Vec3::Distance(currentWorld, nextWorld);

    if (_currentGameLine->gameLineType == GameLine::GameLineTypes::CirclePart) {
        const engine::Node& lineNode = _currentGameLine->node();
        const Vec3 from = LocalOf(*currentControlPoint);
        const Vec3 to = LocalOf(*nextControlPoint);
        const Vec3 t = lineNode.InverseTransformPoint(tip);
        tip =
            lineNode.TransformPoint(_currentGameLine->GetPointPositionByControlPoints(from, to, t));
        const int n = currentControlPoint->anchorPoint || nextControlPoint->anchorPoint ? 5 : 1;
        for (int k = 1; k <= n; ++k) {
            const float f = static_cast<float>(k) / (n + 1);
            const Vec3 pk = from * (1 - f) + t * f;
            if (lineDraw)
                lineDraw->Insert(
                    lineNode.TransformPoint(
                        _currentGameLine->GetPointPositionByControlPoints(from, to, pk)),
                    k, n + 2);
        }
    } else if (lineDraw) {
        lineDraw->SetDefaultCount();
    }
    if (lineDraw) lineDraw->touchPosition = Vec3(engine.camera.WorldToScreenPoint(tip));

    if (_realProgress >= 1) {
        GoToNextPoint(local);
        // The arrival that completes the level has already removed the stroke; a new piece
        // would be left behind on the finished figure.
        if (lineDraw && !complete) {
            lineDraw->NewLine();
            lineDraw->SetDefaultCount();
        }
        return true;
    }
    return false;
}

bool BaseLevel::FingerBackOnTracedSegment(Vec3 local) const {
    const ControlPoint* last = lastControlPoint();
    if (!last || !nextControlPoint) return false;
    const Vec3 current = LocalOf(*currentControlPoint);
    const Vec3 from = LocalOf(*last);
    // The traced segment goes on backwards as a ray: a finger that has gone back past the
    // point before is still going back along it.
    const Projection back = Project(local, from, current, true);
    if (back.t >= ArrivalProgress) return false;
    if (back.distance > FollowReach * std::max(last->radius, currentControlPoint->radius))
        return false;
    // Going back means more back along the segment than beside it; a finger that wavers
    // beside the line just after an arrival does not undo the arrival.
    const float behind = (1 - back.t) * Vec3::Distance(from, current);
    if (behind <= back.distance) return false;
    return back.distance < Project(local, current, LocalOf(*nextControlPoint)).distance;
}

bool BaseLevel::FingerNearTracedSegment(Vec3 local) const {
    const ControlPoint* last = lastControlPoint();
    if (!last) return false;
    return Project(local, LocalOf(*last), LocalOf(*currentControlPoint)).distance <=
           FollowReach * std::max(last->radius, currentControlPoint->radius);
}

bool BaseLevel::FingerLeavingBack(Vec3 local, Vec3 moved) const {
    // Within the last stretch of the traced segment a finger going back is not yet far enough
    // back to roll the stroke back, but it is not going on along the segment ahead either.
    const ControlPoint* last = lastControlPoint();
    if (!last || !nextControlPoint) return false;
    const Vec3 current = LocalOf(*currentControlPoint);
    const Vec3 next = LocalOf(*nextControlPoint);
    const Projection back = Project(local, LocalOf(*last), current);
    if (back.t >= 1) return false;
    const float backward = Vec3::Dot(moved, (LocalOf(*last) - current).Normalized());
    const float ahead = Vec3::Dot(moved, (next - current).Normalized());
    return backward > 0 && backward > ahead &&
           back.distance < Project(local, current, next).distance;
}

bool BaseLevel::FingerNearLine(const GameLine& line, Vec3 local) const {
    return DistanceToLine(line, local) <=
           FollowReach * std::max(currentControlPoint->radius, nextControlPoint->radius);
}

float BaseLevel::DistanceToLine(const GameLine& line, Vec3 local) const {
    auto figure = [&](const engine::Node& n, Vec3 p) {
        const Vec3 at = node().InverseTransformPoint(n.TransformPoint(p));
        return Vec3{at.x, at.y, 0};
    };
    const auto& samples = line.Samples();
    if (samples.size() < 2) {
        if (!line.pointA || !line.pointB) return INFINITY;
        return Project(local, figure(*line.pointA, {}), figure(*line.pointB, {})).distance;
    }
    float nearest = INFINITY;
    Vec3 previous = figure(line.node(), samples.front());
    for (size_t i = 1; i < samples.size(); ++i) {
        const Vec3 at = figure(line.node(), samples[i]);
        nearest = std::min(nearest, Project(local, previous, at).distance);
        previous = at;
    }
    return nearest;
}

void BaseLevel::FindFirstPoint(Vec3 local) {
    auto collect = [&](bool anchoredOnly) {
        std::vector<std::pair<float, ControlPoint*>> found;
        for (ControlPoint* point : _controlPoints) {
            if (anchoredOnly && !point->anchorPoint) continue;
            const float d = Vec3::Distance(point->node().localPosition(), local);
            if (d <= 3.5f * point->radius) found.emplace_back(d, point);
        }
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return found;
    };
    auto candidates = collect(true);
    if (candidates.empty()) candidates = collect(false);
    if (candidates.empty()) return;

    ControlPoint* first = candidates.front().second;
    currentControlPoint = first;
    _firstControlPoint = first;
    if (first->maxCount == 1) first->count -= 1;
    first->touchIndex = _touchIndex;
    if (lineDraw) {
        lineDraw->touchPosition =
            Vec3(Current().camera.WorldToScreenPoint(first->node().position()));
        lineDraw->Step();
    }
    if (first->gameLine) _currentGameLine = first->gameLine;
    _historyControlPoints.clear();
}

void BaseLevel::UpdateNextControlPoint(Vec3 local) {
    if (!currentControlPoint) return;
    ControlPoint* best = nullptr;
    float bestDistance = 0;
    for (ControlPoint* near : currentControlPoint->nearControlPoints) {
        if (near->count <= 0 || near == currentControlPoint || near == lastControlPoint()) continue;
        const float d = (near->node().localPosition() - local).SqrLength();
        if (!best || d < bestDistance) {
            best = near;
            bestDistance = d;
        }
    }
    if (best) {
        nextControlPoint = best;
        _currentGameLine = GetLineByControlPoints(currentControlPoint, nextControlPoint);
        return;
    }
    if (!CheckForComplete() && !_autoComplete) Error(MistakeReason::DeadEnd);
}

float BaseLevel::GetProgressToNextPoint(Vec3 local) const {
    const Vec3 c = LocalOf(*currentControlPoint);
    const Vec3 n = LocalOf(*nextControlPoint);
    const Vec3 direction = n - c;
    const float lengthSq = direction.SqrLength();
    const Vec3 projection =
        lengthSq > 0 ? c + direction * (Vec3::Dot(local - c, direction) / lengthSq) : c;
    const engine::Node& frame = recognizeContainer ? *recognizeContainer : node();
    const Vec3 q = frame.TransformPoint(projection);
    const Vec3 currentWorld = currentControlPoint->node().position();
    const Vec3 nextWorld = nextControlPoint->node().position();
    const float d1 = Vec3::Distance(currentWorld, q);
    const float d2 = Vec3::Distance(nextWorld, q);
    const float d = Vec3::Distance(currentWorld, nextWorld);
    if (d1 + d2 <= 1.01f * d) return d1 / d;
    if (d1 >= d2) return 1;
    if (d2 > d) return -1;
    return 0;
}

bool BaseLevel::RollBackStep() {
    ControlPoint* last = lastControlPoint();
    if (!last) return false;
    if (lineDraw && !lineDraw->RemoveLastLine(false)) return false;
    ControlPoint* current = currentControlPoint;
    current->count += 1;
    if (nextControlPoint) {
        current->RemoveConnect(nextControlPoint);
        nextControlPoint->RemoveConnect(current);
    }
    current->RemoveConnect(last);
    last->RemoveConnect(current);
    nextControlPoint = current;
    _touchIndex -= 1;
    currentControlPoint = last;
    _historyControlPoints.pop_back();
    // A point passed before keeps the step index of that pass (the crossing check pairs passes
    // by it); one not passed before has none.
    const auto earlier =
        std::find(_historyControlPoints.rbegin(), _historyControlPoints.rend(), current);
    current->touchIndex = earlier == _historyControlPoints.rend()
                              ? -1
                              : static_cast<int>(_historyControlPoints.rend() - earlier) - 1;
    // The finger passed this point on its way in, and is on its way back.
    _fingerReachedCurrent = true;
    _rollingBack = true;
    _currentGameLine = GetLineByControlPoints(currentControlPoint, nextControlPoint);
    return true;
}

void BaseLevel::GoToNextPoint(Vec3 local) {
    MoveStroke(nextControlPoint);
    _rollingBack = false;
    _fingerReachedCurrent =
        Project(local, LocalOf(*lastControlPoint()), LocalOf(*currentControlPoint)).t >=
        ArrivalProgress;
    UpdateNextControlPoint(local);
    if (currentControlPoint) {
        const StepFault fault = JudgeStep();
        if (fault == StepFault::Overrun)
            Error(MistakeReason::LineTraced);
        else if (fault == StepFault::Cross)
            Error(MistakeReason::Crossing);
        else if (!CheckForComplete() && fault == StepFault::Repeat)
            Error(MistakeReason::LineTraced);
    }
    nextControlPoint = nullptr;
    _lastProgress = 0;
    _realProgress = 0;
}

void BaseLevel::MoveStroke(ControlPoint* next) {
    _historyControlPoints.push_back(currentControlPoint);
    currentControlPoint = next;
    currentControlPoint->count -= 1;
    _touchIndex += 1;
    currentControlPoint->touchIndex = _touchIndex;
    ControlPoint* last = lastControlPoint();
    last->AddConnect(currentControlPoint);
    currentControlPoint->AddConnect(last);
    if (currentControlPoint->gameLine) _currentGameLine = currentControlPoint->gameLine;
}

BaseLevel::StepFault BaseLevel::JudgeStep() const {
    ControlPoint* current = currentControlPoint;
    ControlPoint* last = lastControlPoint();
    if (!current || !last) return StepFault::None;
    if (current->count < 0) return StepFault::Overrun;
    if (current != _firstControlPoint && (!current->CheckForCross() || !last->CheckForCross()))
        return StepFault::Cross;
    const auto passes =
        std::count_if(last->connectedControlPoints.begin(), last->connectedControlPoints.end(),
                      [&](const ConnectInfo& c) { return c.controlPoint == current; });
    return passes >= 2 ? StepFault::Repeat : StepFault::None;
}

void BaseLevel::Error(MistakeReason reason) {
    if (complete) return;
    if (LevelHost* host = LevelHost::Current(); host && lastControlPoint())
        host->ReportMistake(reason);
    _autoComplete = false;
    Clear();
}

void BaseLevel::Clear() {
    fingerNearLinePoint = false;
    needUntouch = true;
    _touchIndex = 0;
    for (ControlPoint* point : _controlPoints) {
        point->count = point->maxCount;
        point->connectedControlPoints.clear();
        point->touchIndex = -1;
    }
    _historyControlPoints.clear();
    currentControlPoint = nullptr;
    nextControlPoint = nullptr;
    _lastProgress = 0;
    _fingerTracked = false;
    _rollingBack = false;
}

}  // namespace unbroken
