// Stored texts of every member type both ways, masked numbers, date-times and duration texts.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "persistence/DBException.h"
#include "persistence/DBTable.h"
#include "persistence/DateTimeExtensions.h"
#include "persistence/SafeNumber.h"

namespace unbroken::testing {
namespace {

using DTE = DateTimeExtensions;

// One row of the table below. The variant alternative held by value decides which field type is
// tested, so a literal must have the exact type meant: 12.5f gives a float row, 12.5 a double row.
struct TextCase {
    const char* name;
    DBFieldValue value;
    std::string text;
};

class StoredTextBothWays : public ::testing::TestWithParam<TextCase> {};

TEST_P(StoredTextBothWays, WritesTheTextAndReadsTheValueBack) {
    const auto& c = GetParam();
    EXPECT_EQ(DBTable::ConvertObjectToString(c.value), c.text);
    // The cast works only while the DBFieldType enumerators stand in the same order as the
    // alternatives of DBFieldValue. Inserting a type in one and not the other makes the reader
    // parse for the wrong type.
    auto type = static_cast<DBFieldType>(c.value.index());
    auto back = DBTable::ConvertStringToObject(type, c.text);
    // Stops here on a different alternative, because the comparisons below would then say nothing
    // about the value.
    ASSERT_EQ(back.index(), c.value.index());
    // Compare through the text again: SafeNumber masks differ between equal values.
    EXPECT_EQ(DBTable::ConvertObjectToString(back), c.text);
    EXPECT_TRUE(back == c.value);
}

// Rows sit at the edges of the formats. 9007199254740993 is 2^53 + 1, which a detour through
// double would turn into ...992. The float rows fix where plain digits give way to an exponent of
// at least two digits. Dates are seconds since year 1, so the Unix epoch is 62135596800, and 250
// ms show up as ".25". The apostrophe passes unescaped, so quoting for SQL is not the converter's
// job.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredTextBothWays,
    ::testing::Values(
        TextCase{"IntNegative", -42, "-42"}, TextCase{"IntMax", 2147483647, "2147483647"},
        TextCase{"Long", int64_t{9007199254740993}, "9007199254740993"},
        TextCase{"FloatHalf", 12.5f, "12.5"}, TextCase{"FloatSmallUsesExponent", 1e-5f, "1E-05"},
        TextCase{"FloatTenth", 0.1f, "0.1"}, TextCase{"FloatSevenDigits", 1234567.0f, "1234567"},
        TextCase{"FloatLargeUsesExponent", 1e20f, "1E+20"}, TextCase{"DoubleOne", 1.0, "1"},
        TextCase{"DoubleTenth", 0.1, "0.1"},
        TextCase{"DoubleFifteenDigits", 123456789.012345, "123456789.012345"},
        TextCase{"BoolTrue", true, "True"}, TextCase{"BoolFalse", false, "False"},
        TextCase{"Text", DBText("it's \xC3\xA9"), "it's \xC3\xA9"},
        TextCase{"EmptyText", DBText(""), ""}, TextCase{"DateMinimumIsZero", DTE::MinValue(), "0"},
        TextCase{"DateUnixEpoch", DTE::Make(1970, 1, 1), "62135596800"},
        TextCase{"DateMaxFuture", DTE::Make(3000, 12, 31), "94670726400"},
        TextCase{"DateWithMilliseconds",
                 DTE::Make(2024, 2, 29, 13, 5, 9) + std::chrono::milliseconds(250),
                 "63844808709.25"},
        TextCase{"SafeInt", SafeInt(-7), "-7"},
        TextCase{"SafeLong", SafeLong(int64_t{1} << 40), "1099511627776"},
        TextCase{"SafeFloat", SafeFloat(2.25f), "2.25"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unset and empty are different states: DBText("") is stored as an empty string, as the EmptyText
// row shows, while DBText() gives no text at all.
TEST(StoredText, UnsetTextHasNoStoredText) {
    EXPECT_EQ(DBTable::ConvertObjectToString(DBText()), std::nullopt);
}

TEST(StoredText, ReadingAcceptsAnyCaseOfBoolsAndSurroundingBlanks) {
    EXPECT_EQ(std::get<bool>(DBTable::ConvertStringToObject(DBFieldType::Bool, "tRUE")), true);
    EXPECT_EQ(std::get<bool>(DBTable::ConvertStringToObject(DBFieldType::Bool, "FALSE")), false);
    EXPECT_EQ(std::get<int>(DBTable::ConvertStringToObject(DBFieldType::Int, " 15 ")), 15);
    EXPECT_EQ(std::get<float>(DBTable::ConvertStringToObject(DBFieldType::Float, "-2.5e1")), -25.f);
}

// The whole text must be a value in range. 2147483648 is one past the largest int, "12x" has a
// valid start only, and "inf" and "0x10" are forms that strtod would accept. Bools are read from
// their words and not from 1, and a decimal comma is refused.
TEST(StoredText, TextsThatAreNotValuesOfTheTypeAreFormatErrors) {
    std::pair<DBFieldType, const char*> bad[] = {
        {DBFieldType::Int, "abc"},       {DBFieldType::Int, "1.5"},
        {DBFieldType::Int, ""},          {DBFieldType::Int, "2147483648"},
        {DBFieldType::Long, "12x"},      {DBFieldType::Float, "inf"},
        {DBFieldType::Float, "1,5"},     {DBFieldType::Double, "0x10"},
        {DBFieldType::Bool, "Yes"},      {DBFieldType::Bool, "1"},
        {DBFieldType::SafeInt, "seven"}, {DBFieldType::DateTime, "yesterday"},
    };
    for (const auto& [type, text] : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(DBTable::ConvertStringToObject(type, text), DBFormatException);
    }
}

// 1.0004 s is 1000.4 ms and goes down to 1000, while 1.0006 s is 1000.6 ms and goes up to 1001.
// Cutting the fraction off would give 1000 for both.
TEST(StoredText, StoredSecondsAreRoundedToTheNearestMillisecond) {
    // Returns the distance from the calendar's start, so that the expected values can be written
    // as plain milliseconds.
    auto read = [](const char* text) {
        return std::get<DateTime>(DBTable::ConvertStringToObject(DBFieldType::DateTime, text)) -
               DTE::MinValue();
    };
    EXPECT_EQ(read("1.0004"), std::chrono::milliseconds(1000));
    EXPECT_EQ(read("1.0006"), std::chrono::milliseconds(1001));
}

TEST(StoredText, StoredDatesOutsideTheCalendarAreFormatErrors) {
    const double last = DTE::TotalSeconds(DTE::MaxValue());
    // The last date itself must still be readable, so the range check may not be tightened by
    // rounding in the double.
    EXPECT_EQ(DTE::FromTotalSeconds(last), DTE::MaxValue());
    // 315537897600 is the first second of year 10000, just past the end. NaN needs its own row
    // because it compares false with both limits, so a plain "below or above" check would let it
    // through.
    for (const std::string text :
         {"-1", "1E+300", "Infinity", "-Infinity", "NaN", "315537897600"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(DBTable::ConvertStringToObject(DBFieldType::DateTime, text),
                     DBFormatException);
    }
    // Scaling this count to a finer unit would overflow, so the range has to be checked before the
    // conversion.
    EXPECT_THROW(DTE::FromUnixTime(std::numeric_limits<int64_t>::max()), DBFormatException);
    EXPECT_THROW(DTE::FromUnixTime(DTE::ToUnixTime(DTE::MinValue()) - 1), DBFormatException);
}

TEST(SafeNumbers, ArithmeticAndComparisonUsePlainValues) {
    EXPECT_EQ((SafeInt(5) + SafeInt(3)).GetValue(), 8);
    EXPECT_EQ((SafeInt(5) - SafeInt(8)).GetValue(), -3);
    // A default-made number has to read as zero although its stored bytes are masked.
    EXPECT_TRUE(SafeInt() == SafeInt(0));
    EXPECT_TRUE(SafeInt() < 1);
    EXPECT_TRUE(SafeInt(2) > SafeInt(1));
    EXPECT_TRUE(SafeInt(4) != SafeInt(5));
    EXPECT_EQ(SafeLong().GetValue(), 0);
    EXPECT_EQ(SafeFloat().GetValue(), 0.0f);
    EXPECT_FLOAT_EQ((SafeFloat(1.5f) + SafeFloat(0.25f)).GetValue(), 1.75f);
    SafeInt changed(1);
    changed.SetValue(99);
    EXPECT_EQ(changed.ToString(), "99");
}

// Sums stop at the limit and do not wrap. The row with intMax - 1 reaches the limit exactly. 0 -
// intMin would be 2147483648, one more than an int holds, so negating the right operand first and
// then adding would go wrong.
TEST(SafeNumbers, WholeNumberSumsSaturateAtTheLimits) {
    constexpr int32_t intMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t intMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t longMax = std::numeric_limits<int64_t>::max();
    EXPECT_EQ((SafeInt(intMax) + SafeInt(1)).GetValue(), intMax);
    EXPECT_EQ((SafeInt(intMax - 1) + SafeInt(1)).GetValue(), intMax);
    EXPECT_EQ((SafeInt(intMin) - SafeInt(1)).GetValue(), intMin);
    EXPECT_EQ((SafeInt(intMin) + SafeInt(-1)).GetValue(), intMin);
    EXPECT_EQ((SafeInt(0) - SafeInt(intMin)).GetValue(), intMax);
    EXPECT_EQ((SafeInt(intMax) - SafeInt(-5)).GetValue(), intMax);
    EXPECT_EQ((SafeLong(longMax) + SafeLong(longMax)).GetValue(), longMax);
}

TEST(SafeNumbers, ThePlainValueIsNotInTheObjectsBytes) {
    const int32_t plain = 123456;
    // Masks differ from object to object, so one sample would prove little.
    for (int i = 0; i < 50; ++i) {
        SafeInt value(plain);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        // Looks at every byte offset and not just aligned ones. The bound keeps the compare inside
        // the object.
        for (size_t at = 0; at + sizeof plain <= sizeof value; ++at)
            EXPECT_NE(std::memcmp(bytes + at, &plain, sizeof plain), 0);
    }
}

TEST(DateTimes, UnixTimeConversions) {
    EXPECT_EQ(DTE::TotalSeconds(DTE::Make(1970, 1, 1)), 62135596800.0);
    EXPECT_EQ(DTE::ToUnixTime(DTE::FromUnixTime(1700000000)), 1700000000);
    EXPECT_EQ(DTE::FromUnixTime(86400), DTE::Make(1970, 1, 2));
    // Cut toward zero: half a second before the epoch is 0, not -1.
    EXPECT_EQ(DTE::ToUnixTime(DTE::Make(1970, 1, 1) - std::chrono::milliseconds(500)), 0);
    // -1.5 s becomes -1, where rounding down would give -2.
    EXPECT_EQ(DTE::ToUnixTime(DTE::Make(1970, 1, 1) - std::chrono::milliseconds(1500)), -1);
}

// Hours appear from 3600 seconds on and days from 86400. 90061 is 86400 + 3600 + 60 + 1, hence "1
// DAYS 01:01:01". The word stays DAYS for a single day too.
TEST(DateTimes, DurationTexts) {
    std::pair<int, const char*> cases[] = {
        {0, "00:00"},
        {65, "01:05"},
        {3599, "59:59"},
        {3725, "01:02:05"},
        {86399, "23:59:59"},
        {86400, "1 DAYS 00:00:00"},
        {90061, "1 DAYS 01:01:01"},
        {2 * 86400 + 3 * 3600 + 4 * 60 + 5, "2 DAYS 03:04:05"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(DTE::TimeSpanToString(seconds), text) << seconds;
        // The same text is expected with 999 ms added: the fraction is dropped, so 59:59.999 stays
        // "59:59" and does not become an hour.
        EXPECT_EQ(DTE::TimeSpanToString(std::chrono::duration_cast<TimeSpan>(
                      std::chrono::seconds(seconds) + std::chrono::milliseconds(999))),
                  text)
            << seconds << " and a fraction";
    }
}

}  // namespace
}  // namespace unbroken::testing
