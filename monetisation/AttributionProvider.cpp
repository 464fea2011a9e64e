// The event catalogue of the install-attribution service.
#include "monetisation/AttributionProvider.h"

#include "common/Platform.h"
#include "common/ShortestNumber.h"
#include "monetisation/AnalyticsSettings.h"

namespace unbroken {

// Turns purchases and level-count milestones into named events for the attribution SDK, with each
// parameter value sent as text. Initialize hands over the keys and starts the SDK; without an SDK,
// all three calls do nothing.
std::string AttributionProvider::InvariantPrice(float price) {
    std::string text = ShortestNumber(price);
    // The general format writes the exponent in capitals ("1E+20").
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

void AttributionProvider::Initialize() {
    if (!_sdk) return;
    const auto& settings = AnalyticsSettings::Instance();
    _sdk->SetDeveloperKey(settings.attributionDevKey);
    _sdk->SetIsDebug(true);
    _sdk->SetAppId(Platform::Current().packageIdentifier);
    // Starting comes last, so the key and the app id are already set when the SDK begins to run.
    _sdk->StartSdk(settings.attributionDevKey, settings.attributionCallbackObject);
}

void AttributionProvider::Transaction(const std::string& productId, const std::string& currency,
                                      float price, const std::string& inappType) {
    if (!_sdk) return;
    // A price of 1.99f goes out as the text "1.99", and the quantity is fixed because one call
    // stands for one purchase.
    _sdk->TrackRichEvent("af_purchase", {{"af_content_id", productId},
                                         {"af_content_type", inappType},
                                         {"af_revenue", InvariantPrice(price)},
                                         {"af_currency", currency},
                                         {"af_quantity", "1"}});
}

void AttributionProvider::LevelCompleteCount(int count) {
    // The milestone is carried by the event name alone: 10 gives "10_levels_completed" with an
    // empty parameter object.
    if (_sdk)
        _sdk->TrackRichEvent(std::to_string(count) + "_levels_completed",
                             nlohmann::ordered_json::object());
}

}  // namespace unbroken
