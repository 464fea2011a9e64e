// A table whose records are kept as (id, field, value) rows, one per stored member, so that a
// record class can gain or lose members without a schema change. Hashed tables also keep
// integrity rows: "h_" + name beside each protected field, "kestrum" per record and the record
// count hash in (0, "rc"). Every statement binds its id, field name and value as parameters.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "persistence/DBTable.h"
#include "persistence/WriteableDBRecord.h"

namespace unbroken {

class SQLiteQuery2;

class WriteableDBTable2 : public DBTable {
  public:
    using Json = nlohmann::ordered_json;
    using Dump = std::map<int, std::map<std::string, std::string>>;

    static constexpr int META_RECORD_ID = 0;
    static constexpr const char* COUNT_RESULT_NAME = "cnt123";
    static constexpr const char* RECORD_COUNT_FIELD = "rc";
    static constexpr const char* PROTECTED_COUNT_FIELD = "kestrum";
    static constexpr const char* HASH_PREFIX = "h_";

    // Where hashed tables read the device id that every hash includes; empty while the device
    // record is not there. Handed over by whoever owns the device record.
    using DeviceIdSource = std::function<std::optional<std::string>()>;
    static void SetDeviceIdSource(DeviceIdSource source);

    WriteableDBTable2(std::shared_ptr<SQLiteDB2> database, std::string tableName, DBRowType rowType,
                      bool useTableHash);

    void LoadDataFromDisk() override;
    virtual void OnLoadComplete() {}
    virtual void DeleteAll();
    virtual void ReInit() {}

    void CreateTableIfNotExists();
    std::vector<int> GetObjectIds();
    void SetFieldValue(WriteableDBRecord& record, const std::string& fieldName,
                       const std::string& fieldValue, const DBFieldInfo& dbFieldInfo);

    // -1 numbers the record automatically; an id the table already holds is refused with a
    // DBException, since the id index keeps one record per id.
    WriteableDBRecord& MakeWritableRecord(int targetObjectId);
    template <typename TRecord>
    TRecord& MakeNewObject(int targetId = -1) {
        return *Cast<TRecord>(&MakeWritableRecord(targetId));
    }
    template <typename TRecord>
    TRecord* GetObjectById(int id) const {
        return GetRecordById<TRecord>(id);
    }
    template <typename TRecord>
    TRecord* GetObjectByIndex(int index) const {
        return GetRecordByIndex<TRecord>(index);
    }
    void UpdateMaxId();

    void DeleteObject(int id);

    // A record's change tracking as it stood before a save, for taking back a save that was
    // written inside a longer transaction which then failed and was rolled back.
    struct SavedState {
        int id = 0;
        std::optional<std::unordered_map<std::string, std::string>> saved;
        std::optional<std::map<std::string, bool>> reported;
    };
    SavedState KeepSavedState(const WriteableDBRecord& record) const;
    // Puts the tracking back and the record's members to what the file holds, as a failed
    // SaveObject leaves them.
    void TakeBackSave(WriteableDBRecord& record, const SavedState& state);

    int GetRecordCountInDb();
    std::string CalculateRecordCountHash(int recordCount);
    void UpdateRecordCountHash();
    bool CheckRecordCountHash();
    int GetProtectedFieldCountInDb(int recordId);
    std::string CalculateProtectedFieldCountHash(int recordId, int count);
    void UpdateProtectedFieldCountHash(int recordId);
    bool CheckProtectedFieldCountHash(int recordId);
    bool CheckProtectedFieldCountHash(int recordId, int count);
    std::string CalculateFieldHash(const std::string& valueText, const std::string& fieldName);
    static std::string GetHash(Sha1Hasher& crypto, const std::string& input);

    Dump GetOnlyChangedDumpForServerReport() const;
    Dump GetFullDumpForServerReport() const;
    Json ExportToJSON() const;
    // A null node empties the table; an element that is not an object ends the import with a
    // DBInvalidCastException, keeping what was imported before it.
    void ImportFromJSON(const Json& tableNode);

    int MaxId() const { return _maxId; }
    const std::vector<int>& DeletedIds() const { return _lastReportedIdsToDelete; }

    bool notStoreOnServer = false;

  protected:
    friend class WriteableDBRecord;

    // Writes the record in one transaction (or inside the caller's). If a write fails, what this
    // save wrote is rolled back when its transaction is the outermost one, the depth returns to
    // what it was, the change tracking forgets the failed writes, every member of the record
    // takes back the value the file holds, and the error is rethrown. A record never saved
    // before keeps its members (the file holds nothing of it) and is written whole next time.
    void SaveObject(WriteableDBRecord& record, bool saveOnlyChanged, bool isInsertOnly);

    int _maxId = 0;
    std::unordered_map<int, std::unordered_map<std::string, std::string>> _lastSavedRecordFields;
    std::unordered_map<int, std::map<std::string, bool>> _lastReportedRecordFields;
    std::vector<int> _lastReportedIdsToDelete;

  private:
    // What one field was tracked as before a save wrote it, to take back if the save fails.
    struct SaveUndo {
        std::string name;
        std::optional<std::string> text;
        std::optional<bool> reportFlag;
    };

    void ReadRecords();
    // Puts the members of a record whose save failed back to the texts the file holds.
    void RestoreSavedValues(WriteableDBRecord& record,
                            const std::unordered_map<std::string, std::string>& saved);
    // Ends a transaction begun at depthBefore after a failure: rolls it back when it is the
    // outermost one, else closes its level; the depth is then what it was.
    void AbandonTransaction(int depthBefore);
    // Runs the upsert of one row; returns whether its insert statement ran.
    bool WriteRow(int id, const std::string& field, const std::string& value, bool insertOnly);
    std::optional<std::string> ReadRow(int id, const std::string& field);
    int CountQuery(const std::string& sql, std::optional<int> id);
    // SQLite's counter of commits made to the file by other connections.
    int DataVersion();
    bool HasRows(int id);

    std::optional<int> _recordCountInDb;  // the records the file holds, while known
    int _recordCountVersion = 0;          // the data version that count was taken at
    std::string DeviceId() const;
};

}  // namespace unbroken
