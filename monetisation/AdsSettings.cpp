// The advertising configuration's fields as its JSON asset names them; each is required.
#include "monetisation/AdsSettings.h"

#include <tuple>

#include "common/JsonRecord.h"
#include "engine/SettingsLoader.h"

namespace unbroken {

template <>
struct JsonFields<AdsSettings> {
    using S = AdsSettings;
    static constexpr auto fields = std::tuple{
        Required("sdkKey", &S::SdkKey), Required("interstitialAdUnitId", &S::InterstitialAdUnitId),
        Required("rewardedAdUnitId", &S::RewardedAdUnitId),
        Required("bannerAdUnitId", &S::BannerAdUnitId),
        Required("adNetworkName", &S::AdNetworkName)};
};

}  // namespace unbroken

template class engine::SettingsAsset<unbroken::AdsSettings>;
