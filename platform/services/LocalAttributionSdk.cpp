// Install-attribution records.
#include "platform/services/LocalAttributionSdk.h"

#include "engine/Log.h"
#include "platform/services/SystemClock.h"

namespace unbroken {

// Turns attribution calls into JSON records on a transport it refers to but does not own, so the
// transport must outlive it. Events tracked before StartSdk wait in _early, and StartSdk writes
// its own record first and then those events in their original order. Later events go straight to
// Write.
LocalAttributionSdk::LocalAttributionSdk(EventTransport& transport, Clock clock)
    : _transport(transport), _clock(clock ? std::move(clock) : Clock(SystemSeconds)) {}

void LocalAttributionSdk::SetDeveloperKey(const std::string& developerKey) {
    _hasKey = !developerKey.empty();
}

void LocalAttributionSdk::StartSdk(const std::string& developerKey,
                                   const std::string& callbackObjectName) {
    // A key given earlier through SetDeveloperKey counts too, so an empty argument here does not
    // undo it.
    _hasKey = _hasKey || !developerKey.empty();
    if (!_hasKey)
        engine::Log::Error(
            "Attribution: no developer key configured; events are kept locally only");
    nlohmann::ordered_json record;
    record["kind"] = "start";
    record["time"] = _clock();
    record["appId"] = _appId;
    record["callbackObject"] = callbackObjectName;
    _transport.Append(record);
    _started = true;
    // Write reads the clock itself, so a held event carries the time of the start: tracked at 100
    // and started at 105, it is recorded with 105.
    for (auto& [name, values] : _early) Write(name, values);
    _early.clear();
}

void LocalAttributionSdk::TrackRichEvent(const std::string& name,
                                         const nlohmann::ordered_json& values) {
    if (!_started) {
        _early.emplace_back(name, values);
        return;
    }
    Write(name, values);
}

void LocalAttributionSdk::Write(const std::string& name, const nlohmann::ordered_json& values) {
    nlohmann::ordered_json record;
    record["kind"] = "event";
    record["time"] = _clock();
    record["name"] = name;
    record["values"] = values;
    _transport.Append(record);
    _transport.Flush();
    if (_debug) engine::Log::Info("Attribution event " + name);
}

}  // namespace unbroken
