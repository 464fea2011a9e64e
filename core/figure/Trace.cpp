// Walking lines with the level's own stroke moves and judging each step as the game does.
#include "core/figure/Trace.h"

#include <algorithm>
#include <map>

#include "core/BaseLevel.h"
#include "core/ControlPoint.h"
#include "engine/Node.h"

namespace unbroken::figures {

Trace::Trace(BaseLevel& level) : _level(level) {
    // Undoing a step must not ask the stroke drawing: the tool never draws.
    _level.lineDraw = nullptr;
    std::map<ControlPoint*, int> index;
    for (ControlPoint* p : level.controlPoints())
        if (p->anchorPoint) {
            index[p] = static_cast<int>(_anchors.size());
            _anchors.push_back(p);
        }
    _edgesAt.resize(_anchors.size());
    // Each line is found from both ends; the far end and the marker next to it name it.
    std::map<std::pair<ControlPoint*, ControlPoint*>, int> lineOfArrival;
    for (size_t a = 0; a < _anchors.size(); ++a)
        for (ControlPoint* first : _anchors[a]->nearControlPoints) {
            ControlPoint* previous = _anchors[a];
            ControlPoint* at = first;
            while (!at->anchorPoint) {
                ControlPoint* onward = nullptr;
                for (ControlPoint* n : at->nearControlPoints)
                    if (n != previous) onward = n;
                if (!onward || at->nearControlPoints.size() != 2) break;
                previous = at;
                at = onward;
            }
            if (!at->anchorPoint) continue;
            Edge e{static_cast<int>(a), index[at], first, 0};
            const auto back = lineOfArrival.find({_anchors[a], first});
            if (back != lineOfArrival.end()) {
                e.line = back->second;
            } else {
                e.line = _lineCount++;
                lineOfArrival[{at, previous}] = e.line;
            }
            _edgesAt[a].push_back(static_cast<int>(_edges.size()));
            _edges.push_back(e);
        }
    _usedLine.assign(_lineCount, false);
}

void Trace::Begin(int anchor) {
    Reset();
    _level.FindFirstPoint(_anchors[anchor]->node().localPosition());
    _current = anchor;
}

void Trace::Reset() {
    _level.Clear();
    _walks.clear();
    _usedLine.assign(_lineCount, false);
    _current = -1;
    _traced = 0;
}

bool Trace::Walk(int index) {
    const Edge& e = _edges[index];
    if (_usedLine[e.line] || e.from != _current) return false;
    int steps = 0;
    auto undo = [&] {
        for (; steps > 0; --steps) {
            _level.nextControlPoint = nullptr;
            _level.RollBackStep();
        }
        return false;
    };
    ControlPoint* next = e.first;
    const bool last = _traced + 1 == _lineCount;
    for (;;) {
        // A loop closes without stepping onto its first point again: the game finishes the
        // stroke by itself once nothing else is owed.
        if (last && next == _level.firstControlPoint() && next->count <= 0) break;
        if (next->count <= 0) return undo();
        _level.nextControlPoint = nullptr;
        _level.MoveStroke(next);
        ++steps;
        const BaseLevel::StepFault fault = _level.JudgeStep();
        // A repeated pass is forgiven only on the move that finishes the figure.
        if (fault == BaseLevel::StepFault::Overrun || fault == BaseLevel::StepFault::Cross)
            return undo();
        if (fault == BaseLevel::StepFault::Repeat && !last) return undo();
        ControlPoint* at = _level.currentControlPoint;
        if (at->anchorPoint) break;
        ControlPoint* onward = nullptr;
        for (ControlPoint* n : at->nearControlPoints)
            if (n != _level.lastControlPoint()) onward = n;
        if (!onward) return undo();
        next = onward;
    }
    _walks.emplace_back(index, steps);
    _usedLine[e.line] = true;
    ++_traced;
    _current = e.to;
    return true;
}

void Trace::Undo() {
    if (_walks.empty()) return;
    const auto [index, steps] = _walks.back();
    _walks.pop_back();
    for (int k = 0; k < steps; ++k) {
        _level.nextControlPoint = nullptr;
        _level.RollBackStep();
    }
    _usedLine[_edges[index].line] = false;
    --_traced;
    _current = _edges[index].from;
}

std::vector<int> Trace::LegalMoves() {
    std::vector<int> legal;
    if (_current < 0) return legal;
    for (int e : _edgesAt[_current]) {
        if (used(e)) continue;
        if (Walk(e)) {
            legal.push_back(e);
            Undo();
        }
    }
    return legal;
}

bool Trace::CutsInTwo(int index) const {
    // Pieces of the untraced lines once `index` is traced, counted over their end points.
    std::vector<int> piece(_anchors.size(), -1);
    const int skip = _edges[index].line;
    int pieces = 0;
    for (size_t start = 0; start < _anchors.size(); ++start) {
        if (piece[start] >= 0) continue;
        bool hasLine = false;
        for (int e : _edgesAt[start])
            if (!_usedLine[_edges[e].line] && _edges[e].line != skip) hasLine = true;
        if (!hasLine) continue;
        std::vector<int> stack{static_cast<int>(start)};
        piece[start] = pieces;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            for (int e : _edgesAt[at]) {
                const Edge& edge = _edges[e];
                if (_usedLine[edge.line] || edge.line == skip || piece[edge.to] >= 0) continue;
                piece[edge.to] = pieces;
                stack.push_back(edge.to);
            }
        }
        ++pieces;
    }
    // Arriving at a point with nothing left to trace there strands the stroke just as well.
    const int far = _edges[index].to;
    return pieces > 1 || (pieces == 1 && piece[far] < 0);
}

std::optional<std::vector<int>> Trace::Solve(long budget) {
    std::vector<int> odd, all;
    for (size_t a = 0; a < _anchors.size(); ++a) {
        all.push_back(static_cast<int>(a));
        if (Degree(static_cast<int>(a)) % 2 == 1) odd.push_back(static_cast<int>(a));
    }
    _exhausted = false;
    if (odd.size() != 0 && odd.size() != 2) return std::nullopt;
    for (int start : odd.empty() ? all : odd) {
        Begin(start);
        std::vector<int> path{start};
        if (Search(budget, path)) return path;
        if (budget <= 0) break;
    }
    _exhausted = budget <= 0;
    Reset();
    return std::nullopt;
}

std::optional<bool> Trace::Finishable(long budget) {
    const size_t before = _walks.size();
    std::vector<int> path{_current};
    const bool found = Search(budget, path);
    while (_walks.size() > before) Undo();
    if (found) return true;
    if (budget <= 0) return std::nullopt;
    return false;
}

bool Trace::Search(long& budget, std::vector<int>& path) {
    if (done()) return true;
    if (--budget <= 0) return false;
    // Lines that keep the rest in one piece first, as a careful player would choose.
    std::vector<int> moves;
    for (int e : _edgesAt[_current])
        if (!used(e)) moves.push_back(e);
    std::stable_partition(moves.begin(), moves.end(), [&](int e) { return !CutsInTwo(e); });
    for (int e : moves) {
        if (CutsInTwo(e)) continue;
        if (!Walk(e)) continue;
        path.push_back(_current);
        if (Search(budget, path)) return true;
        path.pop_back();
        Undo();
        if (budget <= 0) return false;
    }
    return false;
}

}  // namespace unbroken::figures
