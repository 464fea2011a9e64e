// Rows, integrity hashes, change-tracked saving and JSON export of the writable tables.
#include "persistence/WriteableDBTable2.h"

#include <algorithm>

#include "common/ShortestNumber.h"
#include "engine/Log.h"
#include "persistence/SQLiteQuery2.h"
#include "persistence/StoredText.h"

namespace unbroken {
namespace {

// The row patterns below keep the LIKE 'h\_%' ESCAPE '_' of the files' format: with '_' as the
// escape the pattern only matches "h\%", so the rows of a record include its hash rows and the
// protected-field count is always 0. Every stored "kestrum" hash was computed from that 0.
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS {0} (id INTEGER, field TEXT, value TEXT, PRIMARY KEY (id, field));";
// {0} stands for the table name, which SQLite cannot take as a bound parameter; the values
// themselves are bound.
constexpr const char* kUpdate = "UPDATE OR IGNORE {0} SET value = ? WHERE id = ? AND field = ?;";
// A row that already has this id and field is left as it is, because the two form the primary key.
constexpr const char* kInsert = "INSERT OR IGNORE INTO {0} (id, field, value) VALUES(?, ?, ?);";
constexpr const char* kReadRow = "SELECT id, field, value FROM {0} WHERE id = ? AND field = ?";
// Every record's rows in one ordered pass, each with whether the record pattern above takes it.
constexpr const char* kReadRecords =
    "SELECT id, field, value, field NOT LIKE 'h\\_%' ESCAPE '_' AS own FROM {0} WHERE id > 0 "
    "ORDER BY id, field";
constexpr const char* kDeleteRecord = "DELETE FROM {0} WHERE id = ?;";
constexpr const char* kDeleteAll = "DELETE FROM {0};";
// Ids of 0 or less are not records. The loading pass and the record count use the same limit and
// must keep agreeing with this one.
constexpr const char* kIds = "SELECT DISTINCT id FROM {0} WHERE id > 0;";
constexpr const char* kRecordCount = "SELECT COUNT(DISTINCT id) AS cnt123 FROM {0} WHERE id > 0;";
constexpr const char* kProtectedCount =
    "SELECT COUNT(DISTINCT field) AS cnt123 FROM {0} WHERE id = ? AND field LIKE 'h\\_%' ESCAPE "
    "'_'";
// The same count for every record at once; records it leaves out count 0.
constexpr const char* kProtectedCounts =
    "SELECT id, COUNT(DISTINCT field) AS cnt123 FROM {0} WHERE field LIKE 'h\\_%' ESCAPE '_' "
    "GROUP BY id";
constexpr const char* kHasRows = "SELECT 1 AS found FROM {0} WHERE id = ? LIMIT 1";
// SQLite changes this number when another connection commits to the file, but not for commits of
// the connection that asks.
constexpr const char* kDataVersion = "PRAGMA data_version";

// The text of an imported JSON value, as the member's parser expects it.
std::string JsonText(const WriteableDBTable2::Json& value) {
    // Strings are returned as their bare text; dump would put quotes around them.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    if (value.is_number_unsigned()) return std::to_string(value.get<uint64_t>());
    if (value.is_number_float()) return ShortestNumber(value.get<double>());
    return value.dump();
}

}  // namespace

// useTableHash switches on the hashes over the record count and the protected-field counts. The
// hash of a single value depends on its field's own attribute, whatever is passed here.
WriteableDBTable2::WriteableDBTable2(std::shared_ptr<SQLiteDB2> database, std::string tableName,
                                     DBRowType rowType, bool useTableHash)
    : DBTable(std::move(database), std::move(tableName), std::move(rowType), true, useTableHash) {}

void WriteableDBTable2::CreateTableIfNotExists() {
    _database->Exec(kCreate, DBArgs{_tableName});
}

std::vector<int> WriteableDBTable2::GetObjectIds() {
    std::vector<int> ids;
    auto query = _database->PrepareQuery(kIds, DBArgs{_tableName});
    while (query->Step()) ids.push_back(query->GetInt("id"));
    query->Release();
    return ids;
}

void WriteableDBTable2::SetFieldValue(WriteableDBRecord& record, const std::string& fieldName,
                                      const std::string& fieldValue,
                                      const DBFieldInfo& dbFieldInfo) {
    // The parser knows only the text, so the table, record and field are added to its error. Other
    // exceptions pass through unchanged.
    try {
        dbFieldInfo.Set(record, ConvertStringToObject(dbFieldInfo.Type(), fieldValue));
    } catch (const DBFormatException& e) {
        throw DBFormatException(std::string(e.what()) + " (" + _tableName + " record " +
                                std::to_string(record.id) + ", field " + fieldName + ")");
    }
}

void WriteableDBTable2::LoadDataFromDisk() {
    CreateTableIfNotExists();
    // All reads in one transaction: SQLite then takes its file lock and checks the file once
    // instead of once per statement, which is most of the cost of a large table.
    const int depthBefore = _database->TransactionDepth();
    // The depth was taken just before this, so the catch block can tell whether the level opened
    // here is still open.
    _database->BeginTransaction();
    try {
        ReadRecords();
        _database->EndTransaction();
    } catch (...) {
        AbandonTransaction(depthBefore);
        throw;
    }
    // Called once the read transaction has ended, so an override that saves opens its own instead
    // of joining the read.
    OnLoadDataFromDiskComplete(false);
}

void WriteableDBTable2::ReadRecords() {
    // The count is checked before the records are read. A mismatch only sets the flag and loading
    // goes on; once set, the flag spares further count checks.
    if (_useTableHash && !_wasAbuseChange && !CheckRecordCountHash()) _wasAbuseChange = true;
    _lastSavedRecordFields.clear();
    _lastReportedRecordFields.clear();
    _lastReportedIdsToDelete.clear();

    // One prepared statement serves every protected field of the load; it is reset and bound again
    // for each.
    auto hashRow = _database->PrepareQuery(kReadRow, DBArgs{_tableName});
    // One pass for every record's protected-field count instead of a query per record.
    std::unordered_map<int, int> protectedCounts;
    if (_useTableHash) {
        auto counts = _database->PrepareQuery(kProtectedCounts, DBArgs{_tableName});
        while (counts->Step())
            protectedCounts[counts->GetInt("id")] = counts->GetInt(COUNT_RESULT_NAME);
        counts->Release();
    }
    // The records come in the order of their ids, each from its run of rows in one scan.
    std::unique_ptr<DBRecord> made;
    WriteableDBRecord* record = nullptr;
    std::unordered_map<std::string, std::string>* saved = nullptr;
    auto rows = _database->PrepareQuery(kReadRecords, DBArgs{_tableName});
    while (rows->Step()) {
        const int id = rows->GetInt("id");
        // A change of id ends a record: for rows of ids 1, 1 and 2, the third row adds record 1 to
        // the table and starts record 2. This depends on the ORDER BY of the query.
        if (!record || record->id != id) {
            if (made) AddRecord(std::move(made));
            // Keeps the next automatic id above every loaded one.
            _maxId = std::max(_maxId, id);
            // Once the flag is set, the count checks have nothing more to tell and are skipped.
            // The field hashes further down are still checked, as each field may need its own
            // rollback.
            if (_useTableHash && !_wasAbuseChange) {
                const auto counted = protectedCounts.find(id);
                if (!CheckProtectedFieldCountHash(
                        id, counted == protectedCounts.end() ? 0 : counted->second))
                    _wasAbuseChange = true;
            }
            made = MakeRecord();
            record = Cast<WriteableDBRecord>(made.get());
            record->id = id;
            // The entry is created even if no field follows. Its presence tells SaveObject that
            // the file already has this record, so a later save does not count it as new.
            saved = &_lastSavedRecordFields[id];
            _lastReportedRecordFields[id];
        }
        if (!rows->GetInt("own")) continue;
        std::string name = rows->GetString("field");
        std::string text = rows->GetString("value");
        auto rollback = _protectedHashFields.find(name);
        if (rollback != _protectedHashFields.end()) {
            hashRow->Reset();
            hashRow->BindAt(id, 1);
            hashRow->BindAt(HASH_PREFIX + name, 2);
            // A missing hash row is treated like a wrong one. The hash covers the text exactly as
            // stored, so it is compared before any conversion.
            bool intact =
                hashRow->Step() && hashRow->GetString("value") == CalculateFieldHash(text, name);
            if (!intact) {
                _wasAbuseChange = true;
                // From here on the rollback text stands in for the stored one, both in the record
                // and in the tracking.
                text = rollback->second;
            }
        }
        // Rows that belong to no field, the hash rows among them, end here and reach neither the
        // record nor the tracking.
        if (const auto* field = FindField(name)) {
            // The text is tracked as it was read, not as the member would print it. A value stored
            // in another spelling therefore differs at the next save and is written again.
            SetFieldValue(*record, name, text, *field);
            (*saved)[name] = text;
        }
    }
    // No further id follows the last record to trigger its adding, so it is added after the loop.
    if (made) AddRecord(std::move(made));
    rows->Release();
    hashRow->Release();
}

// The record exists in memory only until its first save. A held id is refused before anything has
// changed.
WriteableDBRecord& WriteableDBTable2::MakeWritableRecord(int targetObjectId) {
    // -1 asks for the next free number: with _maxId at 7 the record gets 8.
    int id = targetObjectId == -1 ? _maxId + 1 : targetObjectId;
    if (_recordById.count(id))
        throw DBException("DB: " + _tableName + " already holds record " + std::to_string(id));
    if (targetObjectId == -1) _maxId = id;
    auto record = MakeRecord();
    record->id = id;
    return *Cast<WriteableDBRecord>(AddRecord(std::move(record)));
}

// Raises _maxId to the highest id in the file and never lowers it.
void WriteableDBTable2::UpdateMaxId() {
    for (int id : GetObjectIds()) _maxId = std::max(_maxId, id);
}

// Returns true when the insert was run, which SaveObject takes as a sign that the record may have
// one more row. With insertOnly the update is left out, so an existing row keeps its value.
bool WriteableDBTable2::WriteRow(int id, const std::string& field, const std::string& value,
                                 bool insertOnly) {
    // An update that changes no row means that the row does not exist yet.
    if (!insertOnly && _database->Exec(kUpdate, DBArgs{_tableName}, DBArgs{value, id, field}) > 0)
        return false;
    _database->Exec(kInsert, DBArgs{_tableName}, DBArgs{id, field, value});
    return true;
}

// An empty optional means there is no row, which callers can tell apart from a row holding empty
// text.
std::optional<std::string> WriteableDBTable2::ReadRow(int id, const std::string& field) {
    auto query = _database->PrepareQuery(kReadRow, DBArgs{_tableName}, DBArgs{id, field});
    std::optional<std::string> value;
    if (query->Step()) value = query->GetString("value");
    query->Release();
    return value;
}

// Writes the rows of one record in a single transaction: each value, then its hash if protected,
// and for a new record the hash of the record count at the end. The tracking is updated ahead of
// each write, so on failure the catch block has to bring tracking, members and file back in line
// before it passes the error on.
void WriteableDBTable2::SaveObject(WriteableDBRecord& record, bool saveOnlyChanged,
                                   bool isInsertOnly) {
    // With the database closed nothing is written or tracked, so the changes still count as
    // unsaved later.
    if (!_database->IsOpen()) return;
    const int depthBefore = _database->TransactionDepth();
    _database->BeginTransaction();

    const int id = record.id;
    // This and the next line must run before the lookups below, since operator[] creates the
    // missing entries.
    const bool isNew = !_lastSavedRecordFields.count(id);
    const bool hadReportEntry = _lastReportedRecordFields.count(id) > 0;
    auto& saved = _lastSavedRecordFields[id];
    auto& reported = _lastReportedRecordFields[id];
    // What each written field was tracked as before, to take back if the save fails: the file
    // is rolled back then, and the tracking must not claim texts that never reached it.
    std::vector<SaveUndo> undo;

    try {
        // A record new to this table adds one to the kept count unless the file had its rows.
        const bool counted = _useTableHash && isNew && _recordCountInDb && !HasRows(id);
        for (const auto& name : _fieldNames) {
            const auto& field = *FindField(name);
            auto text = ConvertObjectToString(field.Get(record));
            if (!text) continue;
            auto known = saved.find(name);
            // Compares texts, not values: a member set to another value and back again causes no
            // write.
            if (saveOnlyChanged && known != saved.end() && known->second == *text) continue;

            // The old text is copied now, because the assignment below overwrites it.
            SaveUndo entry{name, known == saved.end() ? std::nullopt : std::optional(known->second),
                           std::nullopt};
            saved[name] = *text;
            if (_serverReportFields.count(name)) {
                auto flag = reported.find(name);
                if (flag != reported.end()) entry.reportFlag = flag->second;
                // False means the server has not had this value yet;
                // GetOnlyChangedDumpForServerReport picks up such fields.
                reported[name] = false;
            }
            // Stored before the writes, so an exception from either of them finds this field in
            // the undo list.
            undo.push_back(std::move(entry));

            WriteRow(id, name, *text, isInsertOnly);
            if (field.dbFieldAttribute.cheatProtected) {
                // Value and hash go into the same transaction; one without the other would fail
                // the check at the next load.
                bool inserted =
                    WriteRow(id, HASH_PREFIX + name, CalculateFieldHash(*text, name), isInsertOnly);
                // Overwriting a hash row does not change how many there are, so only an insert
                // renews the count hash.
                if (inserted && _useTableHash) UpdateProtectedFieldCountHash(id);
            }
        }
        // With 4 records kept, a fifth makes this 5 without a scan. It has to come before
        // UpdateRecordCountHash, which hashes the kept number.
        if (counted) ++*_recordCountInDb;
        if (_useTableHash && isNew) UpdateRecordCountHash();
        _database->EndTransaction();
    } catch (...) {
        // The kept number may include a record that is about to be rolled back, so the next use
        // counts again.
        _recordCountInDb.reset();
        // A new record had no tracking, so dropping its entry undoes everything at once. Its
        // members keep their values and the next save writes them all.
        if (isNew) {
            _lastSavedRecordFields.erase(id);
        } else {
            for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
                if (it->text)
                    saved[it->name] = *it->text;
                else
                    saved.erase(it->name);
            }
            // Tracking must be restored first, as the members are reset from it.
            RestoreSavedValues(record, saved);
        }
        if (!hadReportEntry) {
            _lastReportedRecordFields.erase(id);
        } else {
            for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
                if (!_serverReportFields.count(it->name)) continue;
                if (it->reportFlag)
                    reported[it->name] = *it->reportFlag;
                else
                    reported.erase(it->name);
            }
        }
        // Failures in here are logged and not thrown, so the caller gets the error that caused the
        // rollback.
        AbandonTransaction(depthBefore);
        throw;
    }
}

// Taken before a save and handed to TakeBackSave if that save is undone afterwards. This covers a
// save that succeeded inside a caller's transaction which was then rolled back, where the catch
// block of SaveObject never ran.
WriteableDBTable2::SavedState WriteableDBTable2::KeepSavedState(
    const WriteableDBRecord& record) const {
    SavedState state;
    state.id = record.id;
    if (auto it = _lastSavedRecordFields.find(record.id); it != _lastSavedRecordFields.end())
        state.saved = it->second;
    if (auto it = _lastReportedRecordFields.find(record.id); it != _lastReportedRecordFields.end())
        state.reported = it->second;
    return state;
}

// Needs the state kept for this same record before the save. It corrects memory only; rolling back
// the file is up to the caller.
void WriteableDBTable2::TakeBackSave(WriteableDBRecord& record, const SavedState& state) {
    _recordCountInDb.reset();
    if (state.saved) {
        _lastSavedRecordFields[state.id] = *state.saved;
        RestoreSavedValues(record, *state.saved);
    } else {
        // Never saved before: the file holds nothing of it and it keeps its members, to be
        // written whole next time.
        _lastSavedRecordFields.erase(state.id);
    }
    // An absent state means there was no entry, so the entry the save created is removed.
    if (state.reported)
        _lastReportedRecordFields[state.id] = *state.reported;
    else
        _lastReportedRecordFields.erase(state.id);
}

void WriteableDBTable2::RestoreSavedValues(
    WriteableDBRecord& record, const std::unordered_map<std::string, std::string>& saved) {
    // Every member, not only those the save reached: the caller may have changed more than the
    // failed write had got to.
    std::unique_ptr<DBRecord> blank;
    for (const auto& name : _fieldNames) {
        const auto& field = *FindField(name);
        const auto text = ConvertObjectToString(field.Get(record));
        const auto known = saved.find(name);
        if (known != saved.end()) {
            // Members that already match are left alone, which saves parsing their text.
            if (text != known->second)
                field.Set(record, ConvertStringToObject(field.Type(), known->second));
            continue;
        }
        // No text was known for the member: the file holds no row of it, so it takes the value
        // a record starts with, as a load would give it.
        if (!text) continue;
        // Made at most once per call, and only if some member needs its starting value.
        if (!blank) blank = MakeRecord();
        field.Set(record, field.Get(*blank));
    }
}

void WriteableDBTable2::AbandonTransaction(int depthBefore) {
    // Entered at depth 1, the transaction began here is level 2. If the depth is back at 1, that
    // level has already ended, and ending another would close the caller's.
    if (!_database->IsOpen() || _database->TransactionDepth() <= depthBefore) return;
    try {
        // Only the outermost level can roll back; inside a caller's transaction the level is
        // closed and the caller, who gets the error, decides.
        if (depthBefore == 0)
            _database->RollbackTransaction();
        else
            _database->EndTransaction();
    } catch (const std::exception& e) {
        engine::Log::Error("DB: ending the failed transaction of " + _tableName + ": " + e.what());
    }
}

// The file comes first and memory second, so an exception from a write leaves the record in the
// table.
void WriteableDBTable2::DeleteObject(int id) {
    if (!_recordById.count(id)) return;
    // Makes UpdateRecordCountHash count the table afresh, after the rows are gone.
    _recordCountInDb.reset();
    _database->Exec(kDeleteRecord, DBArgs{_tableName}, DBArgs{id});
    if (_useTableHash) UpdateRecordCountHash();
    RemoveRecord(id);
    _lastSavedRecordFields.erase(id);
    _lastReportedRecordFields.erase(id);
    // Remembered because a deleted record no longer shows up in either dump.
    _lastReportedIdsToDelete.push_back(id);
}

// The statement also removes the row with the record-count hash, so a table that uses hashes gets
// a new one for the count of 0.
void WriteableDBTable2::DeleteAll() {
    _recordCountInDb.reset();
    _database->Exec(kDeleteAll, DBArgs{_tableName});
    if (_useTableHash) UpdateRecordCountHash();
    RemoveAllRecords();
    _lastSavedRecordFields.clear();
    _lastReportedRecordFields.clear();
}

// The SQL has to name its result as COUNT_RESULT_NAME says and may have one placeholder, filled
// when an id is given.
int WriteableDBTable2::CountQuery(const std::string& sql, std::optional<int> id) {
    auto query = _database->PrepareQuery(sql, DBArgs{_tableName});
    if (id) query->Bind(*id);
    int count = query->Step() ? query->GetInt(COUNT_RESULT_NAME) : 0;
    query->Release();
    return count;
}

int WriteableDBTable2::GetRecordCountInDb() {
    // The count is kept between saves, so recording one more record does not scan the table;
    // a commit by another connection (a second running copy) makes it count again.
    const int version = DataVersion();
    // The connection's own commits do not alter the version, so code here that adds or deletes
    // records must adjust or reset the kept count itself.
    if (!_recordCountInDb || version != _recordCountVersion) {
        _recordCountInDb = CountQuery(kRecordCount, std::nullopt);
        _recordCountVersion = version;
    }
    return *_recordCountInDb;
}

int WriteableDBTable2::DataVersion() {
    auto query = _database->PrepareQuery(kDataVersion);
    const int version = query->Step() ? query->GetInt("data_version") : 0;
    query->Release();
    return version;
}

// Stops at the first row found. SaveObject has to ask before it writes, or a new record would find
// its own rows.
bool WriteableDBTable2::HasRows(int id) {
    auto query = _database->PrepareQuery(kHasRows, DBArgs{_tableName});
    query->Bind(id);
    const bool found = query->Step();
    query->Release();
    return found;
}

// For 3 records in "User" the input is "3", "User" and the device id joined. The order is part of
// the file format: changing it would make stored hashes fail.
std::string WriteableDBTable2::CalculateRecordCountHash(int recordCount) {
    return GetHash(_provider, std::to_string(recordCount) + _tableName + DeviceId());
}

void WriteableDBTable2::UpdateRecordCountHash() {
    WriteRow(META_RECORD_ID, RECORD_COUNT_FIELD, CalculateRecordCountHash(GetRecordCountInDb()),
             false);
}

// A new table has no hash row yet, so a count of 0 passes without one. With any records, a missing
// row fails just like a wrong hash.
bool WriteableDBTable2::CheckRecordCountHash() {
    int count = GetRecordCountInDb();
    if (count == 0) return true;
    auto stored = ReadRow(META_RECORD_ID, RECORD_COUNT_FIELD);
    return stored && *stored == CalculateRecordCountHash(count);
}

int WriteableDBTable2::GetProtectedFieldCountInDb(int recordId) {
    return CountQuery(kProtectedCount, recordId);
}

// The record id is part of the input, so two records with equal counts still get different hashes.
std::string WriteableDBTable2::CalculateProtectedFieldCountHash(int recordId, int count) {
    return GetHash(_provider,
                   std::to_string(count) + std::to_string(recordId) + _tableName + DeviceId());
}

// The count is read from the file, so this must follow the write that changed it.
void WriteableDBTable2::UpdateProtectedFieldCountHash(int recordId) {
    WriteRow(recordId, PROTECTED_COUNT_FIELD,
             CalculateProtectedFieldCountHash(recordId, GetProtectedFieldCountInDb(recordId)),
             false);
}

// Runs a count query of its own; the load uses the other overload with counts it collected in one
// pass.
bool WriteableDBTable2::CheckProtectedFieldCountHash(int recordId) {
    return CheckProtectedFieldCountHash(recordId, GetProtectedFieldCountInDb(recordId));
}

bool WriteableDBTable2::CheckProtectedFieldCountHash(int recordId, int count) {
    if (count == 0) return true;
    auto stored = ReadRow(recordId, PROTECTED_COUNT_FIELD);
    return stored && *stored == CalculateProtectedFieldCountHash(recordId, count);
}

// Pass exactly the text that goes into the row: "true" and "True" mean the same to a reader but
// give different hashes.
std::string WriteableDBTable2::CalculateFieldHash(const std::string& valueText,
                                                  const std::string& fieldName) {
    return GetHash(_provider, valueText + fieldName + DeviceId());
}

std::string WriteableDBTable2::GetHash(Sha1Hasher& crypto, const std::string& input) {
    return crypto.HexDigest(input);
}

namespace {

// A static inside the function is made on first use, so it is ready even when called during the
// start-up of other static objects. All tables share it.
WriteableDBTable2::DeviceIdSource& DeviceIdSourceKept() {
    static WriteableDBTable2::DeviceIdSource kept;
    return kept;
}

}  // namespace

void WriteableDBTable2::SetDeviceIdSource(DeviceIdSource source) {
    DeviceIdSourceKept() = std::move(source);
}

// Each hash includes this id, so none can be made or checked until the source delivers one. A
// different id makes the hashes stored under the old one fail.
std::string WriteableDBTable2::DeviceId() const {
    const DeviceIdSource& source = DeviceIdSourceKept();
    std::optional<std::string> id = source ? source() : std::nullopt;
    if (!id) throw DBException("DB: " + _tableName + " needs the device record for its hashes");
    return *id;
}

// Sends what the members hold now, not the text last saved. The flags stay as they are, so a
// second call returns the same fields until something else marks them reported.
WriteableDBTable2::Dump WriteableDBTable2::GetOnlyChangedDumpForServerReport() const {
    Dump dump;
    for (const auto& [id, flags] : _lastReportedRecordFields) {
        auto found = _recordById.find(id);
        // Tracking can outlast its record in memory; such entries have no values to report.
        if (found == _recordById.end()) continue;
        std::map<std::string, std::string> fields;
        for (const auto& [name, reported] : flags) {
            if (reported) continue;
            if (auto text = ConvertObjectToString(FindField(name)->Get(*found->second)))
                fields[name] = *text;
        }
        if (!fields.empty()) dump[id] = std::move(fields);
    }
    return dump;
}

// Ignores the reported flags and goes through every record in memory, limited to the fields meant
// for the server.
WriteableDBTable2::Dump WriteableDBTable2::GetFullDumpForServerReport() const {
    Dump dump;
    for (const auto& record : _records) {
        std::map<std::string, std::string> fields;
        for (const auto& field : _fields) {
            if (!_serverReportFields.count(field.Name())) continue;
            if (auto text = ConvertObjectToString(field.Get(*record))) fields[field.Name()] = *text;
        }
        if (!fields.empty()) dump[record->id] = std::move(fields);
    }
    return dump;
}

WriteableDBTable2::Json WriteableDBTable2::ExportToJSON() const {
    Json table = Json::array();
    for (const auto& record : _records) {
        Json object = Json::object();
        for (const auto& field : _fields) {
            // The export starts from the same text a save would write, so both follow one
            // conversion.
            auto text = ConvertObjectToString(field.Get(*record));
            // A member without text is left out, and the import then keeps its initial value.
            if (!text) continue;
            auto& entry = object[field.Name()];
            switch (field.Type()) {
                // Longs are written as integers, not narrowed to single-precision floats, so
                // that every exported value imports back unchanged.
                case DBFieldType::Int:
                case DBFieldType::SafeInt:
                case DBFieldType::Long:
                case DBFieldType::SafeLong:
                    entry = StoredText::ToLong(*text);
                    break;
                case DBFieldType::Float:
                case DBFieldType::SafeFloat:
                case DBFieldType::Double:
                case DBFieldType::DateTime:
                    entry = StoredText::ToDouble(*text);
                    break;
                case DBFieldType::Bool:
                    entry = StoredText::ToBool(*text);
                    break;
                case DBFieldType::Text:
                    entry = *text;
                    break;
            }
        }
        table.push_back(std::move(object));
    }
    return table;
}

void WriteableDBTable2::ImportFromJSON(const Json& tableNode) {
    // The old records go before the node is looked at, so a null leaves the table empty. It also
    // clears the tracking, which makes each Save below write all fields that have text, with their
    // hashes.
    DeleteAll();
    if (tableNode.is_null()) return;
    if (!tableNode.is_array())
        throw DBInvalidCastException("DB: the JSON of " + _tableName + " is not an array");
    for (const auto& element : tableNode) {
        if (!element.is_object())
            throw DBInvalidCastException("DB: an element of the JSON of " + _tableName +
                                         " is not an object");
        auto idEntry = element.find("id");
        // An element without an id is skipped, while one that is not an object stops the import.
        if (idEntry == element.end()) continue;
        auto made = MakeRecord();
        auto& record = *Cast<WriteableDBRecord>(made.get());
        // Going through text lets the id be a number or a string: 7 and "7" give the same record.
        record.id = StoredText::ToInt(JsonText(*idEntry));
        _maxId = std::max(_maxId, record.id);
        // The loop follows the table's fields, so names in the JSON that the table does not know
        // are ignored.
        for (const auto& field : _fields) {
            if (field.Name() == "id") continue;
            auto entry = element.find(field.Name());
            // A JSON null means no value: the member keeps its initial one.
            if (entry == element.end() || entry->is_null()) continue;
            SetFieldValue(record, field.Name(), JsonText(*entry), field);
        }
        // A second element with an id already imported is dropped, as the id index keeps one.
        if (auto* added = AddRecord(std::move(made))) Cast<WriteableDBRecord>(added)->Save();
    }
}

}  // namespace unbroken
