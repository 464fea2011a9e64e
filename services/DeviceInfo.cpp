// Device facts to the log, and brightness requests to the port.
#include "services/DeviceInfo.h"

#include <cstdlib>

#include "common/Platform.h"
#include "engine/Log.h"
#include "services/BrightnessPort.h"

namespace unbroken {
namespace {

// A folder below the home folder names the user's login; it is shown from "~" instead.
std::string Folder(const std::string& path, bool revealIdentifiers) {
    const char* home = std::getenv("HOME");
    // An empty HOME must be ruled out here: as an empty prefix it would match every absolute path
    // and turn "/var/x" into "~/var/x".
    if (revealIdentifiers || !home || !*home) return path;
    const std::string prefix = home;
    if (path == prefix) return std::string("~");
    // The added slash keeps a sibling folder from matching: with home "/home/me", "/home/me2/x" is
    // returned unchanged. For "/home/me/data" the text from position 8 on is appended, which gives
    // "~/data".
    if (path.starts_with(prefix + "/")) return std::string("~").append(path, prefix.size());
    return path;
}

}  // namespace

std::vector<std::string> DeviceInfo::Lines(const Platform& platform, bool revealIdentifiers) {
    // A missing identifier is reported as "(none)" even when identifiers are withheld, so the log
    // still tells the two cases apart.
    const std::string id = platform.deviceUniqueIdentifier.empty() ? "(none)"
                           : revealIdentifiers                     ? platform.deviceUniqueIdentifier
                                                                   : Withheld;
    return {
        "Device identifier: " + id,
        "Device model: " + platform.deviceModel,
        "Operating system: " + platform.operatingSystem,
        "System language: " + platform.systemLanguage,
        "Package: " + platform.packageIdentifier,
        "Application version: " + platform.appVersion,
        "Persistent data: " + Folder(platform.persistentDataPath, revealIdentifiers),
        "Temporary cache: " + Folder(platform.temporaryCachePath, revealIdentifiers),
    };
}

void DeviceInfo::Start() {
    for (const std::string& line : Lines(Platform::Current(), revealIdentifiers))
        engine::Log::Info(line);
}

void DeviceInfo::ChangeBrightness(float brightness) {
    // Without a port the request is dropped without a log line.
    if (BrightnessPort* port = BrightnessPort::Current()) port->SetBrightness(brightness);
}

}  // namespace unbroken
