// Opening, loading and closing the profile database, and its JSON form.
#include "persistence/UserDBManager.h"

#include <algorithm>
#include <filesystem>

#include "common/Platform.h"
#include "engine/Log.h"
#include "persistence/SQLiteQuery2.h"
#include "persistence/UserCompleteLevelTable.h"
#include "persistence/UserDailyFigureTable.h"
#include "persistence/UserDeviceTable.h"
#include "persistence/UserFigureTable.h"
#include "persistence/UserHelpLevelTable.h"
#include "persistence/UserTable.h"
#include "persistence/WriteableDBRecord.h"

namespace unbroken {

std::shared_ptr<SQLiteDB2> UserDBManager::database;
std::vector<WriteableDBTable2*> UserDBManager::initedTables;
std::unique_ptr<UserDeviceTable> UserDBManager::userDevice;
std::unique_ptr<UserTable> UserDBManager::user;
std::unique_ptr<UserCompleteLevelTable> UserDBManager::userCompleteLevel;
std::unique_ptr<UserHelpLevelTable> UserDBManager::userHelpLevel;
std::unique_ptr<UserDailyFigureTable> UserDBManager::userDailyFigure;
std::unique_ptr<UserFigureTable> UserDBManager::userFigure;
engine::Ref<engine::Component> UserDBManager::initScript;
engine::Event<const std::string&> UserDBManager::onSaveFailed;
int UserDBManager::_loadingTableTotalCount = 6;
bool UserDBManager::_wasInit = false;
bool UserDBManager::_wasOpened = false;
// Set when a table reports failed integrity checks; read once, at the end of loading, to set the
// ban flag.
bool UserDBManager::_isCheckChangeData = false;
bool UserDBManager::_wasInited = false;
std::string UserDBManager::_loadFailure;

void UserDBManager::Init(engine::Component* inInitScript) {
    // A load that failed counts as a first call too: only Unload clears the flag and lets Init
    // start another task.
    if (_wasInit) return;
    _wasInit = true;
    initScript = inInitScript;
    inInitScript->StartTask(LoadingTask());
}

std::string UserDBManager::DatabasePath() {
    return Platform::Current().persistentDataPath + "/" + UserDBFilename;
}

void UserDBManager::CountTableLoaded(WriteableDBTable2& table) {
    initedTables.push_back(&table);
    // The flag is sampled once, so what a table marks after this call does not reach
    // _isCheckChangeData.
    if (table.WasAbuseChange()) _isCheckChangeData = true;
}

void UserDBManager::HandDeviceIdToTables() {
    // The source is asked at each hash, not once. Until userDevice is assigned it gives nullopt,
    // on which DeviceId() throws, while a device record without an id gives an empty text.
    WriteableDBTable2::SetDeviceIdSource([]() -> std::optional<std::string> {
        if (!userDevice) return std::nullopt;
        return userDevice->Current().deviceId.value_or("");
    });
}

bool UserDBManager::HasBrightnessNotes() {
    const auto& records = userCompleteLevel->Records();
    return std::any_of(records.begin(), records.end(), [](const auto& record) {
        return static_cast<const UserCompleteLevelRecord&>(*record).error == NeedBrightnessNote;
    });
}

void UserDBManager::ClearBrightnessNotes() {
    for (const auto& record : userCompleteLevel->Records()) {
        auto& level = static_cast<UserCompleteLevelRecord&>(*record);
        if (level.error != NeedBrightnessNote) continue;
        level.error = "";
        // SaveRecord throws nothing for a failed write, so the load goes on; the note is then back
        // in memory and is looked for again at the next start.
        SaveRecord(level);
    }
}

void UserDBManager::UseWriteAheadJournal() {
    if (Platform::Current().profileInOneFile) return;
    // A commit then only appends its pages to the journal, where the rollback journal syncs
    // four times in the frame that saves; a second copy of the game still reads and writes
    // beside this one. Nothing committed is lost when the game is killed; the journal is synced
    // into the file at its checkpoints (when it has grown, and when the game closes the file).
    // A commit whose journal sync failed would still be read back at the next start, so the
    // commit itself does not sync. The mode is kept in the file; a file this run cannot change
    // (a read-only folder, another copy writing) stays in the mode it has.
    try {
        auto mode = database->PrepareQuery("PRAGMA journal_mode = WAL;");
        const bool ahead = mode->Step() && mode->GetString("journal_mode") == "wal";
        mode->Release();
        if (ahead) database->Exec("PRAGMA synchronous = NORMAL;");
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("DB: the profile keeps its journal mode: ") + e.what());
    }
}

void UserDBManager::AbandonLoadTransaction() {
    if (!database || !database->IsOpen() || database->TransactionDepth() == 0) return;
    try {
        database->RollbackTransaction();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("DB: rolling back the failed load: ") + e.what());
    }
}

engine::Task UserDBManager::LoadingTask() {
    const std::string path = DatabasePath();
    try {
        std::error_code ignored;
        std::filesystem::create_directories(Platform::Current().persistentDataPath, ignored);
        database = std::make_shared<SQLiteDB2>();
        database->Open(path, true);
        // SQLite reads a file's header only when a statement needs it; reading the schema here
        // makes a file that is not a database an open error rather than a failed table load.
        database->Exec("SELECT COUNT(*) FROM sqlite_master;");
        UseWriteAheadJournal();
    } catch (const std::exception& e) {
        database.reset();
        engine::Log::Info("Error open user DB '" + path + "': " + e.what());
        _loadFailure = e.what();
        co_return;
    }
    _wasOpened = true;
    _loadingTableTotalCount = 6;
    HandDeviceIdToTables();

    bool failed = false;
    std::string reason;
    try {
        // A first start writes every table's set-up; as one transaction that is one commit (one
        // round of disk syncs) instead of one per table, and a load that fails leaves the file
        // as it was found. What is made before the brightness notes is committed ahead of them,
        // as their saves may fail on their own without failing the load.
        database->BeginTransaction();
        userDevice = DBTable::Create<UserDeviceTable>(database);
        CountTableLoaded(*userDevice);
        co_await engine::NextFrame();

        user = DBTable::Create<UserTable>(database);
        CountTableLoaded(*user);
        co_await engine::NextFrame();

        userCompleteLevel = DBTable::Create<UserCompleteLevelTable>(database);
        if (HasBrightnessNotes()) {
            database->EndTransaction();
            ClearBrightnessNotes();
            database->BeginTransaction();
        }
        CountTableLoaded(*userCompleteLevel);
        co_await engine::NextFrame();

        userHelpLevel = DBTable::Create<UserHelpLevelTable>(database);
        CountTableLoaded(*userHelpLevel);
        co_await engine::NextFrame();

        // The figures' tables: the days of the day's figure and the figures the player kept.
        userDailyFigure = DBTable::Create<UserDailyFigureTable>(database);
        userFigure = DBTable::Create<UserFigureTable>(database);
        database->EndTransaction();
        CountTableLoaded(*userDailyFigure);
        CountTableLoaded(*userFigure);
        co_await engine::NextFrame();

        if (static_cast<size_t>(_loadingTableTotalCount) != initedTables.size())
            engine::Log::Error("Error table count after load");
        for (auto* table : std::vector(initedTables)) {
            table->OnLoadComplete();
            co_await engine::NextFrame();
        }
    } catch (const std::exception& e) {
        failed = true;
        reason = e.what();
    }
    if (failed) {
        AbandonLoadTransaction();
        // Nothing more may be written to a profile that could not be read: closing the
        // connection turns every later save into a no-op, so the file stays as it was found.
        engine::Log::Error("Error load user DB '" + path + "': " + reason);
        _loadFailure = reason;
        Shutdown();
        co_return;
    }

    _wasInited = true;
    auto& current = user->Current();
    if (_isCheckChangeData && !current.isLocalBan) {
        current.isLocalBan = true;
        SaveRecord(current);
    }
}

// SaveObject has rolled back and restored a known record before its exception arrives here, so
// listeners of onSaveFailed see the file's values. A record new to its table keeps its values, and
// the caller has to remove it. With a closed connection nothing is written and the result is true.
bool UserDBManager::SaveRecord(WriteableDBRecord& record) {
    try {
        record.Save();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Error save user DB '" + DatabasePath() + "': " + e.what());
        onSaveFailed.Invoke(e.what());
        return false;
    }
}

namespace {

WriteableDBTable2& TableOf(WriteableDBRecord& record) {
    return dynamic_cast<WriteableDBTable2&>(record.ParentTable());
}

}  // namespace

bool UserDBManager::SaveRecords(std::initializer_list<WriteableDBRecord*> records) {
    if (records.size() == 0) return true;
    // The records' own connection: the game's is `database`, a tool's may be another.
    SQLiteDB2& connection = TableOf(**records.begin()).Connection();
    if (!connection.IsOpen()) return true;  // as a save after Shutdown: nothing is written
    const int depthBefore = connection.TransactionDepth();
    std::vector<std::pair<WriteableDBRecord*, WriteableDBTable2::SavedState>> before;
    // Every record's state before any save: one failing early leaves the others changed in
    // memory and unsaved.
    for (WriteableDBRecord* record : records)
        before.emplace_back(record, TableOf(*record).KeepSavedState(*record));
    try {
        connection.BeginTransaction();
        for (WriteableDBRecord* record : records) record->Save();
        connection.EndTransaction();
        return true;
    } catch (const std::exception& e) {
        if (connection.IsOpen() && connection.TransactionDepth() > depthBefore) {
            try {
                if (depthBefore == 0)
                    connection.RollbackTransaction();
                else
                    connection.EndTransaction();
            } catch (const std::exception& rollback) {
                engine::Log::Error(std::string("DB: ending a failed save: ") + rollback.what());
            }
        }
        // The records saved before the failure think their rows reached the file.
        for (auto it = before.rbegin(); it != before.rend(); ++it)
            TableOf(*it->first).TakeBackSave(*it->first, it->second);
        engine::Log::Error("Error save user DB '" + DatabasePath() + "': " + e.what());
        onSaveFailed.Invoke(e.what());
        return false;
    }
}

void UserDBManager::Shutdown() {
    if (!database || !database->IsOpen()) return;
    _wasOpened = false;
    // The tables share this connection object, so closing it reaches them as well: their
    // SaveObject checks IsOpen and returns.
    database->Close();
    database.reset();
}

void UserDBManager::Unload() {
    Shutdown();
    database.reset();
    initedTables.clear();
    userFigure.reset();
    userDailyFigure.reset();
    userHelpLevel.reset();
    userCompleteLevel.reset();
    user.reset();
    userDevice.reset();
    initScript = nullptr;
    _wasInit = false;
    _wasOpened = false;
    _isCheckChangeData = false;
    _wasInited = false;
    _loadFailure.clear();
}

UserDBManager::Json UserDBManager::ExportToJSON() {
    Json profile = Json::object();
    for (auto* table : initedTables)
        if (!table->notStoreOnServer) profile[table->TableName()] = table->ExportToJSON();
    return profile;
}

void UserDBManager::ImportFromJSON(const Json& allTableNode) {
    if (!allTableNode.is_object())
        throw DBInvalidCastException("DB: a profile to import is a JSON object");
    // A table missing from the JSON stays as it is, while an entry that is not an array is passed
    // on as null and empties its table. The device table is skipped because its id is part of the
    // hashes of the others.
    for (auto* table : std::vector(initedTables)) {
        if (table->notStoreOnServer || table == userDevice.get()) continue;
        auto entry = allTableNode.find(table->TableName());
        if (entry == allTableNode.end()) continue;
        table->ImportFromJSON(entry->is_array() ? *entry : Json(nullptr));
    }
}

}  // namespace unbroken
