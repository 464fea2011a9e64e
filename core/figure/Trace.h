// Strokes through a level's control-point graph by the game's own rules, one figure line at a
// time: the moves a player has at a figure point, walking a line to its far end with every step
// judged by the level itself, and undoing walks. The solver, the random players and the trap
// count are built on it.
#pragma once

#include <optional>
#include <vector>

namespace unbroken {
class BaseLevel;
class ControlPoint;
}  // namespace unbroken

namespace unbroken::figures {

class Trace {
  public:
    // One figure line seen from one end: the first control point off `from` and the far end.
    struct Edge {
        int from = 0, to = 0;  // indexes into anchors()
        ControlPoint* first = nullptr;
        int line = 0;  // the same for both directions of a line
    };

    explicit Trace(BaseLevel& level);

    // The control points at figure points, and the lines as edges.
    const std::vector<ControlPoint*>& anchors() const { return _anchors; }
    int lineCount() const { return _lineCount; }
    // Edges leaving an anchor, untraced or not.
    const std::vector<int>& edgesAt(int anchor) const { return _edgesAt[anchor]; }
    const Edge& edge(int index) const { return _edges[index]; }
    int Degree(int anchor) const { return static_cast<int>(_edgesAt[anchor].size()); }

    // Puts the finger down on a figure point, as the first touch of a stroke does.
    void Begin(int anchor);
    // Clears the stroke.
    void Reset();
    int current() const { return _current; }
    bool done() const { return _traced == _lineCount; }
    bool used(int edge) const { return _usedLine[_edges[edge].line]; }

    // Walks `edge` from the current point to its far end; false (with nothing changed) when the
    // rules stop the stroke on the way.
    bool Walk(int edge);
    // Undoes the last walk.
    void Undo();
    // The untraced edges at the current point that the rules allow.
    std::vector<int> LegalMoves();
    // True when tracing `edge` next would leave the untraced lines in two or more pieces.
    bool CutsInTwo(int edge) const;

    // A stroke covering every line without a fault, found by depth-first search with
    // backtracking; nullopt when none exists or `budget` walks were not enough. The result is
    // the anchors in stroke order.
    std::optional<std::vector<int>> Solve(long budget);
    // Whether the last Solve ran out of its budget, rather than trying every stroke.
    bool exhausted() const { return _exhausted; }
    // Whether the stroke as it stands can still be finished; nullopt when `budget` walks were
    // not enough to tell. The stroke is left as it was.
    std::optional<bool> Finishable(long budget);

  private:
    bool Search(long& budget, std::vector<int>& path);

    BaseLevel& _level;
    std::vector<ControlPoint*> _anchors;
    std::vector<Edge> _edges;
    std::vector<std::vector<int>> _edgesAt;
    int _lineCount = 0;
    std::vector<bool> _usedLine;
    std::vector<std::pair<int, int>> _walks;  // edge and control-point steps of each walk
    int _current = -1;
    int _traced = 0;
    bool _exhausted = false;
};

}  // namespace unbroken::figures
