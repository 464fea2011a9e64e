// Where the local analytics stand-ins deliver their records: one JSON object per record. A
// real collector plugs in here; the file and memory transports serve the game and the tests.
#pragma once

#include <nlohmann/json.hpp>

namespace unbroken {

class EventTransport {
  public:
    virtual ~EventTransport() = default;

    virtual void Append(const nlohmann::ordered_json& record) = 0;
    // Asks for what was appended to be delivered now.
    virtual void Flush() = 0;
};

}  // namespace unbroken
