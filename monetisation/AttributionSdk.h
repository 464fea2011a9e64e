// Port to the install-attribution service: its start-up and events with text parameters.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace unbroken {

class AttributionSdk {
  public:
    virtual ~AttributionSdk() = default;

    virtual void SetDeveloperKey(const std::string& developerKey) = 0;
    virtual void SetIsDebug(bool debug) = 0;
    virtual void SetAppId(const std::string& appId) = 0;
    virtual void StartSdk(const std::string& developerKey,
                          const std::string& callbackObjectName) = 0;
    // values is an object of text members, in order.
    virtual void TrackRichEvent(const std::string& name, const nlohmann::ordered_json& values) = 0;
};

}  // namespace unbroken
