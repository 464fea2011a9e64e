// The analytics configuration's fields as its JSON asset names them.
#include "monetisation/AnalyticsSettings.h"

#include <tuple>

#include "common/JsonRecord.h"
#include "engine/SettingsLoader.h"

namespace unbroken {

// Binds JSON member names to the members of AnalyticsSettings at compile time, for the settings
// loader to fill a record.
template <>
struct JsonFields<AnalyticsSettings> {
    using S = AnalyticsSettings;
    // Listed with Field, not the Required used for the advertising settings.
    static constexpr auto fields =
        std::tuple{Field("eventMetricsApiKey", &S::eventMetricsApiKey),
                   Field("attributionDevKey", &S::attributionDevKey),
                   Field("attributionCallbackObject", &S::attributionCallbackObject),
                   Field("connectivityCheckUrl", &S::connectivityCheckUrl)};
};

}  // namespace unbroken

// The header declares this instantiation extern, so other sources link to the one made here.
template class engine::SettingsAsset<unbroken::AnalyticsSettings>;
