// Event-analytics records.
#include "platform/services/LocalEventMetricsSdk.h"

#include "engine/Log.h"
#include "platform/services/SystemClock.h"

namespace unbroken {

// Wraps each report in a record with its kind and time and appends it to a transport owned
// elsewhere, which must outlive this object. Nothing is buffered here, so SendEventsBuffer only
// passes the flush on. An empty API key is logged and changes nothing else.
LocalEventMetricsSdk::LocalEventMetricsSdk(EventTransport& transport, const std::string& apiKey,
                                           Clock clock)
    : _transport(transport), _clock(clock ? std::move(clock) : Clock(SystemSeconds)) {
    if (apiKey.empty())
        engine::Log::Error("Event analytics: no API key configured; events are kept locally only");
}

// Starts each record with the shared members; ordered_json keeps insertion order, so kind and time
// come before whatever the caller adds.
nlohmann::ordered_json LocalEventMetricsSdk::Record(const char* kind) const {
    nlohmann::ordered_json record;
    record["kind"] = kind;
    record["time"] = _clock();
    return record;
}

void LocalEventMetricsSdk::ReportEvent(const std::string& name,
                                       const nlohmann::ordered_json& parameters) {
    auto record = Record("event");
    record["name"] = name;
    record["parameters"] = parameters;
    _transport.Append(record);
}

void LocalEventMetricsSdk::SendEventsBuffer() {
    _transport.Flush();
}

void LocalEventMetricsSdk::ReportUserProfile(const nlohmann::ordered_json& attributes) {
    auto record = Record("profile");
    record["attributes"] = attributes;
    _transport.Append(record);
}

void LocalEventMetricsSdk::SetUserProfileID(const std::string& profileId) {
    auto record = Record("profile_id");
    record["id"] = profileId;
    _transport.Append(record);
}

}  // namespace unbroken
