// The rules every generated figure must obey, judged on the level as the game loaded it: the
// game's own doubles check, one piece, at most two odd points, long enough lines, inside the
// play area, lines that meet only at figure points, and a stroke that never crosses itself.
#pragma once

#include <string>
#include <vector>

namespace unbroken::figures {

struct Loaded;

struct RuleCheck {
    bool ok = false;
    std::string reason;     // why the figure is refused
    std::vector<int> path;  // the solution as anchors of a Trace, when ok
    // The search ran out of its budget: a stroke may still exist.
    bool unsure = false;
};

constexpr double MinLineLength = 60;
constexpr double MaxExtent = 420;
constexpr float MinAngleDegrees = 28;
// Walks the search may spend before a figure counts as having no stroke.
constexpr long SolveBudget = 200000;

RuleCheck CheckRules(Loaded& loaded, long budget = SolveBudget);

}  // namespace unbroken::figures
