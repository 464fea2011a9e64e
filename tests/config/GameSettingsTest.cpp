// The configuration records: defaults, field errors, the shipped assets, the level-order lookup,
// and the defaults that stand in for an asset that cannot be used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/ColorScheme.h"
#include "config/ApplicationSettings.h"
#include "config/GameSettings.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/TestFolder.h"

using namespace unbroken;

// Positions count from zero. In 5, 3, 9, 3 the number 3 stands at positions 1 and 3 and the answer
// is 1; a number that is not in the order gives -1.
TEST(GameSettings, IndexByLevelNumberFindsFirstEntry) {
    auto s = GameSettings::FromJson({{"lifeCount", 3}, {"levelOrders", {5, 3, 9, 3}}});
    EXPECT_EQ(s.GetIndexByLevelNumber(3), 1);
    EXPECT_EQ(s.GetIndexByLevelNumber(4), -1);
    EXPECT_EQ(s.GetIndexByLevelNumber(9), 2);
}

TEST(GameSettings, AbsentFieldsKeepDefaults) {
    // lifeCount has to be given even here. Left out, it counts as 0 and the whole record is
    // refused as out of range, while the other fields may be absent.
    auto s = GameSettings::FromJson({{"lifeCount", 3}});
    EXPECT_EQ(s.deltaSwipeForWindows, 20);
    EXPECT_EQ(s.vibrationDuration, 100);
    EXPECT_FLOAT_EQ(s.firstInterstitialDelay, 120);
    EXPECT_FLOAT_EQ(s.pointRadius, 20);
    EXPECT_EQ(s.skipCostInKeys, 2);
    EXPECT_FLOAT_EQ(s.hintSpeed, 500);
}

TEST(GameSettings, BadFieldIsNamedInTheError) {
    // Each pair is a record and the name its error must contain. The large numbers are chosen
    // against the width of the member: 4294967296 is 2 to the power of 32 and would become 0 if
    // cut to 32 bits, and 1e300 and -1e40 fit a double but lie outside the range of a float, which
    // ends near 3.4e38.
    for (const auto& [json, field] : std::vector<std::pair<nlohmann::json, std::string>>{
             {{{"lifeCount", 3}, {"hintSpeed", "fast"}}, "hintSpeed"},
             {{{"lifeCount", 3}, {"figureColor", "red"}}, "figureColor"},
             {{{"lifeCount", 0}}, "lifeCount"},
             {{{"lifeCount", 3}, {"mainGameFontSetting", 4}}, "mainGameFontSetting"},
             // Numbers that do not fit their member are refused, never cast.
             {{{"lifeCount", 1e20}}, "lifeCount"},
             {{{"lifeCount", 2.5}}, "lifeCount"},
             {{{"lifeCount", 3}, {"skipCostInKeys", 4294967296.0}}, "skipCostInKeys"},
             {{{"lifeCount", 3}, {"hintSpeed", 1e300}}, "hintSpeed"},
             {{{"lifeCount", 3}, {"levelOrders", {1, 1e10}}}, "levelOrders"},
             {{{"lifeCount", 3}, {"figureColor", {1e300, 0, 0}}}, "figureColor"},
             {{{"lifeCount", 3}, {"mainGameFontSetting", {{"size", -1e40}}}}, "size"}}) {
        // The message is needed, so the exception is caught by hand. ADD_FAILURE does not stop the
        // loop, so the remaining records are still tried. An exception not derived from
        // std::runtime_error, such as the JSON library's own, is not caught here and fails the
        // test.
        try {
            GameSettings::FromJson(json);
            ADD_FAILURE() << "accepted " << json.dump();
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

// Each colour of the dark scheme is read where the asset gives it and is the light colour where
// it does not; Colors() hands out the set of the scheme shown.
TEST(GameSettings, PlayColoursFollowTheSchemeAndFallBackToTheLightOnes) {
    // Of the four dark colours only the line's is given, so dark play should differ from light
    // play in that one colour.
    auto s = GameSettings::FromJson({{"lifeCount", 3},
                                     {"figureColor", "#808080"},
                                     {"lineColor", "#102080"},
                                     {"lineRollBackColor", "#a0a0d0"},
                                     {"hintColor", "#e09000"},
                                     {"darkLineColor", "#80e0ff"}});
    const engine::Color darkLine = s.darkLineColor;
    EXPECT_EQ(s.darkFigureColor, s.figureColor);
    EXPECT_EQ(s.darkLineRollBackColor, s.lineRollBackColor);
    EXPECT_EQ(s.darkHintColor, s.hintColor);
    EXPECT_NE(darkLine, s.lineColor);
    for (const bool dark : {false, true}) {
        // The scheme is state shared by the whole process. It goes back to light as soon as the
        // set is taken and before anything is checked; the set is held by value, so the change
        // back does not alter it.
        ColorScheme::SetDark(dark);
        const PlayColors colours = s.Colors();
        ColorScheme::SetDark(false);
        EXPECT_EQ(colours.figure, s.figureColor);
        EXPECT_EQ(colours.line, dark ? darkLine : s.lineColor);
        EXPECT_EQ(colours.lineRollBack, s.lineRollBackColor);
        EXPECT_EQ(colours.hint, s.hintColor);
    }
    // The fallback is for an absent colour. One that is present with the wrong type is an error,
    // not a reason to use the light colour.
    EXPECT_THROW(GameSettings::FromJson({{"lifeCount", 3}, {"darkHintColor", 7}}),
                 std::runtime_error);
}

TEST(GameSettings, ShippedAssetLoads) {
    // Drops an instance an earlier test may have loaded. The defaults have lifeCount 0 and no
    // level order, so both checks fail if the asset could not be used.
    GameSettings::Reset();
    EXPECT_GT(GameSettings::Instance().lifeCount, 0);
    EXPECT_FALSE(GameSettings::Instance().levelOrders.empty());
}

namespace {

// The main font and the Japanese one differ in each value they share, so a mix-up between the two
// shows. English has no entry of its own and therefore gets the main font.
GameSettings FontSettings() {
    return GameSettings::FromJson({{"lifeCount", 3},
                                   {"mainGameFontSetting",
                                    {{"fontAsset", "Main"},
                                     {"material", "MainMat"},
                                     {"materialBold", "MainBoldMat"},
                                     {"bold", true},
                                     {"size", 40},
                                     {"boldSize", 52},
                                     {"autoSizeMin", 20}}},
                                   {"customFontSettings",
                                    {{{"lang", "Japanese"},
                                      {"gameFontSetting",
                                       {{"fontAsset", "Jp"},
                                        {"fontBoldAsset", "JpBold"},
                                        {"bold", false},
                                        {"size", 30},
                                        {"boldSize", 34},
                                        {"autoSizeMin", 12}}}}}}});
}

}  // namespace

TEST(GameSettings, FontSettingFollowsTheLanguage) {
    auto s = FontSettings();
    EXPECT_EQ(s.FontSettingFor("English").fontAsset, "Main");
    const GameFontSetting& jp = s.FontSettingFor("Japanese");
    EXPECT_EQ(jp.fontAsset, "Jp");
    EXPECT_EQ(jp.fontBoldAsset, "JpBold");
    EXPECT_EQ(jp.size, 30);
    EXPECT_FALSE(jp.bold);
}

namespace {

// An assets folder of the test's own, holding only what a case writes into it.
class UnusableSettings : public ::testing::Test {
  protected:
    // The old root is saved before it is replaced. The resets make the next Instance() call read
    // from the test's folder instead of returning settings loaded earlier.
    void SetUp() override {
        folder = unbroken::testing::FreshTestFolder("config");
        std::filesystem::create_directories(folder / "Settings");
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(folder.string());
        GameSettings::Reset();
        ApplicationSettings::Reset();
    }
    // Also runs after a failed ASSERT. Without the resets, later tests in the process would keep
    // the settings made from this folder; the root is put back before the folder it pointed to is
    // deleted.
    void TearDown() override {
        GameSettings::Reset();
        ApplicationSettings::Reset();
        engine::Resources::SetRoot(previousRoot);
        std::filesystem::remove_all(folder);
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next Instance() call. Writing the same name again replaces the file.
        std::ofstream(folder / "Settings" / (name + ".json")) << text;
    }

    std::filesystem::path folder;
    std::string previousRoot;
};

}  // namespace

TEST_F(UnusableSettings, MissingAssetGivesDefaultsAndIsLoggedOnce) {
    // The capture must exist before the first Instance() call, because that is when the asset is
    // read and the message logged.
    engine::LogCapture log;
    GameSettings& first = GameSettings::Instance();
    GameSettings& second = GameSettings::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_FLOAT_EQ(first.hintSpeed, 500);
    EXPECT_EQ(first.keyCountOnStart, 2);
    EXPECT_TRUE(first.levelOrders.empty());
    // Even the defaults carry a texture and a material, so code using the settings finds no null
    // here when the asset is missing.
    ASSERT_NE(first.finalTexture, nullptr);
    ASSERT_NE(first.outlineMat, nullptr);
    EXPECT_EQ(log.Count("GameSettings"), 1u);
}

TEST_F(UnusableSettings, BadAssetGivesDefaultsAndNamesTheField) {
    // skipCostInKeys is valid here, yet the result is 2 and not 7: one bad field discards the
    // whole record.
    Write("GameSettings", R"({"lifeCount": 3, "hintSpeed": "fast", "skipCostInKeys": 7})");
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(GameSettings::Instance().hintSpeed, 500);
    EXPECT_EQ(GameSettings::Instance().skipCostInKeys, 2);
    EXPECT_EQ(log.Count("hintSpeed"), 1u);
    EXPECT_TRUE(log.ContainsError("GameSettings"));
}

// One message for every way a file cannot be used: the file, the path to the field, what is
// wrong; never the file's text.
TEST_F(UnusableSettings, TheLogNamesTheFileAndTheFieldAndNeverQuotesTheText) {
    // A null text means no file. The word "secret" is planted in the values so that a quoted text
    // is noticed; the second text breaks off inside a string, and list entries in a path count
    // from zero, so [1] is the second language.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {nullptr, "GameSettings.json: file not found"},
        {R"({"lifeCount": 3, "emailAddress": "secret-address)", "GameSettings.json: invalid JSON"},
        {R"({"lifeCount": 3, "emailAddress": 7, "emailBody": "secret-body"})",
         "GameSettings.json: field 'emailAddress': wrong type"},
        {R"({"emailBody": "secret-body"})", "GameSettings.json: field 'lifeCount': out of range"},
        {R"({"lifeCount": 3, "customFontSettings": [{"lang": "secret-lang"},
             {"lang": "Japanese", "gameFontSetting": {"size": 1e20}}]})",
         "GameSettings.json: field 'customFontSettings[1].gameFontSetting.size': out of range"},
        {R"({"lifeCount": 3, "outlineMat": {"floats": {"_Width": "wide"}}})",
         "GameSettings.json: field 'outlineMat.floats._Width': wrong type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Removing a file that is not there is no error, so this also works for the first case.
        std::filesystem::remove(folder / "Settings" / "GameSettings.json");
        if (c.text) Write("GameSettings", c.text);
        GameSettings::Reset();
        engine::LogCapture log;
        // This call does the loading, so it must come before the log is examined. A lifeCount of 0
        // shows the defaults, since most of the texts say 3.
        EXPECT_EQ(GameSettings::Instance().lifeCount, 0);
        // Fatal because the lines below read the first entry; a failure here ends the remaining
        // cases too.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.ContainsError(c.message)) << log.Lines()[0].text;
        EXPECT_FALSE(log.Contains("secret")) << log.Lines()[0].text;
    }
}

TEST_F(UnusableSettings, ResetReadsTheAssetAgain) {
    EXPECT_EQ(GameSettings::Instance().lifeCount, 0);
    Write("GameSettings", R"({"lifeCount": 4, "levelOrders": [3, 1]})");
    // Still 0: the defaults are kept once made, and a file written afterwards goes unnoticed until
    // Reset().
    EXPECT_EQ(GameSettings::Instance().lifeCount, 0);
    GameSettings::Reset();
    EXPECT_EQ(GameSettings::Instance().lifeCount, 4);
    EXPECT_EQ(GameSettings::Instance().levelOrders, (std::vector<int>{3, 1}));
}

TEST_F(UnusableSettings, ApplicationSettingsReadTheirTextsOrStayEmpty) {
    Write("ApplicationSettings", R"({"appName": "Unbroken", "appVersion": 12})");
    engine::LogCapture log;
    // The name is well formed but stays empty, because the numeric appVersion discards the record
    // as a whole.
    EXPECT_EQ(ApplicationSettings::Instance().appName, "");
    EXPECT_EQ(log.Count("appVersion"), 1u);
    // Resetting before the write is enough, as Reset() reads nothing itself; the next Instance()
    // call does.
    ApplicationSettings::Reset();
    Write("ApplicationSettings", R"({"appName": "Unbroken", "appVersion": "1.2"})");
    EXPECT_EQ(ApplicationSettings::Instance().appName, "Unbroken");
    EXPECT_EQ(ApplicationSettings::Instance().appVersion, "1.2");
}

TEST(ApplicationSettings, ShippedAssetLoads) {
    // As with the game settings, a failed load would leave both texts empty, so these checks tell
    // a loaded asset from the defaults.
    ApplicationSettings::Reset();
    EXPECT_FALSE(ApplicationSettings::Instance().appName.empty());
    EXPECT_FALSE(ApplicationSettings::Instance().appVersion.empty());
}
