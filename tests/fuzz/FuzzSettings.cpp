// Every configuration asset's reader on the same input: each either reads it or refuses it with
// an exception, which the asset loaders catch and log; nothing else may escape.
#include <exception>

#include "FuzzSupport.h"
#include "config/ApplicationSettings.h"
#include "config/GameSettings.h"
#include "engine/Resources.h"
#include "menus/IQLevelSettings.h"
#include "menus/ShopSettings.h"
#include "monetisation/AdsSettings.h"
#include "monetisation/AnalyticsSettings.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalStore.h"
#include "services/AudioSettings.h"

using namespace unbroken;

namespace {

template <typename Read>
void Try(Read read) {
    try {
        read();
    } catch (const std::exception&) {
        // Refused, as the loader would log it.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool silenced = (fuzz::SilenceLog(), true);
    (void)silenced;
    const auto parsed = engine::Resources::ParseJson(fuzz::Text(data, size), "Settings.json");
    if (!parsed.value) return 0;
    const auto& json = *parsed.value;
    Try([&] { GameSettings::FromJson(json); });
    Try([&] { ApplicationSettings::FromJson(json); });
    Try([&] { ShopSettings::FromJson(json); });
    Try([&] { AudioSettings::FromJson(json); });
    Try([&] { IQLevelSettings::FromJson(json); });
    Try([&] { AdsSettings::FromJson(json); });
    Try([&] { AnalyticsSettings::FromJson(json); });
    Try([&] { LocalAdNetworkSettings::FromJson(json); });
    Try([&] { LocalStoreSettings::FromJson(json); });
    return 0;
}
