// The shortest decimal text that reads back as the same float or double, in the form that
// std::to_chars(first, last, value) writes: fixed or scientific ("1e+20", "1e-05"), whichever is
// shorter, fixed on a tie. The web build's C++ library has no floating-point to_chars.
#pragma once

#include <string>

namespace unbroken {

std::string ShortestNumber(double value);
std::string ShortestNumber(float value);

}  // namespace unbroken
