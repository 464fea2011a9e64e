// The application description's fields as its JSON asset names them.
#include "config/ApplicationSettings.h"

#include <tuple>

#include "common/JsonRecord.h"
#include "engine/SettingsLoader.h"

namespace unbroken {

// Maps the keys of the application description's JSON object to the record's members; none is
// required, so an omitted key leaves its text empty.
template <>
struct JsonFields<ApplicationSettings> {
    using S = ApplicationSettings;
    static constexpr auto fields =
        std::tuple{Field("appVersion", &S::appVersion), Field("appVersionCode", &S::appVersionCode),
                   Field("appName", &S::appName), Field("appleAppId", &S::appleAppId),
                   Field("supportEmail", &S::supportEmail)};
};

}  // namespace unbroken

// The header declares this instantiation extern, so other units link to this one.
template class engine::SettingsAsset<unbroken::ApplicationSettings>;
