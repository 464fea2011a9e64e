// The play order: teaching levels first, then a rising curve of grades with a rest every few
// levels, neighbours from different families wherever the grade allows; and the plot of the curve.
#pragma once

#include "tools/level/Library.h"

#include <string>
#include <vector>

#include "core/figure/Grade.h"

namespace unbroken::leveltool {

struct Graded {
    int number = 0;  // the file's number
    std::string family, shape;
    Grade grade;
};

// Level numbers in play order.
std::vector<int> PlayOrder(const std::vector<Graded>& levels);
// The curve, grade by position, as an SVG picture.
std::string CurveSvg(const std::vector<Graded>& levels, const std::vector<int>& order);

}  // namespace unbroken::leveltool
