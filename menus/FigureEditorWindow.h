// The figure editor: points on a snapping grid (or placed freely), straight lines and arcs
// between them, an arc's side flipped or a line bent into an arc and back, moving and deleting,
// undo and redo; by touch and by mouse alike (a tap places a point, a drag from a point draws a
// line to where it ends, a long press deletes what is under it). The canvas is a view of the
// figure area: zoomed to fit the figure, by the mouse wheel or by two fingers, and panned by a
// drag from an empty spot; the figure's own points never change with the view. The verdict under
// the canvas comes from the game's own rules: whether one stroke can cover the figure at all (its
// odd points are marked), and, by the level tool's search run a little every frame within a time
// budget, whether a stroke exists that never crosses itself, with its grade. A figure is kept only
// once its author has traced it on the test screen.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/figure/Figure.h"
#include "core/figure/Playable.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "screens/BaseWindow.h"

namespace unbroken {

class FigureEditorWindow : public BaseWindow {
  public:
    enum class Tool { Draw, Arc, Bend, Move, Delete };
    enum class Verdict { Empty, NotOneStroke, Searching, NoStroke, Solvable };

    // Figure units between grid points when snapping.
    static constexpr double GridStep = 50;
    // How near a press must be to a point or a line to take it, in canvas units (the view's
    // zoom does not change it on the screen).
    static constexpr float Reach = 45;
    // The figure area reaches this far from its centre: the level container's frame.
    static constexpr float AreaHalf = 500;
    // The view's zoom, from the whole area (1) to a quarter of it each way.
    static constexpr float MaxZoom = 4;
    // Zoom of one notch of the mouse wheel.
    static constexpr float WheelZoom = 1.25f;
    static constexpr float LongPressSeconds = 0.6f;
    // A press that moves less than this is a tap, not a drag.
    static constexpr float TapSlop = 20;
    // The search's first slice, doubled each frame while it is not sure.
    static constexpr long FirstBudget = 400;
    // Time the search may take in one frame before it waits for the next.
    static constexpr double FrameBudgetSeconds = 0.008;

    engine::Ref<engine::Node> canvas;     // the view of the figure area, the level container's size
    engine::Ref<engine::Node> grid;       // the grid lines in view
    engine::Ref<engine::Node> preview;    // the figure's lines, drawn by the game's own renderer
    engine::Ref<engine::Node> marks;      // a dot on every point, a ring round the odd ones
    engine::Ref<engine::Text> oneStroke;  // carries a LocalizedItem
    engine::Ref<engine::Text> search;     // carries a LocalizedItem
    std::vector<engine::Ref<engine::Node>> toolButtons;  // one per Tool, in order
    engine::Ref<engine::Node> snapOn;                    // shown on the snap button while snapping
    engine::Ref<engine::Node> testButton;
    engine::Ref<engine::Node> keepButton;

    Tool tool = Tool::Draw;
    bool snap = true;

    const figures::Figure& figure() const { return _figure; }
    Verdict verdict() const { return _verdict; }
    int grade() const { return _playable.grade.grade; }
    bool traced() const { return _traced; }
    float viewScale() const { return _viewScale; }
    engine::Vec2 viewCentre() const { return _viewCentre; }
    // Canvas units (where the canvas draws) to figure units and back, through the view.
    engine::Vec2 ToFigure(engine::Vec2 canvasPoint) const;
    engine::Vec2 ToCanvas(engine::Vec2 figurePoint) const;

    void OnWindowShow(const std::any& showParams) override;
    void Update() override;

    void SetTool(Tool value);
    void ToggleSnap();
    void Undo();
    void Redo();
    // Zooms the view so the figure fills the canvas; at that view already, back to the whole
    // area.
    void ZoomToFit();
    // Zooms by `factor` keeping the figure point under `canvasPoint` where it is.
    void ZoomAt(engine::Vec2 canvasPoint, float factor);
    // Moves the view with a drag of `canvasDelta`.
    void Pan(engine::Vec2 canvasDelta);
    void OnButtonBack();
    // Plays the figure on the test screen; a completed test lets the author keep it.
    void OnButtonTest();
    // Keeps the traced figure in the profile and shows it among the player's figures.
    void OnButtonKeep();

    // Edits in figure space, as the gestures make them; each can be undone.
    void AddPoint(engine::Vec2 at);
    void Connect(int a, engine::Vec2 to, bool arc);
    void MovePoint(int index, engine::Vec2 to);
    void DeleteAt(engine::Vec2 at);
    // A straight line becomes an arc bulging to the left of its direction, that arc bulges to
    // the right, and that one is straight again.
    void Bend(int line);
    void BendAt(engine::Vec2 at);

  private:
    struct Press {
        engine::Vec2 start;  // canvas units
        engine::Vec2 now;
        engine::Vec2 last;  // where a pan last moved the view from
        double seconds = 0;
        int point = -1;  // the point pressed on
        bool moved = false;
        bool longDone = false;
        figures::Figure before;
    };

    void Clear();
    void Changed();  // after every edit: the drawing and a fresh verdict
    void Record();   // the figure as it is, for undo
    engine::Vec2 Snapped(engine::Vec2 at) const;
    int PointAt(engine::Vec2 at) const;
    int LineAt(engine::Vec2 at) const;
    void Redraw();
    void JudgeSlice();
    void ShowVerdict();
    std::optional<engine::Vec2> FingerInCanvas() const;
    std::optional<engine::Vec2> InCanvas(engine::Vec2 screen) const;
    void FollowFinger();
    void FollowWheel();
    // Two fingers on the canvas zoom and pan the view; true while they do.
    bool FollowPinch();
    void ClampView();
    void DrawGrid();

    figures::Figure _figure;
    std::vector<figures::Figure> _undo, _redo;
    std::optional<Press> _press;
    struct Pinch {
        float distance;
        engine::Vec2 middle;
    };
    std::optional<Pinch> _pinch;
    float _viewScale = 1;
    engine::Vec2 _viewCentre;
    Verdict _verdict = Verdict::Empty;
    int _oddPoints = 0;
    long _budget = FirstBudget;
    figures::Playable _playable;
    std::string _code;
    std::string _ruleId;  // the verdict's line for a refused figure
    bool _traced = false;
};

}  // namespace unbroken
