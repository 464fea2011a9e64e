// A contact sheet of levels for review: each figure drawn by the game's own renderer with its
// play position and grade under it, in a grid written as one PNG.
#pragma once

#include "tools/level/Library.h"

#include <string>
#include <vector>

namespace unbroken::leveltool {

struct SheetEntry {
    std::string file;
    std::string label;
};

// False with a message printed when the sheet cannot be drawn (for example without SDL).
bool DrawSheet(const std::vector<SheetEntry>& entries, const std::string& png, int columns = 10,
               int cell = 110);

}  // namespace unbroken::leveltool
