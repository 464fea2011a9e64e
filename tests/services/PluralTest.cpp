// Texts that count things: the plural category rules of the supported languages, and the
// choice of a table's plural form over its general text.
#include <gtest/gtest.h>

#include <string>

#include "common/Platform.h"
#include "common/TextFormat.h"
#include "services/LocaleService.h"

namespace unbroken::testing {
namespace {

// Checks how a count selects a text: first the category rule of each language as a plain function,
// then the texts from the shipped tables. The rule tests are table-driven and need no service
// instance. The table tests reset the service around each test and pass the count twice, once to
// choose the form and once to fill the placeholder.
struct CategoryCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* language;
    long long count;
    const char* category;
};

class PluralCategory : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(PluralCategory, FollowsTheLanguagesRule) {
    const auto& c = GetParam();
    EXPECT_EQ(LocaleService::PluralCategory(c.language, c.count), c.category);
}

// Russian goes by the last digits: 21 is "one", but 11 and 112 are "many" because the last two
// digits decide first. In Polish only 1 itself is "one", so 21 is "many". The sign is ignored, and
// an unknown language follows the English rule. The largest count ends in 7, hence "many"; cut to
// 32 bits it would be -1 and come out as "one".
INSTANTIATE_TEST_SUITE_P(
    Languages, PluralCategory,
    ::testing::Values(CategoryCase{"EnglishZero", "English", 0, "other"},
                      CategoryCase{"EnglishOne", "English", 1, "one"},
                      CategoryCase{"EnglishTwo", "English", 2, "other"},
                      CategoryCase{"EnglishMinusOne", "English", -1, "one"},
                      CategoryCase{"GermanOne", "German", 1, "one"},
                      CategoryCase{"RussianOne", "Russian", 1, "one"},
                      CategoryCase{"RussianTwentyOne", "Russian", 21, "one"},
                      CategoryCase{"RussianEleven", "Russian", 11, "many"},
                      CategoryCase{"RussianTwo", "Russian", 2, "few"},
                      CategoryCase{"RussianTwentyFour", "Russian", 24, "few"},
                      CategoryCase{"RussianTwelve", "Russian", 12, "many"},
                      CategoryCase{"RussianFive", "Russian", 5, "many"},
                      CategoryCase{"RussianHundredTwelve", "Russian", 112, "many"},
                      CategoryCase{"PolishOne", "Polish", 1, "one"},
                      CategoryCase{"PolishTwentyOne", "Polish", 21, "many"},
                      CategoryCase{"PolishTwentyTwo", "Polish", 22, "few"},
                      CategoryCase{"PolishFourteen", "Polish", 14, "many"},
                      CategoryCase{"FrenchZero", "French", 0, "one"},
                      CategoryCase{"FrenchTwo", "French", 2, "other"},
                      CategoryCase{"BrazilianZero", "Portuguese(BR)", 0, "one"},
                      CategoryCase{"JapaneseOne", "Japanese", 1, "other"},
                      CategoryCase{"ChineseOne", "ChineseSimplified", 1, "other"},
                      CategoryCase{"UnknownLanguageOne", "Klingon", 1, "one"},
                      CategoryCase{"LargestCount", "Russian", 9223372036854775807LL, "many"}),
    [](const auto& info) { return std::string(info.param.name); });

// The shipped tables, in a fresh service per test.
class CountedText : public ::testing::Test {
  protected:
    void SetUp() override {
        LocaleService::Reset();
        // Fixes the language before the first Instance() call of the test, so the machine's own
        // locale does not decide which table is used.
        Platform::Current().systemLanguage = "English";
    }
    void TearDown() override { LocaleService::Reset(); }

    static std::string Text(const std::string& id, long long count) {
        // GetString returns the form with {0} still in it; FormatText then puts the number there.
        return FormatText(LocaleService::Instance()->GetString(id, count), {std::to_string(count)});
    }
};

TEST_F(CountedText, EnglishCountsOneThingInTheSingular) {
    EXPECT_EQ(Text("skip_level_offer", 1), "Skip this level for 1 key?");
    EXPECT_EQ(Text("skip_level_offer", 2), "Skip this level for 2 keys?");
    // Zero takes the general text in English, as 2 does.
    EXPECT_EQ(Text("skip_level_offer", 0), "Skip this level for 0 keys?");
    EXPECT_EQ(Text("game_watch_ad_keys", 1), "Watch a video: +1 key");
    EXPECT_EQ(Text("game_watch_ad_keys", 3), "Watch a video: +3 keys");
    EXPECT_EQ(Text("iq_levels_to_next", 1), "1 level to the next rank");
    EXPECT_EQ(Text("iq_levels_to_next", 7), "7 levels to the next rank");
}

TEST_F(CountedText, AnotherLanguageNeverShowsEnglishPluralForms) {
    auto* locale = LocaleService::Instance();
    // Proves that English has a separate singular form; without one, the German checks below would
    // pass without showing anything.
    ASSERT_EQ(locale->GetString("skip_level_offer", 1), "Skip this level for {0} key?");
    locale->SetLanguage("German");
    ASSERT_EQ(locale->CurrentLanguage(), "German");
    for (const char* id : {"skip_level_offer", "game_watch_ad_keys", "iq_levels_to_next"}) {
        SCOPED_TRACE(id);
        // German has no form of its own for these ids, so a count of 1 must give the general
        // German text and not reach over to the English singular.
        EXPECT_EQ(locale->GetString(id, 1), locale->GetString(id));
        EXPECT_EQ(locale->GetString(id, 1).find("key"), std::string::npos);
    }
}

TEST_F(CountedText, WithoutAPluralFormTheGeneralTextIsUsed) {
    auto* locale = LocaleService::Instance();
    // Both sides keep their placeholder, since GetString does not fill it in even when given a
    // count.
    EXPECT_EQ(locale->GetString("level_number", 1), locale->GetString("level_number"));
}

}  // namespace
}  // namespace unbroken::testing
