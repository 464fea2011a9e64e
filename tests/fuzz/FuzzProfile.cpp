// The player's profile file, opened by the game's own start-up path (DBManager::Init on a host,
// frames until the profile is ready or refused), then used (a key added, a level completed),
// exported as JSON and closed. A damaged file must end in a refusal or a loaded profile, never
// in a crash. An input that is a database file is the file itself; any other input is a list of
// row changes made to a sound profile of the game's first start, one per line:
//   "<table> <id> <field> <value>"  sets that row (adding it when missing)
//   "- <table> <id> <field>"        removes it
// so most inputs get past opening the file into the tables, hashes and conversions. A list of
// changes the game has already opened (most mutations touch no row or repeat one) is only read,
// and at exit the target prints how many inputs opened a profile.
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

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

// One row change of the input.
struct Change {
    bool remove = false;
    std::string table;
    long long id = 0;
    std::string field, value;
};

// The input's row changes in their order; lines that are not changes are skipped.
std::vector<Change> ReadChanges(const std::string& text) {
    std::vector<Change> changes;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        Change change;
        std::string first;
        in >> first;
        change.remove = first == "-";
        if (change.remove)
            in >> change.table;
        else
            change.table = first;
        if (!IsTable(change.table) || !(in >> change.id >> change.field)) continue;
        std::getline(in >> std::ws, change.value);
        if (change.remove) change.value.clear();
        changes.push_back(std::move(change));
    }
    return changes;
}

// The changes as one text: inputs with the same changes make the same file.
std::string Key(const std::vector<Change>& changes) {
    std::string key;
    for (const auto& c : changes) {
        for (const std::string& part :
             {std::string(c.remove ? "-" : "+"), c.table, std::to_string(c.id), c.field, c.value}) {
            key += std::to_string(part.size()) + ':';
            key += part;
        }
        key += '\n';
    }
    return key;
}

void ApplyChanges(const std::vector<Change>& changes) {
    if (changes.empty()) return;
    sqlite3* db = nullptr;
    if (sqlite3_open(File().c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    // One transaction: the file ends the same, without a journal written per change.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& c : changes) {
        const std::string sql =
            c.remove
                ? "DELETE FROM " + c.table + " WHERE id = ?1 AND field = ?2"
                : "INSERT OR REPLACE INTO " + c.table + " (id, field, value) VALUES (?1, ?2, ?3)";
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_int64(stmt, 1, c.id);
            sqlite3_bind_text(stmt, 2, c.field.c_str(), -1, SQLITE_TRANSIENT);
            if (!c.remove) sqlite3_bind_text(stmt, 3, c.value.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(stmt);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

fuzz::StageCounts counts("profile", {"opened a profile in the game"});

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = (fuzz::SilenceLog(), true);
    (void)started;
    counts.Input();
    const std::string& sound = SoundProfile();
    const auto file = File();
    for (const char* journal : {"-journal", "-wal", "-shm"})
        std::filesystem::remove(file.string() + journal);
    static constexpr char Header[] = "SQLite format 3";
    if (size >= sizeof Header && std::memcmp(data, Header, sizeof Header) == 0) {
        fuzz::WriteFile(file, data, size);
    } else {
        // Most mutations of a list of changes change no row, or the rows another input changed:
        // the game opens each file of changes once.
        const auto changes = ReadChanges(std::string(fuzz::Text(data, size)));
        static std::unordered_set<size_t> opened;
        if (!opened.insert(std::hash<std::string>{}(Key(changes))).second) return 0;
        std::ofstream(file, std::ios::binary | std::ios::trunc) << sound;
        ApplyChanges(changes);
    }
    counts.Reached(0);
    Open(true);
    return 0;
}
