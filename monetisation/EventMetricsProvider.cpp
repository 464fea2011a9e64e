// The event catalogue of the event-analytics service.
#include "monetisation/EventMetricsProvider.h"

#include <cstdlib>

#include "common/Platform.h"
#include "common/ShortestNumber.h"
#include "common/TextFormat.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"

namespace unbroken {
namespace {

// The price as the nearest short decimal, so 1.99f goes out as 1.99 and not 1.9900000095.
double ShortDecimal(float value) {
    return std::strtod(ShortestNumber(value).c_str(), nullptr);
}

}  // namespace

// The answer is false until the profile is loaded, so events sent before then describe the player
// as not paying. The two checks must come before Current, which needs a live table.
bool EventMetricsProvider::Payer() {
    return UserDBManager::WasInited() && UserDBManager::user &&
           UserDBManager::user->Current().disableAds;
}

void EventMetricsProvider::Send(const std::string& name, const Params& params, bool flush) {
    if (!_sdk) return;
    // Read once, so that the profile update and the event that follows it cannot disagree.
    const bool payer = Payer();
    _sdk->ReportUserProfile(Params{{"payer", payer}});
    Params event = Params::object();
    event["payer"] = payer;
    // Ordered JSON appends new keys, so the parameters follow "payer" in the caller's order. A
    // parameter that was itself called "payer" would overwrite the value set above.
    for (const auto& [key, value] : params.items()) event[key] = value;
    _sdk->ReportEvent(name, event);
    // The level events ask for this; the others stay in the buffer, and the next level event sends
    // them along with itself.
    if (flush) _sdk->SendEventsBuffer();
}

void EventMetricsProvider::Initialize() {
    // The profile id depends on the loaded profile, so a task waits for it. Send does not wait for
    // that task, so events can be reported before the id is set.
    StartTask(SetProfileIdWhenReady());
}

engine::Task EventMetricsProvider::SetProfileIdWhenReady() {
    co_await engine::Until([] {
        // This runs repeatedly while the profile is still loading, so a missing table has to count
        // as "not yet" and must not be dereferenced.
        if (!UserDBManager::user || !UserDBManager::WasInited()) return false;
        return UserDBManager::user->Current().firstInitDone;
    });
    if (_sdk) _sdk->SetUserProfileID(Platform::Current().deviceUniqueIdentifier);
}

void EventMetricsProvider::LevelStart(const std::string& diff, const std::string& levelName,
                                      int levelNumber, const std::string& startType) {
    Send("level_start",
         {{"diff_level", diff},
          {"level_name", levelName},
          {"level_number", levelNumber},
          {"start_type", startType}},
         true);
}

void EventMetricsProvider::LevelSkip(const std::string& diff, const std::string& levelName) {
    Send("level_skip", {{"diff_level", diff}, {"level_name", levelName}}, true);
}

void EventMetricsProvider::LevelFinish(const std::string& diff, int progress, int time,
                                       const std::string& result, int mistakes,
                                       const std::string& levelName, int levelNumber,
                                       const std::string& startType, int hint) {
    Send("level_finish",
         {{"diff_level", diff},
          {"progress", progress},
          {"time", time},
          {"result", result},
          {"mistakes", mistakes},
          {"level_name", levelName},
          {"level_number", levelNumber},
          {"start_type", startType},
          {"hint", hint}},
         true);
}

void EventMetricsProvider::LevelErrorSkipFinish(const std::string& levelName,
                                                const std::string& reason) {
    Send("level_error_skip", {{"level_name", levelName}, {"reason", reason}}, true);
}

void EventMetricsProvider::TutorialStep(const std::string& stepName, int stepIndex) {
    // The format asks for at least two digits, so step 3 named "intro" becomes "03_intro" and the
    // steps sort in order as text.
    Send("tutorial", {{"step", FormatText("{0:00}_{1}", {std::to_string(stepIndex), stepName})}},
         false);
}

void EventMetricsProvider::TutorialFinish() {
    // Shares the event name of the single steps, so the end of the tutorial is one more value of
    // "step", without an index.
    Send("tutorial", {{"step", "finish"}}, false);
}

void EventMetricsProvider::VideoAdsWatch(const std::string& source, const std::string& adType,
                                         const std::string& network, const std::string& result,
                                         bool connection) {
    // The source is sent under the key "placement", the same key the started event uses, so the
    // two can be matched.
    Send("video_ads_watch",
         {{"placement", source},
          {"ad_type", adType},
          {"network", network},
          {"result", result},
          {"connection", connection}},
         false);
}

void EventMetricsProvider::Transaction(const std::string& productId, const std::string& currency,
                                       float price, const std::string& inappType) {
    // The price stays a number here, while AttributionProvider sends it as text.
    Send("transaction",
         {{"inapp_id", productId},
          {"currency", currency},
          {"price", ShortDecimal(price)},
          {"inapp_type", inappType}},
         false);
}

// Milestone counts produce no event for this service; AttributionProvider reports them.
void EventMetricsProvider::LevelCompleteCount(int) {}

void EventMetricsProvider::RateUs(const std::string& showReason, int rateResult) {
    Send("rate_us", {{"show_reason", showReason}, {"rate_result", rateResult}}, false);
}

// The ad type comes before the placement here, while VideoAdsWatch takes the source first; all are
// strings, so swapped arguments would still compile. The connection flag is dropped and appears
// only in the watch event.
void EventMetricsProvider::VideoAdsStared(const std::string& adType, const std::string& placement,
                                          const std::string& result, bool) {
    Send("video_ads_started", {{"placement", placement}, {"ad_type", adType}, {"result", result}},
         false);
}

}  // namespace unbroken
