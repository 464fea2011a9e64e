// Local stand-in for the install-attribution service: records its start and every tracked
// event through a transport. Events before the start are kept and recorded once it starts, as
// the service would. The developer key is checked to be set and never written anywhere.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "monetisation/AttributionSdk.h"
#include "platform/services/EventTransport.h"

namespace unbroken {

class LocalAttributionSdk : public AttributionSdk {
  public:
    using Clock = std::function<double()>;  // seconds since the Unix epoch

    explicit LocalAttributionSdk(EventTransport& transport, Clock clock = {});

    void SetDeveloperKey(const std::string& developerKey) override;
    void SetIsDebug(bool debug) override { _debug = debug; }
    void SetAppId(const std::string& appId) override { _appId = appId; }
    void StartSdk(const std::string& developerKey, const std::string& callbackObjectName) override;
    void TrackRichEvent(const std::string& name, const nlohmann::ordered_json& values) override;

    bool started() const { return _started; }

  private:
    void Write(const std::string& name, const nlohmann::ordered_json& values);

    EventTransport& _transport;
    Clock _clock;
    bool _hasKey = false;
    bool _debug = false;
    bool _started = false;
    std::string _appId;
    std::vector<std::pair<std::string, nlohmann::ordered_json>> _early;
};

}  // namespace unbroken
