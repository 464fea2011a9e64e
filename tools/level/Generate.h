// Turning figures into level files: the rules, the solution, the duplicate check and the
// file, shared by the generator and the composed drawings.
#pragma once

#include "tools/level/Library.h"

#include <cstdint>
#include <map>
#include <string>

#include "core/figure/CanonicalForm.h"
#include "core/figure/Figure.h"
#include "core/figure/Grade.h"
#include "core/figure/Rules.h"

namespace unbroken::leveltool {

// What a generated figure must also look like to be shipped: lines clearly apart, no tiny arcs,
// not a thin strip, not a few pieces of a network. The drawings keep to the rules alone.
struct Looks {
    double gap = MinGap;      // how close two lines may come away from shared points
    double minArcLength = 0;  // the shortest arc
    double maxAspect = 0;     // the longer side of the figure's box over the shorter; 0: any
    int minCells = 0;         // closed cells: lines - points + 1
    double maxBareShare = 1;  // of the points, those where just two lines meet
};

// The looks the generator asks of its figures, and of the network families' figures (grid,
// triangles, rings), which keep a random share of a network's lines and can come out as pieces.
constexpr Looks GeneratedLooks{26, 100, 2.0};
constexpr Looks NetworkLooks{26, 100, 2.0, 3, 0.75};
const Looks& LooksOf(const std::string& family);

class LevelWriter {
  public:
    // The forms of the level files already in `folder`, so a new figure never repeats one.
    void Remember(const std::string& folder);
    // Checks the figure, finds its stroke and makes the file text; empty with `reason` set when
    // the figure is refused.
    std::string Make(Figure figure, std::string& reason, Grade* grade = nullptr);
    // Why a level may not join the set: the name of the one with its canonical form, or its
    // family being full; empty when it may.
    std::string Refusal(const BaseLevel& level) const;

    // How many of one family of near relatives the set may hold; 0 for no limit.
    size_t familyCap = 0;
    Looks looks;

    // Takes back the figure Make last accepted, as if it had never been made.
    void ForgetLast();

  private:
    struct Known {
        std::string name;
        CanonicalForm family;
    };
    void Add(const BaseLevel& level, const std::string& name);
    std::map<CanonicalForm, Known> _forms;  // and the level that has it
    std::map<CanonicalForm, size_t> _families;
    CanonicalForm _last;
};

struct GenerateOptions {
    uint32_t seed = 1;
    int count = 10;
    int first = 1;  // the number of the first file written
    std::string folder = ".";
    std::string family;    // only this family when set
    bool explain = false;  // prints why each refused figure was refused
    size_t familyCap = 0;  // the most of one family of near relatives in the folder; 0: any
    // The most figures of each grade to write (grade -> count); grades not named are not limited.
    std::map<int, int> gradeQuota;
    // The most figures of each generator family to write; families not named are not limited.
    std::map<std::string, int> familyQuota;
};

// Writes `count` new generated levels; false when the families could not make that many.
bool Generate(const GenerateOptions& options);
// Writes every composed drawing that passes the rules, numbered from `first`.
bool Compose(const std::string& folder, int first);

}  // namespace unbroken::leveltool
