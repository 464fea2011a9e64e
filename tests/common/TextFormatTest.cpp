// The one composite formatter in its two readings: lenient for translated texts, where a stray
// brace shows as written, and strict for formats the program writes, where it is an error.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/TextFormat.h"

namespace unbroken {
namespace {

struct FormatCase {
    const char* name;
    const char* format;
    std::vector<std::string> args;
    const char* lenient;  // what the lenient form gives
    bool strictRefuses;   // whether the strict form throws
};

class TextFormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TextFormatCases, LenientKeepsWhatStrictRefuses) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatText(c.format, c.args), c.lenient);
    if (c.strictRefuses) {
        EXPECT_THROW(FormatText(c.format, c.args, PlaceholderCheck::Strict), std::invalid_argument);
    } else {
        EXPECT_EQ(FormatText(c.format, c.args, PlaceholderCheck::Strict), c.lenient);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, TextFormatCases,
    ::testing::Values(FormatCase{"Arguments", "{1} of {0}", {"3", "1"}, "1 of 3", false},
                      FormatCase{"Braces", "{{x}} {0}", {"a"}, "{x} a", false},
                      FormatCase{"Padding", "{0:000}", {"7"}, "007", false},
                      FormatCase{"MissingArgument", "{1}", {"a"}, "{1}", true},
                      FormatCase{"NotANumber", "{x}", {"a"}, "{x}", true},
                      FormatCase{"Unclosed", "left {0", {"a"}, "left {0", true}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

}  // namespace
}  // namespace unbroken
