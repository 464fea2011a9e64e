// The player's profile file, opened by the game's own start-up path (DBManager::Init on a host,
// frames until the profile is ready or refused), then used (a key added, a level completed),
// exported as JSON and closed. A damaged file must end in a refusal or a loaded profile, never
// in a crash. An input that is a database file is the file itself; any other input is a list of
// row changes made to a sound profile of the game's first start, one per line:
//   "<table> <id> <field> <value>"  sets that row (adding it when missing)
//   "- <table> <id> <field>"        removes it
// so most inputs get past opening the file into the tables, hashes and conversions.
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "common/Platform.h"
#include "engine/Engine.h"
#include "persistence/DBManager.h"
#include "persistence/UserCompleteLevelTable.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"

using namespace unbroken;

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        const auto& made = fuzz::ScratchFolder("profile");
        auto& platform = Platform::Current();
        platform.persistentDataPath = made.string();
        platform.deviceUniqueIdentifier = "0123456789abcdef0123456789abcdef";
        platform.appVersion = "1.0";
        return made;
    }();
    return folder;
}

std::filesystem::path File() {
    return Folder() / UserDBManager::UserDBFilename;
}

// Starts the profile as the game does, uses it when it loads, and closes it.
void Open(bool use) {
    engine::Engine engine;
    auto& host = engine.SceneRoot().AddChild("Loader").AddComponent<engine::Component>();
    DBManager::Init(&host);
    for (int frame = 0; frame < 20 && !UserDBManager::WasInited() && !UserDBManager::LoadFailed();
         ++frame)
        engine.RunFrame(1.0f / 60);
    if (use && UserDBManager::WasInited()) {
        if (UserDBManager::user) UserDBManager::user->AddKey(1);
        if (UserDBManager::userCompleteLevel)
            UserDBManager::userCompleteLevel->SetCompleteLevel(3, 12.5f, "");
        (void)UserDBManager::ExportToJSON().dump(-1, ' ', false,
                                                 UserDBManager::Json::error_handler_t::replace);
    }
    UserDBManager::Shutdown();
    UserDBManager::Unload();
    DBManager::Unload();
}

// The bytes of a profile the game's first start writes.
const std::string& SoundProfile() {
    static const std::string bytes = [] {
        std::filesystem::remove(File());
        Open(false);
        std::ifstream in(File(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    return bytes;
}

bool IsTable(const std::string& name) {
    for (const char* table : {"UserDevice", "User", "UserCompleteLevel", "UserHelpLevel"})
        if (name == table) return true;
    return false;
}

// Applies the input's row changes to the file; lines that are not changes are skipped.
void ApplyChanges(const std::string& text) {
    sqlite3* db = nullptr;
    if (sqlite3_open(File().c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string first, table, field, value;
        in >> first;
        const bool remove = first == "-";
        if (remove)
            in >> table;
        else
            table = first;
        long long id = 0;
        if (!IsTable(table) || !(in >> id >> field)) continue;
        std::getline(in >> std::ws, value);
        const std::string sql =
            remove ? "DELETE FROM " + table + " WHERE id = ?1 AND field = ?2"
                   : "INSERT OR REPLACE INTO " + table + " (id, field, value) VALUES (?1, ?2, ?3)";
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_int64(stmt, 1, id);
            sqlite3_bind_text(stmt, 2, field.c_str(), -1, SQLITE_TRANSIENT);
            if (!remove) sqlite3_bind_text(stmt, 3, value.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(stmt);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool silenced = (fuzz::SilenceLog(), true);
    (void)silenced;
    const std::string& sound = SoundProfile();
    const auto file = File();
    for (const char* journal : {"-journal", "-wal", "-shm"})
        std::filesystem::remove(file.string() + journal);
    static constexpr char Header[] = "SQLite format 3";
    if (size >= sizeof Header && std::memcmp(data, Header, sizeof Header) == 0) {
        fuzz::WriteFile(file, data, size);
    } else {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << sound;
        ApplyChanges(std::string(fuzz::Text(data, size)));
    }
    Open(true);
    return 0;
}
