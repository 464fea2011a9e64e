// Keeps the records in memory, for tests and tools that read what was reported.
#pragma once

#include <string>
#include <vector>

#include "platform/services/EventTransport.h"

namespace unbroken {

class MemoryEventTransport : public EventTransport {
  public:
    void Append(const nlohmann::ordered_json& record) override { records.push_back(record); }
    void Flush() override { ++flushCount; }

    // The records of one kind ("event", "profile", ...).
    std::vector<nlohmann::ordered_json> OfKind(const std::string& kind) const {
        std::vector<nlohmann::ordered_json> found;
        for (const auto& r : records)
            if (r.value("kind", "") == kind) found.push_back(r);
        return found;
    }

    std::vector<nlohmann::ordered_json> records;
    int flushCount = 0;
};

}  // namespace unbroken
