// The device identifier of a desktop: a random id made on first run and kept in the data
// folder, so it stays the same across runs without reading any hardware serial.
#pragma once

#include <string>

namespace unbroken {

class DeviceIdentifier {
  public:
    static constexpr const char* FileName = "device_id";

    // The id kept in `folder`, made and saved when there is none (or it is unreadable). Falls
    // back to a fresh id for this run when the folder cannot be written.
    static std::string LoadOrCreate(const std::string& folder);
    // 32 lower-case hexadecimal digits from the system's random source.
    static std::string NewId();
    static bool Valid(const std::string& id);
};

}  // namespace unbroken
