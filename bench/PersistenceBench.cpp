// Costs of the profile on a real file with SQLite's default durability: saving the user record
// after one key change next to the floor of a hand-written one-row upsert in a transaction, and
// loading a profile of 10,000 and 100,000 completed levels next to the floor of reading and
// hashing its rows in C, and recording one more completion in a small and a large profile.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include <chrono>

#include <filesystem>
#include <string>

#include "common/Platform.h"
#include "persistence/SQLiteDB2.h"
#include "persistence/UserCompleteLevelTable.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserDeviceTable.h"
#include "persistence/UserHelpLevelTable.h"
#include "persistence/UserTable.h"

namespace {

using namespace unbroken;

std::filesystem::path FreshFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() / "unbroken-bench" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Platform::Current().persistentDataPath = folder.string();
    Platform::Current().deviceUniqueIdentifier = "bench-device";
    return folder;
}

// The four tables in their loading order, as the start-up makes them (without the frames).
void LoadProfile(const std::shared_ptr<SQLiteDB2>& db) {
    UserDBManager::userDevice = DBTable::Create<UserDeviceTable>(db);
    UserDBManager::HandDeviceIdToTables();
    UserDBManager::user = DBTable::Create<UserTable>(db);
    UserDBManager::userCompleteLevel = DBTable::Create<UserCompleteLevelTable>(db);
    UserDBManager::userHelpLevel = DBTable::Create<UserHelpLevelTable>(db);
}

void SaveUserRecordAfterOneKeyChange(benchmark::State& state) {
    auto folder = FreshFolder("save");
    auto db = std::make_shared<SQLiteDB2>();
    db->Open((folder / "user.db").string(), true);
    LoadProfile(db);
    auto& user = UserDBManager::user->Current();
    for (auto _ : state) {
        user.keyCount = user.keyCount + SafeInt(1);
        UserDBManager::SaveRecord(user);
    }
    UserDBManager::Unload();
}
BENCHMARK(SaveUserRecordAfterOneKeyChange)->Unit(benchmark::kMicrosecond);

// The floor: one row upserted in its own transaction, statements prepared once.
void BareUpsertOfOneRow(benchmark::State& state) {
    auto folder = FreshFolder("floor");
    sqlite3* db = nullptr;
    sqlite3_open((folder / "floor.db").string().c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE User (id INTEGER, field TEXT, value TEXT, PRIMARY KEY (id, field));"
                 "INSERT INTO User VALUES (1, 'keyCount', '0');",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *begin, *upsert, *commit;
    sqlite3_prepare_v2(db, "BEGIN;", -1, &begin, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO User (id, field, value) VALUES (1, 'keyCount', ?) "
                       "ON CONFLICT (id, field) DO UPDATE SET value = excluded.value;",
                       -1, &upsert, nullptr);
    sqlite3_prepare_v2(db, "COMMIT;", -1, &commit, nullptr);
    int keys = 0;
    for (auto _ : state) {
        sqlite3_step(begin);
        sqlite3_reset(begin);
        std::string text = std::to_string(++keys);
        sqlite3_bind_text(upsert, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_step(commit);
        sqlite3_reset(commit);
    }
    sqlite3_finalize(begin);
    sqlite3_finalize(upsert);
    sqlite3_finalize(commit);
    sqlite3_close(db);
}
BENCHMARK(BareUpsertOfOneRow)->Unit(benchmark::kMicrosecond);

// A profile file holding `levels` completed levels.
std::string ProfileWith(int levels) {
    auto folder = FreshFolder("load-" + std::to_string(levels));
    const std::string path = (folder / "user.db").string();
    auto db = std::make_shared<SQLiteDB2>();
    db->Open(path, true);
    LoadProfile(db);
    // One outer transaction, so that building the file does not take a commit per level.
    db->BeginTransaction();
    for (int level = 1; level <= levels; ++level)
        UserDBManager::userCompleteLevel->SetCompleteLevel(level, 10.0f + level % 50, "");
    db->EndTransaction();
    UserDBManager::Unload();
    return path;
}

// The floor of a load: every row of every table read by one plain query and hashed once with
// SHA-1, in C, on the same file. The digest context is made once and reused, as the game's
// hasher does: a one-shot SHA1() per row makes a context each time, 2-2.5 times slower.
double FloorMilliseconds(const std::string& path) {
    const auto start = std::chrono::steady_clock::now();
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const EVP_MD* sha1 = EVP_sha1();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (const char* table : {"UserDevice", "User", "UserCompleteLevel", "UserHelpLevel"}) {
        sqlite3_stmt* statement = nullptr;
        const std::string sql = std::string("SELECT * FROM ") + table;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) continue;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const auto* text = sqlite3_column_text(statement, c);
                if (text) row.append(reinterpret_cast<const char*>(text));
            }
            unsigned char digest[EVP_MAX_MD_SIZE];
            unsigned int length = 0;
            EVP_DigestInit_ex(context, sha1, nullptr);
            EVP_DigestUpdate(context, row.data(), row.size());
            EVP_DigestFinal_ex(context, digest, &length);
            benchmark::DoNotOptimize(digest);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    EVP_MD_CTX_free(context);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void LoadProfileOfCompletedLevels(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    const std::string path = ProfileWith(levels);
    double loads = 0, floors = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto db = std::make_shared<SQLiteDB2>();
        db->Open(path, false);
        LoadProfile(db);
        loads += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count();
        if (UserDBManager::userCompleteLevel->Count() != levels ||
            UserDBManager::userCompleteLevel->WasAbuseChange())
            state.SkipWithError("the profile did not load as written");
        UserDBManager::Unload();
        state.PauseTiming();
        floors += FloorMilliseconds(path);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = loads / n;
    state.counters["floor_ms"] = floors / n;
    state.counters["ratio"] = floors > 0 ? loads / floors : 0;
}
BENCHMARK(LoadProfileOfCompletedLevels)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Recording one more completion in a profile that already holds `levels`.
void RecordCompletionInProfileOf(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    const std::string path = ProfileWith(levels);
    auto db = std::make_shared<SQLiteDB2>();
    db->Open(path, false);
    LoadProfile(db);
    int next = levels;
    for (auto _ : state) UserDBManager::userCompleteLevel->SetCompleteLevel(++next, 12.5f, "");
    UserDBManager::Unload();
}
BENCHMARK(RecordCompletionInProfileOf)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
