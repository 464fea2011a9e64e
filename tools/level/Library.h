// The figure library the level tool builds on (figures, families, the search, the rules, the
// grade, shape comparison) lives in the puzzle core, where the game's daily figure and editor
// use it too; the tool reads its names as its own.
#pragma once

namespace unbroken::figures {}

namespace unbroken::leveltool {
using namespace unbroken::figures;
}  // namespace unbroken::leveltool
