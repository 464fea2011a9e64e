// A figure made outside the shipped set (shared by a code, drawn in the editor, made for the
// day) judged as the generator judges its own: read by the game's loader, checked against the
// rules, given the stroke the search found as its solution, and graded.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "core/figure/Figure.h"
#include "core/figure/Grade.h"
#include "core/figure/Rules.h"

namespace unbroken::figures {

struct Playable {
    bool ok = false;
    std::string reason;            // why the figure is refused, in the rules' words
    Rule broken = Rule::None;      // the rule it breaks; None when the loader refused it
    bool unsure = false;           // refused only because the search ran out of its budget
    nlohmann::ordered_json level;  // the level file, solution included, when ok
    Grade grade;
};

// `budget` bounds the search for a stroke, so a hostile figure cannot hang the caller.
Playable MakePlayable(Figure figure, long budget = SolveBudget);

// The stroke `path` (anchors of a Trace over `loaded`) as the figure's hint order and lines.
void SetSolution(Figure& figure, Loaded& loaded, const std::vector<int>& path);

}  // namespace unbroken::figures
