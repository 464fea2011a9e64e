// Base of the game's tables: the stored members of the record class, the records in a list and
// an id index, and the conversion of member values to their stored texts and back. Also a loader
// that reads one SQL column per member, for read-only tables.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "persistence/DBException.h"
#include "persistence/DBFieldInfo.h"
#include "persistence/DBRecord.h"
#include "persistence/DBRowType.h"
#include "persistence/DateTimeExtensions.h"
#include "persistence/SQLiteDB2.h"
#include "persistence/Sha1Hasher.h"

namespace unbroken {

class DBTable {
  public:
    // The connection the table reads and writes through.
    SQLiteDB2& Connection() const { return *_database; }
    // 3000-12-31 00:00:00, the rollback value "MaxDateTime".
    static DateTime MaxFutureDateTime();

    // Builds and loads a table. Tables are made only through Create: loading calls overrides of
    // the concrete table, which C++ does not dispatch to while the base is still being built.
    template <typename TTable, typename... Args>
    static std::unique_ptr<TTable> Create(Args&&... args) {
        auto table = std::make_unique<TTable>(std::forward<Args>(args)...);
        table->Load();
        return table;
    }

    DBTable(std::shared_ptr<SQLiteDB2> database, std::string tableName, DBRowType rowType,
            bool loadFromDisk, bool useTableHash);
    virtual ~DBTable() = default;
    DBTable(const DBTable&) = delete;
    DBTable& operator=(const DBTable&) = delete;

    // LoadDataFromDisk() or LoadTestData(), as the constructor was told; Create calls it.
    virtual void Load();

    virtual void LoadDataFromDisk();
    // Takes the record unless one with its id is held; returns the record now in the table under
    // that id, or null when the given one was refused.
    virtual DBRecord* AddRecord(std::unique_ptr<DBRecord> record);
    virtual bool IsSkipThisRecord(const DBRecord& record);
    virtual void OnLoadDataFromDiskComplete(bool reinit);
    virtual void LoadTestData();

    void CollectDbFieldInfos();

    // The stored text of a value; no text for an unset text member.
    static DBText ConvertObjectToString(const DBFieldValue& value);
    // The way back; throws DBFormatException for a text that is not a value of the type.
    static DBFieldValue ConvertStringToObject(DBFieldType type, const std::string& text);
    // Seconds since 0001-01-01 00:00:00 (not Unix time, whatever the name says).
    static double ConvertToUnixTimestamp(DateTime dateTime);
    static DateTime ConvertFromUnixTimestamp(double timestamp);

    std::unique_ptr<DBRecord> MakeRecord();
    std::string GetFieldsForSelect() const;
    std::string GetSQLExportQuery() const;

    template <typename TRecord>
    TRecord* GetRecordById(int id) const {
        auto it = _recordById.find(id);
        return it == _recordById.end() ? nullptr : Cast<TRecord>(it->second);
    }
    template <typename TRecord>
    TRecord* GetRecordByIndex(int index) const {
        if (index < 0 || index >= Count()) return nullptr;
        return Cast<TRecord>(_records[index].get());
    }
    int IndexOf(int id) const;
    int Count() const { return static_cast<int>(_records.size()); }

    const std::string& TableName() const { return _tableName; }
    const std::vector<std::unique_ptr<DBRecord>>& Records() const { return _records; }
    bool WasAbuseChange() const { return _wasAbuseChange; }
    const std::vector<DBFieldInfo>& Fields() const { return _fields; }
    const DBFieldInfo* FindField(const std::string& name) const;

  protected:
    template <typename TRecord>
    TRecord* Cast(DBRecord* record) const {
        auto* typed = dynamic_cast<TRecord*>(record);
        if (!typed)
            throw DBInvalidCastException("DB: record of " + _tableName +
                                         " is not of the class asked for");
        return typed;
    }
    void RemoveRecord(int id);
    void RemoveAllRecords();

    std::shared_ptr<SQLiteDB2> _database;
    std::string _tableName;
    std::vector<std::string> _fieldNames;
    std::vector<DBFieldInfo> _fields;  // in collection order; looked up by name through _fieldIndex
    std::unordered_map<std::string, size_t> _fieldIndex;
    std::unordered_map<std::string, std::string> _protectedHashFields;
    std::set<std::string> _serverReportFields;
    DBRowType _rowType;
    std::vector<std::unique_ptr<DBRecord>> _records;
    std::unordered_map<int, DBRecord*> _recordById;
    bool _wasAbuseChange = false;
    bool _useTableHash;
    bool _loadFromDisk;
    Sha1Hasher _provider;
};

}  // namespace unbroken
