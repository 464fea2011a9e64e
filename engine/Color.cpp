// JSON forms of a colour.
#include "engine/Color.h"

#include <stdexcept>
#include <string>

namespace engine {

// Reads a colour from hex text or an array of components, throwing on other shapes, and writes it
// back as an array of four.
void from_json(const nlohmann::json& j, Color& c) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
            s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            throw std::invalid_argument("a colour text must be #rrggbb or #rrggbbaa");
        // Two hex digits scale to 0..1: in "#ff8000" they give 1, 128 / 255 = 0.502 and 0. The
        // digit check above means stoi cannot fail.
        auto channel = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
        c = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        throw std::invalid_argument("colour must be [r, g, b(, a)] or a #hex text");
    // Array components are taken as they are, without clamping to 0..1.
    c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
         j.size() == 4 ? j[3].get<float>() : 1.0f};
}

void to_json(nlohmann::json& j, const Color& c) {
    j = {c.r, c.g, c.b, c.a};
}

}  // namespace engine
