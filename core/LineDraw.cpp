// Stroke pieces: begin, follow the tip, arc points, cut back, remove, clear and roll back.
#include "core/LineDraw.h"

#include <algorithm>

#include "config/GameSettings.h"
#include "core/BaseLevel.h"
#include "core/TaskHost.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Polyline.h"

namespace unbroken {

using engine::Vec2;
using engine::Vec3;

// Turns the touch position into a chain of polyline pieces and, after an unfinished stroke, eats
// them back from the tip. Step compares the level's touch state with the drawing flag and begins,
// extends or ends the stroke. NewLine closes the current piece at the tip and starts the next one
// there; Insert, SetDefaultCount and RemoveLastLine then work on the last piece in the list.
// Screen positions pass through DrawnPoint before they are stored for drawing, and Redraw copies
// them to the graphic.
void LineDraw::Start() {
    _baseLevel = node().GetComponent<BaseLevel>();
    _drawRect = &node();
    TakeTemplate();
}

// The line is taken over once: it becomes the hidden template and the field is nulled, so a second
// call does nothing.
void LineDraw::TakeTemplate() {
    if (!line) return;
    const GameSettings& settings = GameSettings::Instance();
    line->color = settings.Colors().line;
    const float scale = node().localScale.x != 0 ? node().localScale.x : 1;
    // Cancels the node's own scale: a setting of 10 on a node scaled to 0.5 gives 20.
    line->thickness = settings.lineDrawThickness / scale;
    line->relativeToRect = true;
    line->closed = false;
    line->node().SetAsLastSibling();
    _lineTemplate = line;
    line->node().SetActive(false);
    line = nullptr;
}

void LineDraw::Step() {
    if (!_baseLevel) return;
    // A finished figure keeps its stroke, since nothing below runs once the level is complete.
    if (_baseLevel->complete) return;
    if (!_baseLevel->isTouching || _baseLevel->needUntouch || !touchPosition) {
        EndDrawing();
        return;
    }
    if (_drawing)
        FollowTip();
    else
        BeginDrawing();
}

void LineDraw::BeginDrawing() {
    if (_drawing) return;
    // Stops a roll back still running and removes its remains before the first new piece is added.
    Clear(true);
    _drawing = true;
    NewLine();
}

void LineDraw::EndDrawing() {
    if (!_drawing) return;
    _drawing = false;
    touchPosition.reset();
    if (!_baseLevel->complete) Clear(false);
}

// Goes from screen to world to the node's local space, then to a fraction: with a left edge of
// -200 and a width of 400, local x 100 gives 0.75. Clamping holds the stroke inside the rectangle,
// and a zero-sized side gives 0.
Vec2 LineDraw::DrawnPoint(Vec2 screen) const {
    const engine::Node& frame = _drawRect ? *_drawRect : node();
    const Vec3 world = engine::Engine::Current()->camera.ScreenToWorldPoint(screen);
    const Vec3 local = frame.InverseTransformPoint(world);
    const engine::Rect r = frame.LocalRect();
    const float x = r.width != 0 ? (local.x - r.x) / r.width : 0;
    const float y = r.height != 0 ? (local.y - r.y) / r.height : 0;
    return {engine::Clamp01(x), engine::Clamp01(y)};
}

void LineDraw::Redraw(LineData& piece) {
    if (piece.line) piece.line->points = piece.linePoints;
}

void LineDraw::FollowTip() {
    LineData* piece = CurrentLineData();
    if (!piece || !touchPosition) return;
    const Vec2 s = touchPosition->xy();
    if (!piece->points.empty() && (piece->points.back() - s).SqrLength() < 1e-10f) return;
    piece->points.push_back(s);
    engine::Log::Info("UpdateDraw simple");
    const Vec2 drawn = DrawnPoint(s);
    // The first position is stored twice, as start and tip; later calls move only the last entry,
    // so the start and any arc points stay put.
    if (piece->linePoints.empty()) {
        piece->linePoints.push_back(drawn);
        piece->linePoints.push_back(drawn);
    } else {
        piece->linePoints.back() = drawn;
    }
    Redraw(*piece);
}

void LineDraw::NewLine() {
    // Brings the old piece up to the tip before it stops being current; the call at the end gives
    // the new piece the same position as its start, so the two join.
    FollowTip();
    if (!_lineTemplate) return;
    engine::Node* parent = _lineTemplate->node().parent();
    if (!parent) return;
    engine::Node& pieceNode = parent->AddChild("Line" + std::to_string(lineDatas.size()));
    pieceNode.Stretch();
    auto& graphic = pieceNode.AddComponent<engine::Polyline>();
    graphic.color = GameSettings::Instance().Colors().line;
    graphic.thickness = _lineTemplate->thickness;
    graphic.relativeToRect = true;
    graphic.closed = _lineTemplate->closed;
    pieceNode.SetActive(true);
    LineData piece;
    piece.line = &graphic;
    // Adding a piece can move the list's storage, so a pointer from CurrentLineData must not be
    // kept across this call.
    lineDatas.push_back(std::move(piece));
    FollowTip();
}

void LineDraw::Insert(Vec3 position, int index, int totalCount) {
    LineData* piece = CurrentLineData();
    if (!piece || index < 0) return;
    const Vec2 screen = engine::Engine::Current()->camera.WorldToScreenPoint(position);
    const Vec2 d = DrawnPoint(screen);
    auto& points = piece->linePoints;
    // Fills the piece up to totalCount with copies of the new point, then sets the one at index.
    // With start S and tip T, index 1 and a total of 4 give S, d, d, T; a later call with index 2
    // replaces the second copy and leaves T last.
    const size_t at = std::min(static_cast<size_t>(index), points.size());
    while (points.size() < static_cast<size_t>(totalCount))
        points.insert(points.begin() + static_cast<long>(at), d);
    if (static_cast<size_t>(index) < points.size()) points[index] = d;
    Redraw(*piece);
}

void LineDraw::SetDefaultCount() {
    LineData* piece = CurrentLineData();
    if (!piece) return;
    bool removed = false;
    while (piece->linePoints.size() >= 3) {
        // Erasing the second entry until two remain drops the arc points and keeps start and tip.
        piece->linePoints.erase(piece->linePoints.begin() + 1);
        removed = true;
    }
    if (removed) Redraw(*piece);
}

bool LineDraw::RemoveLastLine(bool force) {
    // Without force the first piece stays, so cutting back cannot remove the whole stroke.
    if (!force && lineDatas.size() < 2) return false;
    if (lineDatas.empty()) return false;
    LineData& piece = lineDatas.back();
    piece.points.clear();
    if (piece.line) piece.line->node().Destroy();
    lineDatas.pop_back();
    return true;
}

void LineDraw::Clear(bool instant) {
    for (LineData& piece : lineDatas) piece.points.clear();
    if (instant) {
        _rollBackTask.Stop();
        _rollBackTask = {};
        for (LineData& piece : lineDatas) {
            piece.linePoints.clear();
            if (piece.line) piece.line->node().Destroy();
        }
        lineDatas.clear();
        return;
    }
    // A roll back already under way is left to finish. The task may run on another host and
    // outlive this component.
    if (!lineDatas.empty() && !_rollBackTask.IsRunning())
        _rollBackTask = TaskHost(*this).StartTask(RollBack());
}

engine::Task LineDraw::RollBack() {
    engine::Ref<LineDraw> self(this);
    for (LineData& piece : lineDatas)
        if (piece.line) piece.line->color = GameSettings::Instance().Colors().lineRollBack;
    while (true) {
        // Checked after each wait, before any member is touched, because the component may be gone
        // by then.
        if (!self) co_return;
        LineData* piece = CurrentLineData();
        if (!piece) {
            _rollBackTask = {};
            co_return;
        }
        auto& points = piece->linePoints;
        if (points.size() < 2) {
            RemoveLastLine(true);
            co_await engine::NextFrame();
            continue;
        }
        const Vec2 a = points.back();
        const Vec2 b = points[points.size() - 2];
        // Points closer than about 0.03 of the rectangle are merged without waiting a frame, so
        // dense arc points do not slow the erasing.
        if ((a - b).SqrLength() <= 0.001f) {
            points.pop_back();
            Redraw(*piece);
            continue;
        }
        const float step =
            engine::Engine::Current()->time.deltaTime * GameSettings::Instance().rollBackLineSpeed;
        const Vec2 delta = b - a;
        const float distance = delta.Length();
        // Moves the tip towards its neighbour without overshooting: at distance 0.4 a step of 0.1
        // covers a quarter of the way. The check above keeps the distance above zero for the
        // division.
        points.back() = step >= distance ? b : a + delta * (step / distance);
        Redraw(*piece);
        co_await engine::NextFrame();
    }
}

}  // namespace unbroken
