// The desktop's system language from the locale variables.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/services/SystemLanguage.h"
#include "support/RunBinary.h"

using unbroken::LocaleVariables;
using unbroken::SystemLanguage;

namespace {

// Checks how the desktop's locale variables become one of the game's language names. A table feeds
// sets of variables straight to SystemLanguage::FromVariables, covering which variable wins and
// how region, script and spelling decide. A last test starts the real binary with a German LANG
// and looks for the result in its output and in the dumped profile, which shows that the choice is
// applied at start.
struct LanguageCase {
    const char* name;
    LocaleVariables variables;
    const char* expected;
};

class SystemLanguageTable : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(SystemLanguageTable, ChoosesTheGamesLanguageName) {
    EXPECT_EQ(SystemLanguage::FromVariables(GetParam().variables), GetParam().expected);
}

// The four strings are, in order, the LANGUAGE list, LC_ALL, LC_MESSAGES and LANG. The list goes
// first and skips languages the game lacks, so "nl_NL:tr" gives Turkish although LANG is English,
// but it is ignored when the locale in force is C or POSIX. For Chinese a script beats the region:
// zh-Hans-HK is simplified while zh_HK is traditional. Case names become test names, so they must
// be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Locales, SystemLanguageTable,
    ::testing::Values(
        LanguageCase{"NothingSet", {}, "English"},
        LanguageCase{"LangGerman", {"", "", "", "de_DE.UTF-8"}, "German"},
        LanguageCase{"LangWithModifier", {"", "", "", "fr_FR@euro"}, "French"},
        LanguageCase{"MessagesBeatLang", {"", "", "ja_JP.UTF-8", "de_DE.UTF-8"}, "Japanese"},
        LanguageCase{"AllBeatsMessages", {"", "it_IT.UTF-8", "ja_JP.UTF-8", "de_DE"}, "Italian"},
        LanguageCase{"LanguageListFirst", {"pl:de", "", "", "de_DE.UTF-8"}, "Polish"},
        LanguageCase{"LanguageListSkipsUnknown", {"nl_NL:tr", "", "", "en_GB.UTF-8"}, "Turkish"},
        LanguageCase{"LanguageIgnoredUnderC", {"de", "C", "", ""}, "English"},
        LanguageCase{"LanguageIgnoredUnderPosix", {"de", "", "", "POSIX"}, "English"},
        LanguageCase{"CUtf8IsEnglish", {"", "", "", "C.UTF-8"}, "English"},
        LanguageCase{"UnknownFallsBackToEnglish", {"", "", "", "nl_NL.UTF-8"}, "English"},
        LanguageCase{"SpainSpanish", {"", "", "", "es_ES.UTF-8"}, "Spanish"},
        LanguageCase{"MexicanSpanish", {"", "", "", "es_MX.UTF-8"}, "Spanish(LATAM)"},
        LanguageCase{"Spanish419", {"", "", "", "es-419"}, "Spanish(LATAM)"},
        LanguageCase{"BrazilianPortuguese", {"", "", "", "pt_BR.UTF-8"}, "Portuguese(BR)"},
        LanguageCase{"EuropeanPortuguese", {"", "", "", "pt_PT.UTF-8"}, "Portuguese"},
        LanguageCase{"MainlandChinese", {"", "", "", "zh_CN.UTF-8"}, "ChineseSimplified"},
        LanguageCase{"TaiwanChinese", {"", "", "", "zh_TW.UTF-8"}, "ChineseTraditional"},
        LanguageCase{"HongKongChinese", {"", "", "", "zh_HK.UTF-8"}, "ChineseTraditional"},
        LanguageCase{"HantScriptWins", {"", "", "", "zh-Hant-SG"}, "ChineseTraditional"},
        LanguageCase{"HansScriptWins", {"", "", "", "zh-Hans-HK"}, "ChineseSimplified"},
        LanguageCase{"OldIndonesianCode", {"", "", "", "in_ID"}, "Indonesian"},
        LanguageCase{"UpperCaseLanguage", {"", "", "", "KO_KR.UTF-8"}, "Korean"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SystemLanguage, GermanLocaleStartsTheGameInGerman) {
    unbroken::testing::TempDir dir;
    unbroken::testing::RunOptions german;
    german.environment = {"LANG=de_DE.UTF-8"};
    const auto run = unbroken::testing::RunGame({"--headless", "--data-dir", dir.File("data"),
                                                 "--seconds", "1", "--dump", dir.File("dump.json")},
                                                german);
    // Stops here on a failed run, since the dump parsed below might not exist.
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Language changed: German"), std::string::npos) << run.output;
    std::ifstream in(dir.File("dump.json"));
    const auto dump = nlohmann::json::parse(in);
    // The log line alone would not show that the language also reached the user's profile.
    EXPECT_EQ(dump["profile"]["User"][0]["language"], "German") << dump["profile"].dump();
}

}  // namespace
