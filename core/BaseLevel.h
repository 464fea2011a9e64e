// The component on a level's root node: builds the control-point graph from the figure's lines,
// follows the finger every frame and moves the stroke through the graph, judges mistakes, checks
// completion and shows the final picture. Figure space is this node's local frame, shared by
// the control-point container, the figure points and the line nodes.
#pragma once

#include <optional>
#include <vector>

#include "core/LevelHost.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Task.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace unbroken {

class ControlPoint;
class GameLine;
class LineDraw;

class BaseLevel : public engine::Component {
  public:
    // Template references.
    engine::Ref<engine::Node> recognizeContainer;
    std::vector<engine::Ref<engine::Node>> hintOrder;
    std::vector<GameLine*> hintOrderLines;
    engine::Ref<engine::Node> image;
    engine::Ref<engine::Node> pointDots;  // the figure points' dots; hidden with the lines
    LineDraw* lineDraw = nullptr;
    // The caption id of a lesson: its tutorial hint starts by itself wherever it stands in the
    // play order, with this caption in place of the usual one. Empty for other levels.
    std::string lessonText;

    // Tracing state read by the stroke drawing and the game screen.
    bool complete = false;
    bool isTouching = false;
    bool needUntouch = false;
    bool fingerNearLinePoint = false;
    ControlPoint* currentControlPoint = nullptr;
    ControlPoint* nextControlPoint = nullptr;

    engine::Node* FirstPoint() const;
    ControlPoint* lastControlPoint() const {
        return _historyControlPoints.empty() ? nullptr : _historyControlPoints.back();
    }

    // Read-only views for the game screen, tools and tests.
    const std::vector<ControlPoint*>& controlPoints() const { return _controlPoints; }
    const std::vector<GameLine*>& gameLines() const { return _gameLines; }
    const std::vector<GameLine*>& fakeGameLines() const { return _fakeGameLines; }
    const std::vector<ControlPoint*>& historyControlPoints() const { return _historyControlPoints; }
    int touchIndex() const { return _touchIndex; }
    ControlPoint* firstControlPoint() const { return _firstControlPoint; }
    float lastProgress() const { return _lastProgress; }
    float realProgress() const { return _realProgress; }
    bool autoComplete() const { return _autoComplete; }
    bool finalGenerated() const { return _finalGenerated; }
    float hintLength() const { return _hintLength; }

    void Start() override;
    void Update() override;

    // Graph.
    void GenerateControlPoints();
    ControlPoint* GetControlPointByTransform(const engine::Node* figurePoint) const;
    static ControlPoint* GetClosestPoint(ControlPoint* a, ControlPoint* b, ControlPoint* original);
    GameLine* GetLineByControlPoints(ControlPoint* pointA, ControlPoint* pointB) const;
    GameLine* GetLineByControlPoints(const engine::Node* a, const engine::Node* b);

    // Tracing; `local` is the finger in figure space with z = 0.
    void FindFirstPoint(engine::Vec3 local);
    void UpdateNextControlPoint(engine::Vec3 local);
    float GetProgressToNextPoint(engine::Vec3 local) const;
    void GoToNextPoint(engine::Vec3 local);
    void Error(MistakeReason reason);

    // The arrival at a point, without a finger: what GoToNextPoint does to the stroke, for tools
    // that search the figure by the game's own rules. MoveStroke passes on to `next`, a
    // neighbour of the current point; JudgeStep says what the rules make of that last step
    // (a repeated pass is forgiven by the caller when it completes the level); RollBackStep
    // undoes one step and is false when there is none.
    enum class StepFault { None, Overrun, Cross, Repeat };
    void MoveStroke(ControlPoint* next);
    StepFault JudgeStep() const;
    bool RollBackStep();
    void Clear();

    // Completion and the final picture.
    bool CheckForComplete();
    void OnComplete();
    engine::Task CompleteWithDelay();
    engine::Task WaitGameWindowAndGenerate();

    // The solution path.
    void CalcHintLength();
    engine::Vec3 GetHintWorldPosition(float len) const;

    // The hint trail (BaseLevelHint.cpp). `hintTask` is set while a hint has been started and
    // not hidden; the task itself runs on the shared task host.
    std::optional<engine::TaskHandle> hintTask;
    void ShowHint(bool isTutorial);
    void HideHint();
    engine::Task StartHintAnimation(bool isTutorial);
    // On the first positions of the play order the hint starts by itself.
    void StartTutorialHint();
    void OnDestroy() override;

    // Authoring commands; each returns false when it logged a failure.
    bool SetOrder();
    bool Validate();
    bool CheckForDoubles();

  private:
    ControlPoint* CreateControlPoint();
    void TidyControlPoints();
    // The pointer's samples of this frame in world space; its position when it reported none.
    std::vector<engine::Vec3> PointerPath(const engine::Engine& engine) const;
    // Follows the finger along the path from where it was last followed.
    void FollowPath(const std::vector<engine::Vec3>& path);
    // One step of the stroke with the finger at `world`; true when the stroke arrived at a point.
    bool FollowAt(engine::Vec3 world);
    bool FollowFinger(engine::Vec3 world, engine::Vec3 local);
    engine::Vec3 FigureOf(engine::Vec3 world) const;
    void TrackPress(const engine::Engine& engine);
    // The finger has gone back along the segment the stroke last traced, and is nearer it than
    // the segment ahead: the stroke rolls back.
    bool FingerBackOnTracedSegment(engine::Vec3 local) const;
    // The finger is within reach of the segment the stroke last traced, the one a roll-back
    // would undo.
    bool FingerNearTracedSegment(engine::Vec3 local) const;
    // The finger, still on the traced segment short of the current point, last moved back
    // along it more than on along the segment ahead: the stroke does not advance.
    bool FingerLeavingBack(engine::Vec3 local, engine::Vec3 moved) const;
    // The finger is within reach of the line the stroke is heading along.
    bool FingerNearLine(const GameLine& line, engine::Vec3 local) const;
    // Figure-space distance from `local` to the line's polyline.
    float DistanceToLine(const GameLine& line, engine::Vec3 local) const;
    // The corner the finger went round between two positions (world), when the straight way
    // between them cuts it; none when the straight way is the finger's.
    // `pace` is the finger's last move between two positions, in figure units.
    std::optional<engine::Vec3> CornerOnTheWay(engine::Vec3 from, engine::Vec3 to,
                                               float pace) const;
    engine::Vec3 LocalOf(const ControlPoint& point) const;
    void CollectLines(std::vector<GameLine*>& out) const;
    int LifeCount() const;
    // Reports a level left unfinished when the application quits.
    void ReportLeave() const;

    std::vector<ControlPoint*> _controlPoints;
    std::vector<GameLine*> _gameLines;
    std::vector<GameLine*> _fakeGameLines;
    std::vector<ControlPoint*> _historyControlPoints;
    GameLine* _currentGameLine = nullptr;
    int _touchIndex = 0;
    ControlPoint* _firstControlPoint = nullptr;
    float _lastProgress = 0;
    float _realProgress = 0;
    bool _autoComplete = false;
    engine::Vec3 _endPosition;
    engine::Vec3 _lastMouseWorld;
    // _lastMouseWorld is where this touch (or the automatic finish) was last followed, and the
    // next position is reached along the way from it.
    bool _walking = false;
    // The longest step of that way, in figure units: half the shortest marker spacing.
    float _walkStep = 1;
    // Figure-space length of the finger's last move between two reported positions.
    float _reportGap = 0;
    bool _userTouch = false;
    bool _needCheckForComplete = false;
    // The current press began while this level was following the finger, and no screen
    // consumed it; only such a press starts a stroke.
    bool _pressOnLevel = false;
    long _lastUpdateFrame = -2;
    // The finger in figure space when the stroke last followed it.
    engine::Vec3 _lastFingerLocal;
    bool _fingerTracked = false;
    // The finger itself got to the current point, rather than the stroke skipping ahead to it.
    bool _fingerReachedCurrent = false;
    // The stroke has rolled back and the finger has not turned forward since.
    bool _rollingBack = false;
    bool _finalGenerated = false;
    float _hintLength = 0;
    engine::Subscription<> _quitSubscription;
};

}  // namespace unbroken
