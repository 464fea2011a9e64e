// Port to the event-analytics service: named events with ordered, typed parameters, an
// immediate send of the buffered events, the user profile's attributes and its id.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace unbroken {

class EventMetricsSdk {
  public:
    virtual ~EventMetricsSdk() = default;

    // parameters is an object whose members keep their order and their value types.
    virtual void ReportEvent(const std::string& name, const nlohmann::ordered_json& parameters) = 0;
    virtual void SendEventsBuffer() = 0;
    virtual void ReportUserProfile(const nlohmann::ordered_json& attributes) = 0;
    virtual void SetUserProfileID(const std::string& profileId) = 0;
};

}  // namespace unbroken
