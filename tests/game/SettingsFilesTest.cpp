// Every settings file the game reads goes through one loader: a file that cannot be used is
// logged once, naming the file, the path to the field and what is wrong, never quoting the text
// (some files hold keys), and the record's defaults stand in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "menus/IQLevelSettings.h"
#include "menus/ShopSettings.h"
#include "monetisation/AdsSettings.h"
#include "monetisation/AnalyticsSettings.h"
#include "services/AudioSettings.h"
#include "support/TestFolder.h"

namespace unbroken {
namespace {

// One unusable file and what must come of it. A null text means the file does not exist at all.
// The two functions are stored per case because each settings type has its own static Reset and
// Instance.
struct BadFile {
    const char* file;  // below Settings/, without .json
    const char* text;
    const char* message;
    std::function<void()> reset;
    std::function<bool()> defaultsStand;  // reads Instance() as a reader would
};

// Points the resource root at a fresh folder for the length of a test, so the cases can write
// broken settings without touching the shipped ones.
class SettingsFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = testing::FreshTestFolder("settings-files");
        std::filesystem::create_directories(folder / "Settings");
        // Must be read before SetRoot replaces it; without it, tests run later in this process
        // would look for their assets in the folder TearDown deletes.
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(folder.string());
    }
    void TearDown() override {
        engine::Resources::SetRoot(previousRoot);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::string previousRoot;
};

TEST_F(SettingsFiles, AFileThatCannotBeUsedIsNamedOnceWithItsFieldAndTheDefaultsStand) {
    // Indexes in the expected paths count from 0: in the IQLevelSettings case the levels are 3 and
    // then 1, and the error names the second entry, data[1].
    const BadFile cases[] = {
        {"AdsSettings",
         R"({"sdkKey": "secret-sdk", "interstitialAdUnitId": "secret-a",
             "rewardedAdUnitId": "secret-b", "bannerAdUnitId": "secret-c"})",
         "AdsSettings.json: field 'adNetworkName': missing", [] { AdsSettings::Reset(); },
         [] { return AdsSettings::Instance().SdkKey.empty(); }},
        {"AdsSettings", R"({"sdkKey": ["secret-sdk"]})",
         "AdsSettings.json: field 'sdkKey': wrong type", [] { AdsSettings::Reset(); },
         [] { return AdsSettings::Instance().SdkKey.empty(); }},
        {"AnalyticsSettings", R"({"eventMetricsApiKey": "secret-key", "attributionDevKey": 5})",
         "AnalyticsSettings.json: field 'attributionDevKey': wrong type",
         [] { AnalyticsSettings::Reset(); },
         [] {
             // The key is well formed in the file and only the field after it is wrong, yet it
             // must come out empty: one bad field discards the whole record. The callback name
             // checks that a default which is not empty stands too.
             return AnalyticsSettings::Instance().eventMetricsApiKey.empty() &&
                    AnalyticsSettings::Instance().attributionCallbackObject == "AnalyticsService";
         }},
        {"AnalyticsSettings", R"({"eventMetricsApiKey": "secret-key)",
         "AnalyticsSettings.json: invalid JSON", [] { AnalyticsSettings::Reset(); },
         [] { return AnalyticsSettings::Instance().eventMetricsApiKey.empty(); }},
        {"IQLevelSettings",
         R"({"levelNumberText": "secret-text", "data": [{"requirementLevelNumber": 3},
             {"requirementLevelNumber": 1}]})",
         "IQLevelSettings.json: field 'data[1].requirementLevelNumber': out of range",
         [] { IQLevelSettings::Reset(); }, [] { return IQLevelSettings::Instance().data.empty(); }},
        {"ShopSettings", R"({"data": [{"shopId": "secret-id"}, {"strokeType": 5}]})",
         "ShopSettings.json: field 'data[1].strokeType': out of range",
         [] { ShopSettings::Reset(); }, [] { return ShopSettings::Instance().data.empty(); }},
        {"AudioSettings", R"({"soundSettings": [{"soundTypes": "secret-kind"}]})",
         "AudioSettings.json: field 'soundSettings[0].soundTypes': out of range",
         [] { AudioSettings::Reset(); },
         [] { return AudioSettings::Instance().soundSettings.empty(); }},
        {"AudioSettings", nullptr, "AudioSettings.json: file not found",
         [] { AudioSettings::Reset(); },
         [] {
             return AudioSettings::Instance().soundSettings.empty() &&
                    AudioSettings::Instance().musicVolume == 1;
         }},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.message);
        const auto file = folder / "Settings" / (std::string(c.file) + ".json");
        // Cases share the folder and some share a file name. The last one expects
        // AudioSettings.json to be missing, while the case before it has just written that file.
        std::filesystem::remove(file);
        if (c.text) std::ofstream(file) << c.text;
        // Drops the record an earlier case or test left, so that the next Instance() reads the
        // file just written.
        c.reset();
        engine::LogCapture log;
        // The first call loads the file and logs the error; the second must answer from the
        // defaults already in place. With the single line expected below, this shows that a bad
        // file is not read and reported again on every use.
        EXPECT_TRUE(c.defaultsStand());
        EXPECT_TRUE(c.defaultsStand());
        // Stops the test on any other count, because the checks below print the first line when
        // they fail.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.ContainsError(c.message)) << log.Lines()[0].text;
        // Each text written above holds a value with "secret" in it, so a message that quoted the
        // file's values would be caught here.
        EXPECT_FALSE(log.Contains("secret")) << log.Lines()[0].text;
        // Leaves no defaults from a broken file behind for whichever test uses these settings
        // next.
        c.reset();
    }
}

}  // namespace
}  // namespace unbroken
