// The play order: teaching levels first, then a rising curve of grades with a rest every few
// levels, neighbours from different families wherever the grade allows; and the plot of the curve.
#pragma once

#include "tools/level/Library.h"

#include <string>
#include <vector>

#include "core/figure/Grade.h"
#include "tools/level/Distinct.h"

namespace unbroken::leveltool {

struct Graded {
    int number = 0;  // the file's number
    std::string family, shape;
    std::string relatives;  // the family form (FamilyFormOf) shared by near relatives
    bool lesson = false;    // shows a rule with its own caption: first of its stage's lessons
    Grade grade;
};

// Level numbers in play order. Near relatives stand FamilyDistance positions apart or more
// wherever the set allows it (the lessons among themselves aside).
std::vector<int> PlayOrder(const std::vector<Graded>& levels);
// The curve, grade by position, as an SVG picture.
std::string CurveSvg(const std::vector<Graded>& levels, const std::vector<int>& order);

}  // namespace unbroken::leveltool
