// Address escaping of free text.
#include <gtest/gtest.h>

#include "engine/UrlEscape.h"

namespace {

// Escapes each text and compares the result: unreserved characters stay, a space becomes a plus,
// and other bytes become a percent sign with two uppercase hex digits, so a two-byte UTF-8 letter
// gives two escapes.
struct EscapeCase {
    const char* text;
    const char* escaped;
};

TEST(UrlEscape, KeepsUnreservedAndEncodesTheRest) {
    const EscapeCase cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a+b"},
        {"a+b", "a%2Bb"},
        {"x&y=z?#", "x%26y%3Dz%3F%23"},
        {"50% off/now", "50%25+off%2Fnow"},
        {"line\nbreak", "line%0Abreak"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"\"quoted\" 'text' <tag>", "%22quoted%22+%27text%27+%3Ctag%3E"},
        {"$(rm -rf);|`", "%24%28rm+-rf%29%3B%7C%60"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::EscapeURL(c.text), c.escaped) << c.text;
}

}  // namespace
