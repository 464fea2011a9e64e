// The random choices behind a figure: a whole number in a range, an index, a coin. The level
// tool makes them through the standard library's distributions, as its shipped set was made;
// the day's figure through whole-number arithmetic alone, because the library's distributions
// differ between standard libraries and every platform must draw the same figure from a date.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

namespace unbroken::figures {

class Choices {
  public:
    enum class Kind { Library, Portable };

    explicit Choices(std::mt19937& random, Kind kind = Kind::Library)
        : _random(random), _kind(kind) {}

    // From lo to hi, both included.
    int Pick(int lo, int hi);
    // From 0 to count - 1.
    size_t PickIndex(size_t count);
    // True with probability p.
    bool Coin(double p = 0.5);
    // From lo up to (not including) hi.
    double Uniform(double lo, double hi);

  private:
    // Uniform in [0, range) by rejecting the draws past the last whole multiple of range.
    uint32_t Below(uint32_t range);

    std::mt19937& _random;
    Kind _kind;
};

}  // namespace unbroken::figures
