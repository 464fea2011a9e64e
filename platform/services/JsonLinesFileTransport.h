// Appends every record as one line of JSON to a file, creating the file and its folder when
// needed. Lines are written whole and flushed at once, so a crash loses no reported event.
#pragma once

#include <fstream>
#include <string>

#include "platform/services/EventTransport.h"

namespace unbroken {

class JsonLinesFileTransport : public EventTransport {
  public:
    explicit JsonLinesFileTransport(std::string path);

    void Append(const nlohmann::ordered_json& record) override;
    void Flush() override;
    const std::string& path() const { return _path; }

  private:
    bool Open();

    std::string _path;
    std::ofstream _out;
    bool _failed = false;
};

}  // namespace unbroken
