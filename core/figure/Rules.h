// The rules every generated figure must obey, judged on the level as the game loaded it: the
// game's own doubles check, one piece, at most two odd points, long enough lines, inside the
// play area, lines that meet only at figure points, and a stroke that never crosses itself.
#pragma once

#include <string>
#include <vector>

namespace unbroken::figures {

struct Loaded;

// Which rule a refused figure breaks, for telling its author.
enum class Rule {
    None,
    TooClose,     // two points closer than the game allows, or a line twice
    TooShort,     // a line shorter than MinLineLength
    OutsideArea,  // a line beyond MaxExtent from the centre
    NarrowAngle,  // two lines leave a point at less than MinAngleDegrees
    Crossing,     // two lines meet away from a point
    NotOnePiece,  // no lines, or more than one piece
    OddPoints,    // more than two odd points
    NoStroke,     // every stroke crosses itself (or none was found within the budget)
};

struct RuleCheck {
    bool ok = false;
    Rule broken = Rule::None;
    std::string reason;     // why the figure is refused
    std::vector<int> path;  // the solution as anchors of a Trace, when ok
    // The search ran out of its budget: a stroke may still exist.
    bool unsure = false;
};

constexpr double MinLineLength = 60;
constexpr double MaxExtent = 420;
constexpr float MinAngleDegrees = 28;
// How close two lines may come away from the points they share: a stroke's width.
constexpr double MinGap = 18;
// Walks the search may spend before a figure counts as having no stroke.
constexpr long SolveBudget = 200000;

// `gap` may be wider than MinGap where a figure should read clearly at a glance.
RuleCheck CheckRules(Loaded& loaded, long budget = SolveBudget, double gap = MinGap);

}  // namespace unbroken::figures
