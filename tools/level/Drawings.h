// Recognisable figures composed by hand with the figure primitives: objects, animals,
// buildings, vehicles, symbols, letters and digits. Each must pass the same rules as the
// generated figures; `unbroken-level compose` writes them.
#pragma once

#include "tools/level/Library.h"

#include <functional>
#include <string>
#include <vector>

#include "core/figure/Figure.h"

namespace unbroken::leveltool {

// The grid the drawings are composed on: U units a step, G(x, y) the point x steps right and y up.
inline constexpr double U = 60;
inline Vec G(double x, double y) {
    return {x * U, y * U};
}

struct Drawing {
    std::string name;
    std::function<Figure()> draw;
};

// Every drawing: the first ones, then ObjectDrawings, GlyphDrawings, AnimalDrawings and
// ThingDrawings.
const std::vector<Drawing>& Drawings();
const std::vector<Drawing>& ObjectDrawings();
const std::vector<Drawing>& GlyphDrawings();
const std::vector<Drawing>& AnimalDrawings();
const std::vector<Drawing>& ThingDrawings();

}  // namespace unbroken::leveltool
