// The tuning record: defaults, field errors, the shipped asset and the level-order lookup.
#include <gtest/gtest.h>

#include "flow/GameSettings.h"

using namespace unbroken;

// Hand-written JSON goes through GameSettings::FromJson, and the tests check the record that comes
// back or the exception it throws. Every inline document carries lifeCount, so a case can vary one
// other field, or lifeCount itself, on its own. The shipped asset is read through the static
// Instance instead, which is shared state and so is reset first.
TEST(GameSettings, IndexByLevelNumberFindsFirstEntry) {
    auto s = GameSettings::FromJson({{"lifeCount", 3}, {"levelOrders", {5, 3, 9, 3}}});
    // 3 stands at indices 1 and 3, and the earlier one wins.
    EXPECT_EQ(s->GetIndexByLevelNumber(3), 1);
    // A level missing from the order gives -1, so a caller must check before using the result as
    // an index.
    EXPECT_EQ(s->GetIndexByLevelNumber(4), -1);
    EXPECT_EQ(s->GetIndexByLevelNumber(9), 2);
}

// The expected values are written out here, so changing a default means changing this test too.
TEST(GameSettings, AbsentFieldsKeepDefaults) {
    auto s = GameSettings::FromJson({{"lifeCount", 3}});
    EXPECT_EQ(s->deltaSwipeForWindows, 20);
    EXPECT_EQ(s->vibrationDuration, 100);
    EXPECT_FLOAT_EQ(s->firstInterstitialDelay, 120);
    EXPECT_FLOAT_EQ(s->pointRadius, 20);
    EXPECT_EQ(s->skipCostInKeys, 2);
    EXPECT_FLOAT_EQ(s->hintSpeed, 500);
}

TEST(GameSettings, BadFieldIsNamedInTheError) {
    // Each pair holds a document with one bad field and the text its error must contain.
    // 4294967296 is 2^32, whose low 32 bits are all zero, so a truncated cost would read as 0;
    // 1e300 and -1e40 lie beyond the float range of about 3.4e38. For the nested font field the
    // inner name, size, is enough.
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
        // Only std::runtime_error counts as a refusal. The JSON library's own exceptions do not
        // derive from it, so one that escaped the reader would fail the test.
        try {
            GameSettings::FromJson(json);
            ADD_FAILURE() << "accepted " << json.dump();
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

TEST(GameSettings, ShippedAssetLoads) {
    GameSettings::Reset();
    // Fatal on null, because the next checks dereference the instance.
    ASSERT_NE(GameSettings::Instance(), nullptr);
    EXPECT_GT(GameSettings::Instance()->lifeCount, 0);
    EXPECT_FALSE(GameSettings::Instance()->levelOrders.empty());
}

namespace {

// The two font blocks differ in every value they share, so a lookup that picks the wrong block
// shows up.
std::unique_ptr<GameSettings> FontSettings() {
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
    // English has no entry of its own and falls back to the main font.
    EXPECT_EQ(s->FontSettingFor("English").fontAsset, "Main");
    const GameFontSetting& jp = s->FontSettingFor("Japanese");
    EXPECT_EQ(jp.fontAsset, "Jp");
    EXPECT_EQ(jp.fontBoldAsset, "JpBold");
    // 30 can only come from the Japanese block, as the main one has 40.
    EXPECT_EQ(jp.size, 30);
    EXPECT_FALSE(jp.bold);
}
