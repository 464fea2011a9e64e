// Composite formatting of texts.
#include "common/TextFormat.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace unbroken {
namespace {

// Builds the output in one left-to-right pass over the format: doubled braces collapse to one,
// plain characters are copied, and the text between an opening brace and the next closing one is
// split at its first colon into an index and a padding spec. The helpers test for digits, convert
// the index and pad the argument, while FormatText chooses between throwing and copying the source
// text through. Inserted arguments are not scanned again, so braces inside them stay literal.
bool IsWholeNumber(std::string_view s) {
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The sign does not count towards the width: "-5" with the spec "00" gives "-05". A spec that is
// empty or holds anything but zeros leaves the value unchanged.
std::string Pad(const std::string& value, std::string_view spec) {
    const bool zeros =
        !spec.empty() && std::all_of(spec.begin(), spec.end(), [](char c) { return c == '0'; });
    if (!zeros || !IsWholeNumber(value)) return value;
    const bool negative = value.front() == '-';
    std::string digits = negative ? value.substr(1) : value;
    if (digits.size() < spec.size()) digits.insert(0, spec.size() - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

[[noreturn]] void Refuse(const std::string& why, std::string_view format) {
    throw std::invalid_argument(why + " in format: " + std::string(format));
}

constexpr size_t MaxIndexDigits = 9;

size_t ParseIndex(std::string_view digits) {
    size_t index = 0;
    for (char d : digits) index = index * 10 + static_cast<size_t>(d - '0');
    return index;
}

}  // namespace

std::string FormatText(std::string_view format, const std::vector<std::string>& args,
                       PlaceholderCheck check) {
    const bool strict = check == PlaceholderCheck::Strict;
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Tested before placeholders, so "{{0}}" gives the literal text "{0}".
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        const size_t close = format.find('}', i);
        if (close == std::string_view::npos) {
            if (strict) Refuse("unclosed placeholder", format);
            out += format.substr(i);
            break;
        }
        const std::string_view inside = format.substr(i + 1, close - i - 1);
        const size_t colon = inside.find(':');
        const std::string_view number = inside.substr(0, colon);
        if (!IsWholeNumber(number) || number.front() == '-') {
            if (strict) Refuse("bad placeholder", format);
            // Only the brace is copied and the scan resumes right behind it, so a placeholder
            // further in still works: "{a {0}" with the argument "x" gives "{a x".
            out += c;
            continue;
        }
        // An index of more digits than any argument list has is left as written, like any other
        // index past the arguments (and never reaches a conversion that could overflow).
        const size_t index = number.size() > MaxIndexDigits ? args.size() : ParseIndex(number);
        if (index >= args.size()) {
            if (strict) Refuse("no argument " + std::string(number), format);
            out += format.substr(i, close - i + 1);
        } else {
            out +=
                Pad(args[index], colon == std::string_view::npos ? "" : inside.substr(colon + 1));
        }
        i = close;
    }
    return out;
}

}  // namespace unbroken
