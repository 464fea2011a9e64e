// The figure editor: points on a snapping grid (or placed freely), straight lines and arcs
// between them, moving and deleting, undo and redo, and fitting the figure to the play area; by
// touch and by mouse alike (a tap places a point, a drag from a point draws a line to where it
// ends, a long press deletes what is under it). The verdict under the canvas comes from the
// game's own rules: whether one stroke can cover the figure at all (its odd points are marked),
// and, by the level tool's search run a little every frame within a time budget, whether a
// stroke exists that never crosses itself, with its grade. A figure is kept only once its
// author has traced it on the test screen.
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
    enum class Tool { Draw, Arc, Move, Delete };
    enum class Verdict { Empty, NotOneStroke, Searching, NoStroke, Solvable };

    // Figure units between grid points when snapping.
    static constexpr double GridStep = 50;
    // How near a press must be to a point or a line to take it.
    static constexpr float Reach = 45;
    static constexpr float LongPressSeconds = 0.6f;
    // A press that moves less than this is a tap, not a drag.
    static constexpr float TapSlop = 20;
    // The search's first slice, doubled each frame while it is not sure.
    static constexpr long FirstBudget = 400;
    // Time the search may take in one frame before it waits for the next.
    static constexpr double FrameBudgetSeconds = 0.008;

    engine::Ref<engine::Node> canvas;     // figure space: the level container's frame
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

    void OnWindowShow(const std::any& showParams) override;
    void Update() override;

    void SetTool(Tool value);
    void ToggleSnap();
    void Undo();
    void Redo();
    void FitToArea();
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

  private:
    struct Press {
        engine::Vec2 start;
        engine::Vec2 now;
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
    void FollowFinger();

    figures::Figure _figure;
    std::vector<figures::Figure> _undo, _redo;
    std::optional<Press> _press;
    Verdict _verdict = Verdict::Empty;
    int _oddPoints = 0;
    long _budget = FirstBudget;
    figures::Playable _playable;
    std::string _code;
    bool _traced = false;
};

}  // namespace unbroken
