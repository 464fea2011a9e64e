// Costs of the profile on a real file with SQLite's default durability: saving the user record
// after one key change next to the floor of a hand-written one-row upsert in a transaction, and
// loading a profile that holds 10,000 completed levels.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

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
        user.Save();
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

void LoadProfileWith10000CompletedLevels(benchmark::State& state) {
    auto folder = FreshFolder("load");
    const std::string path = (folder / "user.db").string();
    {
        auto db = std::make_shared<SQLiteDB2>();
        db->Open(path, true);
        LoadProfile(db);
        // One outer transaction, so that building the file does not take 10,000 commits.
        db->BeginTransaction();
        for (int level = 1; level <= 10000; ++level)
            UserDBManager::userCompleteLevel->SetCompleteLevel(level, 10.0f + level % 50, "");
        db->EndTransaction();
        UserDBManager::Unload();
    }
    for (auto _ : state) {
        auto db = std::make_shared<SQLiteDB2>();
        db->Open(path, false);
        LoadProfile(db);
        benchmark::DoNotOptimize(UserDBManager::userCompleteLevel->Count());
        if (UserDBManager::userCompleteLevel->Count() != 10000 ||
            UserDBManager::userCompleteLevel->WasAbuseChange())
            state.SkipWithError("the profile did not load as written");
        UserDBManager::Unload();
    }
}
BENCHMARK(LoadProfileWith10000CompletedLevels)->Unit(benchmark::kMillisecond);

}  // namespace
