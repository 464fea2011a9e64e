// Persistence start-up, the game database copy and file hashes. The streaming assets folder is a
// plain folder in the desktop and web builds, so its files are read directly.
#include "persistence/DBManager.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "common/Platform.h"
#include "engine/Log.h"
#include "persistence/DBException.h"
#include "persistence/UserDBManager.h"

namespace unbroken {
namespace {

// The whole file, or the reason it could not be read.
std::optional<std::string> ReadFile(const std::string& path, std::string& error) {
    // Binary mode keeps the bytes exactly as stored, which both the database copy and the hash
    // depend on.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reading through the iterator stops the same way at the end of the file and on a read
    // failure, so the stream state is what tells a whole file from a partial one.
    if (in.bad()) {
        error = path + ": read error";
        return std::nullopt;
    }
    return bytes;
}

std::string Trim(const std::string& text) {
    // Line ends count as blanks, so a version text of "12\n" yields "12" and the newline does not
    // end up in a file name.
    const char* blanks = " \t\r\n\v\f";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

bool DBManager::_wasInit = false;
bool DBManager::_wasInited = false;
std::string DBManager::_gameDbPath;

void DBManager::Init(engine::Component* initScript) {
    if (_wasInit) return;
    // Set before the task starts, so a second call made while the task still waits for its frame
    // does not start another.
    _wasInit = true;
    initScript->StartTask(StartupTask(initScript));
}

void DBManager::Unload() {
    _wasInit = false;
    _wasInited = false;
    _gameDbPath.clear();
}

engine::Task DBManager::StartupTask(engine::Component* initScript) {
    co_await engine::NextFrame();
    // WasInited() turns true before the user database is asked to load, so it says that start-up
    // got this far, not that the load has finished.
    _wasInited = true;
    // The task runs on initScript, so the component is alive whenever the task resumes.
    UserDBManager::Init(initScript);
}

void DBManager::GetGameDbFilename() {
    // Cleared first, so that every early return below leaves the path empty, even after an earlier
    // successful call.
    _gameDbPath.clear();
    const auto& platform = Platform::Current();
    std::string error;
    auto version = ReadFile(platform.streamingAssetsPath + "/db_ver", error);
    if (!version) {
        engine::Log::Error("DB: not found game db version: " + error);
        return;
    }
    std::string versionText = Trim(*version);
    if (versionText.empty()) {
        engine::Log::Error("DB: game db version is empty");
        return;
    }
    // The version text "12" gives "game_12.db", used for both the source and the copy.
    std::string name = "game_" + versionText + ".db";
    auto bytes = ReadFile(platform.streamingAssetsPath + "/" + name, error);
    if (!bytes) {
        engine::Log::Error("DB: not found game db: " + error);
        return;
    }
    std::string target = platform.temporaryCachePath + "/" + name;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    // Closing flushes the buffered bytes, so a write that fails only at this point is still seen
    // by the test below.
    out.close();
    if (!out) {
        engine::Log::Error("DB: can't write game db copy: " + target);
        return;
    }
    _gameDbPath = target;
}

std::string DBManager::CalculateHash(const std::string& fileName) {
    std::string error;
    auto bytes = ReadFile(fileName, error);
    // The error text from ReadFile starts with the path, which is how the exception names the
    // file.
    if (!bytes) throw DBException("DB: can't hash " + error);
    Sha1Hasher crypto;
    return GetHash(crypto, *bytes);
}

std::string DBManager::GetHash(Sha1Hasher& crypto, std::string_view input) {
    return crypto.HexDigest(input);
}

}  // namespace unbroken
