// Draws the player's stroke over the figure as a chain of pieces, one per segment between two
// control points, and erases it backwards from the tip after a stroke that did not finish the
// figure. Lives on the level's root node next to BaseLevel; every drawn point is a fraction of
// that node's rectangle.
#pragma once

#include <optional>
#include <vector>

#include "core/LineData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Task.h"

namespace engine {
class Node;
class Polyline;
}  // namespace engine

namespace unbroken {

class BaseLevel;

class LineDraw : public engine::Component {
  public:
    engine::Polyline* line = nullptr;  // the template piece; taken over when the component starts
    std::optional<engine::Vec3> touchPosition;  // the stroke's tip in screen pixels
    std::vector<LineData> lineDatas;

    LineData* CurrentLineData() { return lineDatas.empty() ? nullptr : &lineDatas.back(); }
    bool drawing() const { return _drawing; }
    bool rollingBack() const { return _rollBackTask.IsRunning(); }

    void Start() override;
    void Update() override { Step(); }
    // The per-frame step; tracing also runs it directly when a stroke begins.
    void Step();

    void NewLine();
    void Insert(engine::Vec3 position, int index, int totalCount);
    void SetDefaultCount();
    bool RemoveLastLine(bool force);
    void Clear(bool instant);
    engine::Task RollBack();

  private:
    void BeginDrawing();
    void EndDrawing();
    void FollowTip();
    engine::Vec2 DrawnPoint(engine::Vec2 screen) const;
    static void Redraw(LineData& piece);
    void TakeTemplate();

    engine::Polyline* _lineTemplate = nullptr;
    bool _drawing = false;
    engine::Node* _drawRect = nullptr;
    BaseLevel* _baseLevel = nullptr;
    engine::TaskHandle _rollBackTask;
};

}  // namespace unbroken
