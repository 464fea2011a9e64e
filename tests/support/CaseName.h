// Test names for the cases of parameterised suites: readable, and the same on every run, so a
// failure names its case and a filter can pick one.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace unbroken::testing {

// "same day later" -> "SameDayLater", "Spanish(LATAM)" -> "SpanishLATAM", "-90" -> "Minus90":
// words joined in upper camel case, everything but letters and digits dropped.
inline std::string CaseName(std::string_view text) {
    std::string name;
    bool wordStart = true;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isalnum(c)) {
            name += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
            wordStart = false;
        } else {
            if (c == '-' && i + 1 < text.size() &&
                std::isdigit(static_cast<unsigned char>(text[i + 1])))
                name += "Minus";
            wordStart = true;
        }
    }
    return name.empty() ? "Empty" : name;
}

// The name generator of suites whose cases carry a `name`.
struct NamedCase {
    template <class Info>
    std::string operator()(const Info& info) const {
        return CaseName(info.param.name);
    }
};

}  // namespace unbroken::testing
