// An RGBA colour with float channels in [0, 1].
#pragma once

#include <nlohmann/json.hpp>

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    friend bool operator==(const Color&, const Color&) = default;
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Colours are written in JSON as [r, g, b, a] or [r, g, b], or as "#rrggbb" / "#rrggbbaa".
void from_json(const nlohmann::json& j, Color& c);
void to_json(nlohmann::json& j, const Color& c);

}  // namespace engine
