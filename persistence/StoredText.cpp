// Number and flag texts. printf's %G already writes the general format the files hold (trailing
// zeros dropped, "E-05" exponents); only the non-finite values need their own names.
#include "persistence/StoredText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

#include "persistence/DBException.h"

namespace unbroken::StoredText {
namespace {

std::string_view Trim(std::string_view text) {
    const char* blanks = " \t\r\n\v\f";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

[[noreturn]] void Fail(std::string_view text, const char* type) {
    throw DBFormatException("DB: '" + std::string(text) + "' is not " + type);
}

std::string General(double value, int digits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
    return buffer;
}

template <typename T>
T ParseInteger(std::string_view text, const char* type) {
    auto digits = Trim(text);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    T value{};
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        Fail(text, type);
    return value;
}

// Plain decimal or exponent notation only: strtod alone would also take "inf" and "nan" in
// any spelling, which no stored text uses.
template <typename T>
T ParseReal(std::string_view text, const char* type) {
    auto digits = Trim(text);
    bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '+' || negative)) digits.remove_prefix(1);
    if (digits == "Infinity")
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    if (digits == "NaN") return std::numeric_limits<T>::quiet_NaN();
    if (digits.empty() ||
        !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.'))
        Fail(text, type);
    // The web build's C++ library has no floating-point from_chars; strtod in the C locale (the
    // game never sets another) reads the same notation once hexadecimal is refused.
    const std::string copy(digits);
    if (copy.find_first_of("xX") != std::string::npos) Fail(text, type);
    char* end = nullptr;
    errno = 0;
    T value{};
    if constexpr (std::is_same_v<T, float>)
        value = std::strtof(copy.c_str(), &end);
    else
        value = std::strtod(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size()) Fail(text, type);
    return negative ? -value : value;
}

}  // namespace

std::string FromInt(int64_t value) {
    return std::to_string(value);
}
std::string FromFloat(float value) {
    return General(value, 7);
}
std::string FromDouble(double value) {
    return General(value, 15);
}
std::string FromBool(bool value) {
    return value ? "True" : "False";
}

int32_t ToInt(std::string_view text) {
    return ParseInteger<int32_t>(text, "an int");
}
int64_t ToLong(std::string_view text) {
    return ParseInteger<int64_t>(text, "a long");
}
float ToFloat(std::string_view text) {
    return ParseReal<float>(text, "a float");
}
double ToDouble(std::string_view text) {
    return ParseReal<double>(text, "a double");
}

bool ToBool(std::string_view text) {
    auto word = Trim(text);
    auto equals = [word](std::string_view expected) {
        if (word.size() != expected.size()) return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(word[i])) != expected[i]) return false;
        return true;
    };
    if (equals("true")) return true;
    if (equals("false")) return false;
    Fail(text, "a bool");
}

}  // namespace unbroken::StoredText
