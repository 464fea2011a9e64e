// The shop's rows as read from their asset: a row's fields, and errors that name the row and the
// field at fault.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "menus/ShopSettings.h"

namespace unbroken {
namespace {

using nlohmann::json;

// Two rows with different fields go through one FromJson call, which also shows that a row may
// leave fields out: the second has no shopId and reads back as an empty string. Enum fields are
// written as numbers in the asset, so leftIconType 1 becomes NoAds and strokeType 1 becomes Paid.
TEST(ShopSettingsRows, RowFieldsAreRead) {
    const auto s = ShopSettings::FromJson(
        {{"data",
          {{{"leftIconType", 1}, {"rightIconType", 1}, {"shopId", "noads"}, {"strokeType", 1}},
           {{"itemDescription", "shop_hint"}, {"isDescriptionLocalized", true}}}}});
    ASSERT_EQ(s.data.size(), 2u);
    EXPECT_EQ(s.data[0].leftIconType, ShopItemData::LeftIcon::NoAds);
    EXPECT_EQ(s.data[0].shopId, "noads");
    EXPECT_EQ(s.data[0].strokeType, ShopItemData::Stroke::Paid);
    EXPECT_TRUE(s.data[1].isDescriptionLocalized);
    EXPECT_EQ(s.data[1].itemDescription, "shop_hint");
    EXPECT_TRUE(s.data[1].shopId.empty());
}

TEST(ShopSettingsRows, BadFieldIsNamedWithItsRow) {
    struct Case {
        json row;
        std::string named;
    };
    // The first two rows hold a value of the wrong JSON type; strokeType 2 is a number as it
    // should be, yet still refused as a value.
    for (const Case& c : {Case{{{"shopId", 3}}, "data[1].shopId"},
                          Case{{{"isRightTextLocalized", "yes"}}, "data[1].isRightTextLocalized"},
                          Case{{{"strokeType", 2}}, "data[1].strokeType"}}) {
        SCOPED_TRACE(c.named);
        try {
            // The empty object ahead of the bad row is accepted and moves the fault to index 1, so
            // a message that gave a fixed row 0 would fail.
            ShopSettings::FromJson({{"data", {json::object(), c.row}}});
            ADD_FAILURE() << "accepted " << c.row.dump();
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("'" + c.named + "'"), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace unbroken
