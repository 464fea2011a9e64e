// The rules that keep a set of levels a set of different puzzles: no canonical form twice
// (the lessons at the start may share forms among themselves, as two plain loops do), and no
// family of near relatives holding more than a tenth of the set or standing within ten
// positions of one of its own.
#pragma once

#include <string>
#include <vector>

#include "core/figure/CanonicalForm.h"
#include "tools/level/Library.h"

namespace unbroken::leveltool {

struct FormedLevel {
    std::string name;
    CanonicalForm form, family;
};

constexpr int Lessons = 10;
constexpr int FamilyDistance = 10;  // positions between two near relatives
constexpr double FamilyShare = 0.10;

// What breaks the rules, one line each; empty when the set, in play order, keeps them.
std::vector<std::string> DistinctFaults(const std::vector<FormedLevel>& inPlayOrder);

// The levels of the settings' play order read from `folder` with their forms; `error` names
// a file that cannot be read.
std::vector<FormedLevel> FormsInPlayOrder(const std::string& settingsFile,
                                          const std::string& folder, std::string& error);

}  // namespace unbroken::leveltool
