// Masking of personal values in log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

// Values registered with the log are replaced by a mark before a line reaches the capture, which
// the tests read back. The registered values are static state shared by the whole process, so the
// fixture clears them after each test to keep one case from masking another's lines.
class LogRedaction : public ::testing::Test {
  protected:
    void TearDown() override { engine::Log::ClearRedactions(); }
    engine::LogCapture log;
};

struct RedactionCase {
    const char* name;
    std::vector<std::string> values;
    const char* line;
    const char* written;
};

// Adds parameters to the same fixture, so table cases get its capture and its clean-up as well.
class RedactionTable : public LogRedaction, public ::testing::WithParamInterface<RedactionCase> {};

TEST_P(RedactionTable, MasksEveryOccurrenceBeforeTheSink) {
    for (const auto& value : GetParam().values) engine::Log::Redact(value);
    engine::Log::Error(GetParam().line);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, GetParam().written);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
}

// ValueInsideTheMark uses a value that also occurs inside "[redacted]": the inserted mark must not
// be searched again, or it would be masked in turn. On length, the three characters of "ab1" are
// left alone while the four of "dact" are masked.
INSTANTIATE_TEST_SUITE_P(
    Lines, RedactionTable,
    ::testing::Values(
        RedactionCase{
            "OneValue", {"0a1b2c3d"}, "device 0a1b2c3d opened", "device [redacted] opened"},
        RedactionCase{"EveryOccurrence",
                      {"0a1b2c3d"},
                      "0a1b2c3d|0a1b2c3d0a1b2c3d",
                      "[redacted]|[redacted][redacted]"},
        RedactionCase{"TwoValues",
                      {"first-id", "second-id"},
                      "second-id then first-id",
                      "[redacted] then [redacted]"},
        RedactionCase{"ValueInsideTheMark", {"dact"}, "redact dact", "re[redacted] [redacted]"},
        RedactionCase{"ShortValueIgnored", {"", "ab1"}, "ab1 stays", "ab1 stays"},
        RedactionCase{"UntouchedLine", {"0a1b2c3d"}, "nothing personal", "nothing personal"}),
    [](const auto& info) { return std::string(info.param.name); });

// The value is long enough to be masked, so its plain appearance shows that clearing worked.
TEST_F(LogRedaction, ClearingForgetsTheValues) {
    engine::Log::Redact("abcdef");
    engine::Log::ClearRedactions();
    engine::Log::Info("abcdef");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "abcdef");
}

}  // namespace
