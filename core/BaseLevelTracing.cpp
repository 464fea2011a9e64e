// Following the finger: starting a stroke, choosing the next point, progress along a segment,
// arrival, roll-back, mistakes and the reset after one.
#include <algorithm>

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
        if (_needCheckForComplete) {
            _needCheckForComplete = false;
            CheckForComplete();
            return;
        }
        isTouching = false;
        if (currentControlPoint) Error();
        currentControlPoint = nullptr;
        _currentGameLine = nullptr;
        needUntouch = false;
        fingerNearLinePoint = false;
        return;
    }
    if (needUntouch || LifeCount() < 1) return;
    isTouching = true;

    Vec3 world;
    if (!_autoComplete || _userTouch) {
        _needCheckForComplete = true;
        world = engine.camera.ScreenToWorldPoint(engine.input.mousePosition());
    } else {
        const float t = std::min(1.0f, std::max(0.0f, engine.time.deltaTime * 5));
        world = _lastMouseWorld + (_endPosition - _lastMouseWorld) * t;
        if ((world - _endPosition).SqrLength() < 16) {
            _autoComplete = false;
            CheckForComplete();
            if (complete) return;
        }
    }
    _lastMouseWorld = world;
    Vec3 local = node().InverseTransformPoint(world);
    local.z = 0;
    FollowFinger(world, local);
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

void BaseLevel::FollowFinger(Vec3 world, Vec3 local) {
    engine::Engine& engine = Current();
    if (!currentControlPoint) {
        // Only a press made on this level starts a stroke; the automatic finish needs none.
        if (!_pressOnLevel && !_autoComplete) return;
        FindFirstPoint(local);
        UpdateNextControlPoint(local);
    }
    if (!currentControlPoint) return;
    UpdateNextControlPoint(local);
    if (!nextControlPoint || !_currentGameLine) return;

    float p = GetProgressToNextPoint(local);
    while (p < 0 && currentControlPoint->maxCount == 1) {
        if (!RollBackStep()) return;
        p = GetProgressToNextPoint(local);
    }
    _realProgress = std::clamp(p * 1.1f, 0.0f, 1.0f);
    if (_realProgress < 1) {
        for (ControlPoint* near : nextControlPoint->nearControlPoints) {
            if (near == currentControlPoint || near == lastControlPoint() || near->count == 0)
                continue;
            if (Vec3::Distance(near->node().localPosition(), local) <= 1.5f * near->radius) {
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
    }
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
    if (!CheckForComplete() && !_autoComplete) Error();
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
    current->touchIndex = -1;
    nextControlPoint = current;
    _touchIndex -= 1;
    currentControlPoint = last;
    _historyControlPoints.pop_back();
    _currentGameLine = GetLineByControlPoints(currentControlPoint, nextControlPoint);
    return true;
}

void BaseLevel::GoToNextPoint(Vec3 local) {
    MoveStroke(nextControlPoint);
    UpdateNextControlPoint(local);
    if (currentControlPoint) {
        const StepFault fault = JudgeStep();
        if (fault == StepFault::Overrun || fault == StepFault::Cross)
            Error();
        else if (!CheckForComplete() && fault == StepFault::Repeat)
            Error();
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

void BaseLevel::Error() {
    if (complete) return;
    if (LevelHost* host = LevelHost::Current(); host && lastControlPoint()) host->ReportMistake();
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
}

}  // namespace unbroken
