// The shop rows' fields as their JSON asset names them.
#include "menus/ShopSettings.h"

#include <string>
#include <tuple>

#include "common/JsonRecord.h"
#include "engine/SettingsLoader.h"

namespace unbroken {
namespace {

// An enumeration stored as its number; a number outside the enumeration is refused.
template <typename E>
void ReadEnumNumber(const nlohmann::json& j, E& out, int last) {
    // With last = 1, the values 0 and 1 pass, while 2 throws "2 is not one of 0 to 1".
    const int value = JsonGet<int>(j);
    if (value < 0 || value > last)
        throw std::out_of_range(std::to_string(value) + " is not one of 0 to " +
                                std::to_string(last));
    // Assigned after the check, so a refused number leaves the target unchanged.
    out = static_cast<E>(value);
}

}  // namespace

// The JSON library finds this overload through the enumeration's namespace; its own conversion
// would accept a number without a range check. The 1 is the highest enumerator and must grow with
// the enumeration.
void from_json(const nlohmann::json& j, ShopItemData::LeftIcon& e) {
    ReadEnumNumber(j, e, 1);
}
void from_json(const nlohmann::json& j, ShopItemData::RightIcon& e) {
    ReadEnumNumber(j, e, 1);
}
void from_json(const nlohmann::json& j, ShopItemData::Stroke& e) {
    ReadEnumNumber(j, e, 1);
}

template <>
struct JsonFields<ShopItemData> {
    using R = ShopItemData;
    // Pairs each JSON key with its member. A new member of the row needs an entry here to be part
    // of this mapping.
    static constexpr auto fields =
        std::tuple{Field("leftIconType", &R::leftIconType),
                   Field("rightIconType", &R::rightIconType),
                   Field("isDescriptionLocalized", &R::isDescriptionLocalized),
                   Field("itemDescription", &R::itemDescription),
                   Field("itemDetail", &R::itemDetail),
                   Field("isRightTextLocalized", &R::isRightTextLocalized),
                   Field("shopId", &R::shopId),
                   Field("strokeType", &R::strokeType),
                   Field("descriptionColor", &R::descriptionColor)};
};

template <>
struct JsonFields<ShopSettings> {
    static constexpr auto fields = std::tuple{Field("data", &ShopSettings::data)};
};

}  // namespace unbroken

// Matches the extern template declaration in the header, which keeps other sources from
// instantiating the class themselves.
template class engine::SettingsAsset<unbroken::ShopSettings>;
