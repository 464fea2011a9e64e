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

struct Drawing {
    std::string name;
    std::function<Figure()> draw;
};

const std::vector<Drawing>& Drawings();

}  // namespace unbroken::leveltool
