// Colour measures for readability checks: the contrast ratio of two colours (relative luminance
// of sRGB, as used for graphics and text minimums), colour-vision-deficiency simulation with the
// Machado, Oliveira and Fernandes (2009) matrices at full severity, and the CIE 1976 colour
// difference in CIELAB (D65) between two colours as a viewer with a given vision sees them.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>

namespace unbroken::testing {

struct Srgb {
    int r = 0, g = 0, b = 0;  // 0 to 255
};

inline std::ostream& operator<<(std::ostream& out, Srgb c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

enum class Vision { Typical, Deuteranopia, Protanopia, Tritanopia };

inline const char* VisionName(Vision v) {
    switch (v) {
        case Vision::Typical:
            return "Typical";
        case Vision::Deuteranopia:
            return "Deuteranopia";
        case Vision::Protanopia:
            return "Protanopia";
        case Vision::Tritanopia:
            return "Tritanopia";
    }
    return "";
}

using Linear = std::array<double, 3>;

inline double ToLinear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline Linear ToLinear(Srgb c) {
    return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
}

inline double RelativeLuminance(Srgb c) {
    const Linear l = ToLinear(c);
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}

// 1 (same luminance) to 21 (black on white).
inline double ContrastRatio(Srgb a, Srgb b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour as a viewer with that vision sees it, in linear RGB.
inline Linear Simulate(Linear c, Vision v) {
    using M = std::array<std::array<double, 3>, 3>;
    static constexpr M Protan{{{0.152286, 1.052583, -0.204868},
                               {0.114503, 0.786281, 0.099216},
                               {-0.003882, -0.048116, 1.051998}}};
    static constexpr M Deutan{{{0.367322, 0.860646, -0.227968},
                               {0.280085, 0.672501, 0.047413},
                               {-0.011820, 0.042940, 0.968881}}};
    static constexpr M Tritan{{{1.255528, -0.076749, -0.178779},
                               {-0.078411, 0.930809, 0.147602},
                               {0.004733, 0.691367, 0.303900}}};
    const M* m = v == Vision::Protanopia     ? &Protan
                 : v == Vision::Deuteranopia ? &Deutan
                 : v == Vision::Tritanopia   ? &Tritan
                                             : nullptr;
    if (!m) return c;
    Linear out{};
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp((*m)[i][0] * c[0] + (*m)[i][1] * c[1] + (*m)[i][2] * c[2], 0.0, 1.0);
    return out;
}

inline Linear ToLab(Linear c) {
    const double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
    const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    const double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// CIE 1976 difference; about 2.3 is just noticeable, above 20 two colours read as different.
inline double DeltaE(Srgb a, Srgb b, Vision v) {
    const Linear la = ToLab(Simulate(ToLinear(a), v));
    const Linear lb = ToLab(Simulate(ToLinear(b), v));
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

}  // namespace unbroken::testing
