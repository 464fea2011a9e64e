// The application's identity asset: the shipped file, absent and wrong-typed fields.
#include <gtest/gtest.h>

#include <string>

#include "flow/ApplicationSettings.h"

using namespace unbroken;

// Checks the identity settings both as the shipped asset, reached through Instance, and as small
// JSON values given to FromJson. A missing field is accepted and left empty, while a field of the
// wrong type throws. Reset brackets the first test so that no kept instance passes between tests.
TEST(ApplicationSettings, ShippedAssetLoadsOnceAndIsKept) {
    ApplicationSettings::Reset();
    ApplicationSettings* first = ApplicationSettings::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->appVersion.empty());
    EXPECT_FALSE(first->appName.empty());
    EXPECT_NE(first->supportEmail.find('@'), std::string::npos);
    EXPECT_EQ(ApplicationSettings::Instance(), first);
    ApplicationSettings::Reset();
}

TEST(ApplicationSettings, AbsentFieldsStayEmpty) {
    auto s = ApplicationSettings::FromJson({{"appName", "Game"}});
    EXPECT_EQ(s->appName, "Game");
    EXPECT_EQ(s->appVersion, "");
    EXPECT_EQ(s->appleAppId, "");
}

TEST(ApplicationSettings, AFieldThatIsNotTextIsNamed) {
    for (const char* field :
         {"appVersion", "appVersionCode", "appName", "appleAppId", "supportEmail"}) {
        try {
            ApplicationSettings::FromJson({{field, 12}});
            ADD_FAILURE() << field << " was accepted as a number";
        } catch (const std::runtime_error& e) {
            // The message must contain the field's name, so a bad asset can be corrected without
            // searching.
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
    // An array has no named fields, so the root itself is refused.
    EXPECT_THROW(ApplicationSettings::FromJson(nlohmann::json::array()), std::runtime_error);
}
