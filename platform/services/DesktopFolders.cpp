// XDG folders of the desktop game.
#include "platform/services/DesktopFolders.h"

#include <cstdlib>
#include <filesystem>

#include <sys/utsname.h>

#include "common/Platform.h"
#include "engine/Log.h"
#include "platform/services/DeviceIdentifier.h"

namespace unbroken {
namespace {

// Chooses the game's folders and fills the shared Platform::Current() with them, along with the
// device id and system description. XdgFolder takes the variable only when it is an absolute path,
// then HOME, then the system's temporary folder: with XDG_CACHE_HOME unset and HOME=/home/a, the
// cache is /home/a/.cache/unbroken. Apply makes the data folder before the device id is loaded
// from it.
std::string XdgFolder(const char* variable, const char* fallbackBelowHome) {
    if (const char* v = std::getenv(variable); v && *v == '/') return std::string(v) + "/unbroken";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/" + fallbackBelowHome + "/unbroken";
    return (std::filesystem::temp_directory_path() / "unbroken").string();
}

}  // namespace

std::string DesktopFolders::TemporaryCache() {
    return XdgFolder("XDG_CACHE_HOME", ".cache");
}

std::string DesktopFolders::StreamingAssets(const std::string& assetsRoot) {
    return (std::filesystem::path(assetsRoot) / "StreamingAssets").string();
}

bool DesktopFolders::Apply(const std::string& dataDir, const std::string& assetsRoot,
                           std::string& error) {
    auto& platform = Platform::Current();
    platform.persistentDataPath = dataDir;
    platform.temporaryCachePath = TemporaryCache();
    platform.streamingAssetsPath = StreamingAssets(assetsRoot);
    std::error_code ec;
    std::filesystem::create_directories(platform.persistentDataPath, ec);
    if (ec) {
        error =
            "cannot create the data folder " + platform.persistentDataPath + ": " + ec.message();
        return false;
    }
    // A failure here does not change the result: Apply returns false only for the data folder.
    std::filesystem::create_directories(platform.temporaryCachePath, ec);
    platform.deviceUniqueIdentifier = DeviceIdentifier::LoadOrCreate(platform.persistentDataPath);
    // The id is personal and keys the profile's hashes: no log line may show it.
    engine::Log::Redact(platform.deviceUniqueIdentifier);
    // When uname fails, both fields keep the values they already had.
    if (utsname system{}; uname(&system) == 0) {
        platform.operatingSystem = std::string(system.sysname) + " " + system.release;
        platform.deviceModel = std::string("Desktop ") + system.machine;
    }
    return true;
}

}  // namespace unbroken
