// The player's profile file: the input is written as user.db in a folder of this process, then
// opened by the game's own start-up path (DBManager::Init on a host, frames until the profile is
// ready or refused), exported as JSON and closed. A damaged file must end in a refusal or a
// loaded profile, never in a crash.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "FuzzSupport.h"
#include "common/Platform.h"
#include "engine/Engine.h"
#include "persistence/DBManager.h"
#include "persistence/UserDBManager.h"

using namespace unbroken;

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        // A memory file system where there is one: SQLite syncs the file on every commit.
        std::error_code ec;
        const auto base = std::filesystem::is_directory("/dev/shm", ec)
                              ? std::filesystem::path("/dev/shm")
                              : std::filesystem::temp_directory_path();
        static const auto made = base / ("unbroken-fuzz-profile-" + std::to_string(getpid()));
        std::filesystem::create_directories(made);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        auto& platform = Platform::Current();
        platform.persistentDataPath = made.string();
        platform.deviceUniqueIdentifier = "0123456789abcdef0123456789abcdef";
        platform.appVersion = "1.0";
        return made;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool silenced = (fuzz::SilenceLog(), true);
    (void)silenced;
    const auto file = Folder() / UserDBManager::UserDBFilename;
    std::filesystem::remove(file.string() + "-journal");
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        engine::Engine engine;
        auto& host = engine.SceneRoot().AddChild("Loader").AddComponent<engine::Component>();
        DBManager::Init(&host);
        for (int frame = 0;
             frame < 20 && !UserDBManager::WasInited() && !UserDBManager::LoadFailed(); ++frame)
            engine.RunFrame(1.0f / 60);
        if (UserDBManager::WasInited())
            (void)UserDBManager::ExportToJSON().dump(-1, ' ', false,
                                                     UserDBManager::Json::error_handler_t::replace);
        UserDBManager::Shutdown();
        UserDBManager::Unload();
        DBManager::Unload();
    }
    return 0;
}
