// ShortestNumber against the desktop library's std::to_chars, which it stands in for where the
// web build has none: the same text for chosen edge values and for many random bit patterns.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "common/ShortestNumber.h"

namespace unbroken::testing {
namespace {

// Compares ShortestNumber with std::to_chars, first on values picked for their awkward form and
// then on random bit patterns, each for double and float. ToChars supplies the expected text:
// without a precision, std::to_chars writes the shortest digits that read back to the same value.
// It adds no terminator, so the string is built from the returned end pointer.
template <typename T>
std::string ToChars(T value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

TEST(ShortestNumberTest, WritesWhatToCharsWritesForEdgeValues) {
    // Includes negative zero, whose sign is written, the smallest subnormal 5e-324, and
    // 9007199254740993, which is 2^53 + 1 and is rounded to a neighbouring double before either
    // function sees it.
    for (double v : {0.0,
                     -0.0,
                     1.0,
                     -1.0,
                     100.0,
                     1e20,
                     1e21,
                     1e22,
                     1e-5,
                     1e-4,
                     0.1,
                     0.3,
                     123456789.0,
                     1234567890123456789.0,
                     1.5e-300,
                     5e-324,
                     2.2250738585072014e-308,
                     std::numeric_limits<double>::max(),
                     9007199254740993.0,
                     0.000123456,
                     1e16,
                     12345678901234567.0})
        EXPECT_EQ(ShortestNumber(v), ToChars(v)) << v;
    // Floats need their own pass: 1.99f must come out as 1.99, while the same value widened to
    // double needs more digits.
    for (float v : {0.0f, 1.99f, 0.99f, 4.99f, 100.0f, 1e7f, 1e20f, 1e-5f, 1e-4f, 16777217.0f,
                    123456.0f, 1234567.0f, std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::denorm_min(), -2.5f})
        EXPECT_EQ(ShortestNumber(v), ToChars(v)) << v;
}

TEST(ShortestNumberTest, WritesWhatToCharsWritesForRandomValues) {
    // A fixed seed repeats the same sequence, so a failure can be reproduced.
    std::mt19937_64 random(20261223);
    int checked = 0;
    while (checked < 20000) {
        const uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        float f;
        const uint32_t low = static_cast<uint32_t>(bits);
        std::memcpy(&f, &low, sizeof f);
        // One draw feeds both types, the float from its low 32 bits. Infinities and NaNs are
        // passed over without being counted, so 20000 finite pairs are compared.
        if (!std::isfinite(d) || !std::isfinite(f)) continue;
        ASSERT_EQ(ShortestNumber(d), ToChars(d));
        ASSERT_EQ(ShortestNumber(f), ToChars(f));
        ++checked;
    }
}

}  // namespace
}  // namespace unbroken::testing
