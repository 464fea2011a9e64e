// Turning figures into level files: the rules, the solution, the duplicate check and the
// file, shared by the generator and the composed drawings.
#pragma once

#include <cstdint>
#include <string>

#include "tools/level/Figure.h"
#include "tools/level/Grade.h"
#include "tools/level/Signature.h"

namespace unbroken::leveltool {

class LevelWriter {
  public:
    // The shapes of the level files already in `folder`, so a new figure never repeats one.
    void Remember(const std::string& folder);
    // Checks the figure, finds its stroke and makes the file text; empty with `reason` set when
    // the figure is refused.
    std::string Make(Figure figure, std::string& reason, Grade* grade = nullptr);

  private:
    bool Known(const Shape& shape) const;
    std::vector<Shape> _shapes;
};

struct GenerateOptions {
    uint32_t seed = 1;
    int count = 10;
    int first = 1;  // the number of the first file written
    std::string folder = ".";
    std::string family;    // only this family when set
    bool explain = false;  // prints why each refused figure was refused
};

// Writes `count` new generated levels; false when the families could not make that many.
bool Generate(const GenerateOptions& options);
// Writes every composed drawing that passes the rules, numbered from `first`.
bool Compose(const std::string& folder, int first);

}  // namespace unbroken::leveltool
