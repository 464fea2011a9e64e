// Local stand-in for the event-analytics service: records every event (name and typed
// parameters), profile update and profile id through a transport. Events are handed on at
// once; a buffer flush asks the transport to deliver. The API key only enables the service
// and is never written anywhere.
#pragma once

#include <functional>
#include <string>

#include "monetisation/EventMetricsSdk.h"
#include "platform/services/EventTransport.h"

namespace unbroken {

class LocalEventMetricsSdk : public EventMetricsSdk {
  public:
    using Clock = std::function<double()>;  // seconds since the Unix epoch

    LocalEventMetricsSdk(EventTransport& transport, const std::string& apiKey, Clock clock = {});

    void ReportEvent(const std::string& name, const nlohmann::ordered_json& parameters) override;
    void SendEventsBuffer() override;
    void ReportUserProfile(const nlohmann::ordered_json& attributes) override;
    void SetUserProfileID(const std::string& profileId) override;

  private:
    nlohmann::ordered_json Record(const char* kind) const;

    EventTransport& _transport;
    Clock _clock;
};

}  // namespace unbroken
