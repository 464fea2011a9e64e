// The player's profile database, "user.db" in the persistent data folder: opens it, loads its
// four tables one per frame (device first, as every hash includes its id), sets the ban flag when
// a table failed its integrity check, and closes the file at the end of the run.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "persistence/SQLiteDB2.h"

namespace unbroken {

class WriteableDBTable2;
class WriteableDBRecord;
class UserDeviceTable;
class UserTable;
class UserCompleteLevelTable;
class UserHelpLevelTable;
class UserDailyFigureTable;
class UserFigureTable;

class UserDBManager {
  public:
    using Json = nlohmann::ordered_json;

    static constexpr const char* UserDBFilename = "user.db";
    // The completion note that older builds wrote and that is cleared at every start.
    static constexpr const char* NeedBrightnessNote = "need_brightness";

    static std::shared_ptr<SQLiteDB2> database;
    static std::vector<WriteableDBTable2*> initedTables;
    static std::unique_ptr<UserDeviceTable> userDevice;
    static std::unique_ptr<UserTable> user;
    static std::unique_ptr<UserCompleteLevelTable> userCompleteLevel;
    static std::unique_ptr<UserHelpLevelTable> userHelpLevel;
    static std::unique_ptr<UserDailyFigureTable> userDailyFigure;
    static std::unique_ptr<UserFigureTable> userFigure;
    static engine::Ref<engine::Component> initScript;

    // The first call starts the loading task on the component; later calls do nothing.
    static void Init(engine::Component* inInitScript);
    static bool WasInited() { return _wasInited; }
    // Whether loading ended without a profile, and why (for telling the player).
    static bool LoadFailed() { return !_loadFailure.empty(); }
    static const std::string& LoadFailure() { return _loadFailure; }
    static void Shutdown();
    // Shuts down, drops the tables and forgets that Init ran, so that the profile can be loaded
    // again in the same process (a new run in tests and tools).
    static void Unload();
    static std::string DatabasePath();
    // Gives the tables the device id of the device record, for their hashes.
    static void HandDeviceIdToTables();

    // Saves a changed record of the profile for game code, which must go on whatever the disk
    // does: a failed save is logged, the record is left holding what the file holds (see
    // WriteableDBTable2::SaveObject), onSaveFailed is raised, and the result is false.
    static bool SaveRecord(WriteableDBRecord& record);
    // Saves changed records as one transaction, the way SaveRecord saves one: they reach the
    // file together (one commit) or, on a failure, none does and every one of them is left
    // holding what the file holds.
    static bool SaveRecords(std::initializer_list<WriteableDBRecord*> records);
    // Raised with the technical reason whenever a save of game code failed; the player is told.
    static engine::Event<const std::string&> onSaveFailed;

    static Json ExportToJSON();
    static void ImportFromJSON(const Json& allTableNode);

  private:
    static engine::Task LoadingTask();
    // Enters a loaded table into initedTables.
    static void CountTableLoaded(WriteableDBTable2& table);
    static bool HasBrightnessNotes();
    static void ClearBrightnessNotes();
    static void AbandonLoadTransaction();
    static void UseWriteAheadJournal();

    static int _loadingTableTotalCount;
    static bool _wasInit;
    static bool _wasOpened;
    static bool _isCheckChangeData;
    static bool _wasInited;
    static std::string _loadFailure;
};

}  // namespace unbroken
