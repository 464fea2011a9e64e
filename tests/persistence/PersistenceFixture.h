// Shared set-up of the persistence tests: a temporary data folder per test, the platform values
// the profile reads, direct SQLite access for tampering, and a profile run driven frame by frame.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/Platform.h"
#include "config/GameSettings.h"
#include "engine/Engine.h"
#include "persistence/DBManager.h"
#include "persistence/UserCompleteLevelTable.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserDeviceTable.h"
#include "persistence/UserHelpLevelTable.h"
#include "persistence/UserTable.h"
#include "support/TestFolder.h"

namespace unbroken::testing {

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// An SQLite connection of the test's own, to look at and change a file behind the game's back.
class RawDb {
  public:
    explicit RawDb(const std::string& path) {
        if (sqlite3_open(path.c_str(), &_db) != SQLITE_OK) ADD_FAILURE() << "open " << path;
    }
    ~RawDb() { sqlite3_close(_db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error ? error : "");
            sqlite3_free(error);
        }
    }
    // The value of the row (id, field) of a key-value table, if there is one.
    std::optional<std::string> Value(const std::string& table, int id, const std::string& field) {
        sqlite3_stmt* stmt = nullptr;
        std::string sql = "SELECT value FROM " + table + " WHERE id = ? AND field = ?";
        sqlite3_prepare_v2(_db, sql.c_str(), -1, &stmt, nullptr);
        sqlite3_bind_int(stmt, 1, id);
        sqlite3_bind_text(stmt, 2, field.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<std::string> value;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return value;
    }
    int Count(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(_db, sql.c_str(), -1, &stmt, nullptr);
        int count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return count;
    }

  private:
    sqlite3* _db = nullptr;
};

// Collects the statements a connection runs, through SQLite's own trace hook.
class StatementTrace {
  public:
    explicit StatementTrace(sqlite3* db) : _db(db) {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &StatementTrace::OnStatement, this);
    }
    ~StatementTrace() { sqlite3_trace_v2(_db, 0, nullptr, nullptr); }
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

    const std::vector<std::string>& Statements() const { return _statements; }
    int CountStartingWith(const std::string& prefix) const {
        int n = 0;
        for (const auto& s : _statements) n += s.rfind(prefix, 0) == 0;
        return n;
    }

  private:
    static int OnStatement(unsigned, void* self, void* stmt, void*) {
        static_cast<StatementTrace*>(self)->_statements.push_back(
            sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
        return 0;
    }
    sqlite3* _db;
    std::vector<std::string> _statements;
};

class TempFolderTest : public ::testing::Test {
  protected:
    void SetUp() override { folder = unbroken::testing::FreshTestFolder("persistence"); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string PathOf(const std::string& file) const { return (folder / file).string(); }

    std::filesystem::path folder;
};

// A profile in the temporary folder, loaded the way the game does it: DBManager::Init on a host
// component, then frames until the user database is ready.
inline constexpr const char* kDeviceId = "device-7f3a";

class ProfileTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        auto& platform = Platform::Current();
        platform.persistentDataPath = folder.string();
        platform.deviceUniqueIdentifier = kDeviceId;
        platform.appVersion = "2.4.1";
        platform.systemLanguage = "German";
    }
    void TearDown() override {
        EndRun();
        GameSettings::Reset();
        TempFolderTest::TearDown();
    }

    std::string DbPath() const { return PathOf("user.db"); }

    // Starts a run of the game's persistence and steps frames until the profile is loaded or
    // the frame budget is spent; returns WasInited.
    bool StartRun(int frameBudget = 20) {
        EndRun();
        _engine = std::make_unique<engine::Engine>();
        auto& loader = _engine->SceneRoot().AddChild("Loader");
        _host = &loader.AddComponent<engine::Component>();
        DBManager::Init(_host);
        for (int i = 0; i < frameBudget && !UserDBManager::WasInited(); ++i)
            _engine->RunFrame(1.0f / 60);
        return UserDBManager::WasInited();
    }
    // Ends the run as the game does at exit, and forgets it so the next run loads again.
    void EndRun() {
        UserDBManager::Shutdown();
        UserDBManager::Unload();
        DBManager::Unload();
        _engine.reset();
    }
    void Restart() {
        EndRun();
        ASSERT_TRUE(StartRun());
    }

    UserRecord& User() { return UserDBManager::user->Current(); }

    std::unique_ptr<engine::Engine> _engine;
    engine::Component* _host = nullptr;
};

}  // namespace unbroken::testing
