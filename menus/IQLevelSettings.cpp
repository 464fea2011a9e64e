// The IQ rank table's fields as its JSON asset names them, and the rules between its ranks.
#include "menus/IQLevelSettings.h"

#include <string>
#include <tuple>

#include "common/JsonRecord.h"
#include "engine/SettingsLoader.h"

namespace unbroken {

template <>
struct JsonFields<IQLevelData> {
    static constexpr auto fields =
        std::tuple{Field("levelName", &IQLevelData::levelName),
                   Field("requirementLevelNumber", &IQLevelData::requirementLevelNumber),
                   Field("levelSprite", &IQLevelData::levelSprite)};
};

template <>
struct JsonFields<IQLevelSettings> {
    using S = IQLevelSettings;
    static constexpr auto fields = std::tuple{
        Field("levelNumberText", &S::levelNumberText),
        Field("levelDescriptionText", &S::levelDescriptionText),
        Field("levelRequirementText", &S::levelRequirementText),
        Field("levelsToNextIQLevelText", &S::levelsToNextIQLevelText), Required("data", &S::data)};

    static void Check(const IQLevelSettings& s) {
        if (s.data.empty()) throw JsonFieldError("data", "missing: needs at least one rank");
        // The rank search stops at the first requirement not yet met, so a table that goes down
        // would hide the ranks after the drop.
        for (size_t i = 1; i < s.data.size(); ++i)
            if (s.data[i].requirementLevelNumber < s.data[i - 1].requirementLevelNumber)
                throw JsonFieldError("data[" + std::to_string(i) + "].requirementLevelNumber",
                                     "out of range: lower than the rank before");
    }
};

}  // namespace unbroken

template class engine::SettingsAsset<unbroken::IQLevelSettings>;
