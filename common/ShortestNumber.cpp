// Shortest round-trip digits by trying each precision of printf's %e, then the shorter layout.
#include "common/ShortestNumber.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace unbroken {
namespace {

template <typename T>
T ReadBack(const char* text) {
    if constexpr (sizeof(T) == sizeof(float))
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

template <typename T>
std::string Shortest(T value, int maxDigits) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(value) ? "-" : "";
    value = std::fabs(value);
    if (value == 0) return sign + "0";
    char buffer[400];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        if (ReadBack<T>(buffer) == value || digits == maxDigits) break;
    }
    // buffer is "d.ddde±xx": the significant digits without trailing zeros, and the exponent.
    const std::string text(buffer);
    const auto e = text.find('e');
    std::string mantissa;
    for (char c : text.substr(0, e))
        if (c != '.') mantissa.push_back(c);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    const int exponent = std::atoi(text.c_str() + e + 1);
    const int count = static_cast<int>(mantissa.size());

    std::string scientific = mantissa.substr(0, 1);
    if (count > 1) scientific += "." + mantissa.substr(1);
    std::snprintf(buffer, sizeof buffer, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += buffer;

    std::string fixed;
    if (exponent < 0)
        fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
    else if (count <= exponent + 1) {
        // A whole number written out in full shows its exact digits, as printf's %.0f does,
        // not the shortest digits padded with zeros.
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
        fixed = buffer;
    } else
        fixed = mantissa.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                mantissa.substr(static_cast<size_t>(exponent + 1));
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace

std::string ShortestNumber(double value) {
    return Shortest(value, 17);
}

std::string ShortestNumber(float value) {
    return Shortest(value, 9);
}

}  // namespace unbroken
