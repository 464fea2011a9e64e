// Form-style address escaping.
#include "engine/UrlEscape.h"

namespace engine {

// Escapes byte by byte, so a multi-byte UTF-8 character becomes several %XX groups.
std::string EscapeURL(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, so bytes from 0x80 up shift to a table index of 8 to 15, not a negative one.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // High half first: byte 0xC3 gives index 12, then 3, so "%C3".
            out += Hex[c >> 4];
            out += Hex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace engine
