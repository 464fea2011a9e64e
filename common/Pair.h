// A plain pair of two values with read-write members First and Second; localisation keeps its
// pairs of a text component and the function that produces its text in it.
#pragma once

#include <utility>

namespace unbroken::Utility {

template <typename TFirst, typename TSecond>
struct Pair {
    Pair() = default;
    Pair(TFirst first, TSecond second) : First(std::move(first)), Second(std::move(second)) {}

    TFirst First{};
    TSecond Second{};
};

}  // namespace unbroken::Utility
