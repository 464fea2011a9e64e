// Member collection, stored-text conversion, the record list and the column-per-member loader.
#include "persistence/DBTable.h"

#include <algorithm>

#include "persistence/SQLiteQuery2.h"
#include "persistence/StoredText.h"

namespace unbroken {

DateTime DBTable::MaxFutureDateTime() {
    return DateTimeExtensions::Make(3000, 12, 31);
}

DBTable::DBTable(std::shared_ptr<SQLiteDB2> database, std::string tableName, DBRowType rowType,
                 bool loadFromDisk, bool useTableHash)
    : _database(std::move(database)),
      _tableName(std::move(tableName)),
      _rowType(std::move(rowType)),
      _useTableHash(useTableHash),
      _loadFromDisk(loadFromDisk) {
    // Collecting in the constructor is possible because it calls no overrides. The fields are
    // therefore complete before Load makes the first record.
    CollectDbFieldInfos();
}

void DBTable::Load() {
    // The base LoadTestData does nothing, so a table told not to load from disk starts empty
    // unless its class overrides that method.
    if (_loadFromDisk)
        LoadDataFromDisk();
    else
        LoadTestData();
}

void DBTable::CollectDbFieldInfos() {
    for (const auto& field : _rowType.Fields()) {
        const auto& attribute = field.dbFieldAttribute;
        // The stored name is the key of the field index and of the protected and report
        // collections, so it must be unique within a table. The exception leaves the constructor,
        // and no table results.
        if (_fieldIndex.count(attribute.name))
            throw DBException("DB: two members of " + _tableName + " are stored as '" +
                              attribute.name + "'");
        // The rollback text is kept in stored form. The marker "MaxDateTime" is replaced here by
        // the seconds text of the year 3000 date, so later users of the map need not know the
        // marker.
        if (attribute.cheatProtected)
            _protectedHashFields[attribute.name] =
                attribute.rollbackValue == DBFieldAttribute::MaxDateTime
                    ? *ConvertObjectToString(MaxFutureDateTime())
                    : attribute.rollbackValue;
        if (attribute.serverReport) _serverReportFields.insert(attribute.name);
        _fieldNames.push_back(attribute.name);
        // The size before the push is the position the field is about to take: the first field
        // gets 0, the second 1. Swapping this line with the next would make each index one too
        // high.
        _fieldIndex[attribute.name] = _fields.size();
        _fields.push_back(field);
    }
}

const DBFieldInfo* DBTable::FindField(const std::string& name) const {
    auto it = _fieldIndex.find(name);
    // The pointer refers into _fields, so it holds only while that vector is not changed. An
    // unknown name gives null.
    return it == _fieldIndex.end() ? nullptr : &_fields[it->second];
}

DBText DBTable::ConvertObjectToString(const DBFieldValue& value) {
    // std::visit picks the overload by the alternative held. Safe numbers are unwrapped first and
    // share the text form of their plain type, and a date becomes its count of seconds since year
    // 1, so 0001-01-02 is stored as 86400 seconds.
    struct {
        DBText operator()(int v) const { return StoredText::FromInt(v); }
        DBText operator()(int64_t v) const { return StoredText::FromInt(v); }
        DBText operator()(float v) const { return StoredText::FromFloat(v); }
        DBText operator()(double v) const { return StoredText::FromDouble(v); }
        DBText operator()(bool v) const { return StoredText::FromBool(v); }
        DBText operator()(const DBText& v) const { return v; }
        DBText operator()(DateTime v) const {
            return StoredText::FromDouble(ConvertToUnixTimestamp(v));
        }
        DBText operator()(const SafeInt& v) const { return StoredText::FromInt(v.GetValue()); }
        DBText operator()(const SafeLong& v) const { return StoredText::FromInt(v.GetValue()); }
        DBText operator()(const SafeFloat& v) const { return StoredText::FromFloat(v.GetValue()); }
    } visitor;
    return std::visit(visitor, value);
}

DBFieldValue DBTable::ConvertStringToObject(DBFieldType type, const std::string& text) {
    // Each case must return exactly the alternative that belongs to the type. DBFieldInfo::Set
    // reads it with std::get, which throws on any other, even on an int meant for a SafeInt
    // member.
    switch (type) {
        case DBFieldType::Int:
            return StoredText::ToInt(text);
        case DBFieldType::Long:
            return StoredText::ToLong(text);
        case DBFieldType::Float:
            return StoredText::ToFloat(text);
        case DBFieldType::Double:
            return StoredText::ToDouble(text);
        case DBFieldType::Bool:
            return StoredText::ToBool(text);
        case DBFieldType::Text:
            return DBText(text);
        case DBFieldType::DateTime:
            return ConvertFromUnixTimestamp(StoredText::ToDouble(text));
        case DBFieldType::SafeInt:
            return SafeInt(StoredText::ToInt(text));
        case DBFieldType::SafeLong:
            return SafeLong(StoredText::ToLong(text));
        case DBFieldType::SafeFloat:
            return SafeFloat(StoredText::ToFloat(text));
    }
    // Every enumerator returns above, so this is reached only by a value outside the enumeration.
    throw DBFormatException("DB: unknown member type");
}

double DBTable::ConvertToUnixTimestamp(DateTime dateTime) {
    return DateTimeExtensions::TotalSeconds(dateTime);
}

DateTime DBTable::ConvertFromUnixTimestamp(double timestamp) {
    return DateTimeExtensions::FromTotalSeconds(timestamp);
}

std::unique_ptr<DBRecord> DBTable::MakeRecord() {
    return _rowType.Make(*this);
}

DBRecord* DBTable::AddRecord(std::unique_ptr<DBRecord> record) {
    // The first record with an id wins. A refused record is destroyed along with the parameter, so
    // the caller must not keep a pointer to it.
    if (_recordById.count(record->id)) return nullptr;
    // The raw pointer is taken before the move empties the unique_ptr. Records live on the heap,
    // so pointers in the id index stay valid when the list grows.
    auto* added = record.get();
    _recordById[added->id] = added;
    _records.push_back(std::move(record));
    return added;
}

bool DBTable::IsSkipThisRecord(const DBRecord&) {
    return false;
}
void DBTable::OnLoadDataFromDiskComplete(bool) {}
void DBTable::LoadTestData() {}

int DBTable::IndexOf(int id) const {
    // Positions come from a scan of the list and are not stored, because removing a record shifts
    // those behind it.
    for (size_t i = 0; i < _records.size(); ++i)
        if (_records[i]->id == id) return static_cast<int>(i);
    return -1;
}

void DBTable::RemoveRecord(int id) {
    // The index does not own its records, so its entry goes first and never points to a destroyed
    // one.
    _recordById.erase(id);
    std::erase_if(_records, [id](const auto& record) { return record->id == id; });
}

void DBTable::RemoveAllRecords() {
    _recordById.clear();
    _records.clear();
}

std::string DBTable::GetFieldsForSelect() const {
    std::string names;
    for (const auto& field : _fields) {
        // The comma goes before every name but the first, so members "a" and "id" give "a,id".
        if (!names.empty()) names += ',';
        names += field.Name();
    }
    return names;
}

void DBTable::LoadDataFromDisk() {
    auto query =
        _database->PrepareQuery("SELECT " + GetFieldsForSelect() + " FROM '" + _tableName + "';");
    while (query->Step()) {
        // A new record for each row means that a NULL column leaves the member's initial value,
        // not the value of the row before.
        auto record = MakeRecord();
        for (const auto& field : _fields) {
            const auto& name = field.Name();
            if (query->IsNULL(name)) continue;
            // Used only for Int and SafeInt members: a stored 5 with an offset of 100 is loaded as
            // 105.
            int offset = field.dbFieldAttribute.intValueOffset;
            switch (field.Type()) {
                case DBFieldType::Text:
                    field.Set(*record, DBText(query->GetString(name)));
                    break;
                case DBFieldType::Int:
                    field.Set(*record, query->GetInt(name) + offset);
                    break;
                case DBFieldType::SafeInt:
                    field.Set(*record, SafeInt(query->GetInt(name) + offset));
                    break;
                case DBFieldType::SafeFloat:
                    field.Set(*record, SafeFloat(query->GetFloat(name)));
                    break;
                case DBFieldType::SafeLong:
                    field.Set(*record, SafeLong(query->GetLong(name)));
                    break;
                case DBFieldType::Float:
                    field.Set(*record, query->GetFloat(name));
                    break;
                case DBFieldType::Bool:
                    // Only 1 counts as true; 0, 2 or any other number gives false.
                    field.Set(*record, query->GetInt(name) == 1);
                    break;
                case DBFieldType::DateTime:
                    field.Set(*record, ConvertFromUnixTimestamp(query->GetDouble(name)));
                    break;
                // This loader has never read long or double columns; such members keep their
                // initial value.
                case DBFieldType::Long:
                case DBFieldType::Double:
                    break;
            }
        }
        // The skip test needs the filled record, so it comes after the member loop. A skipped
        // record is destroyed at the end of the pass, and of two rows with the same id AddRecord
        // keeps the first.
        if (!IsSkipThisRecord(*record)) AddRecord(std::move(record));
    }
    query->Release();
    // Called once, after the last row and after the query is released, so an override sees the
    // complete list.
    OnLoadDataFromDiskComplete(false);
}

std::string DBTable::GetSQLExportQuery() const {
    std::string sql = "INSERT INTO " + _tableName + " (" + GetFieldsForSelect() + ") VALUES";
    bool firstRecord = true;
    for (const auto& record : _records) {
        // All records go into one INSERT statement, so two of them are written as "(...), (...)".
        sql += firstRecord ? " (" : ", (";
        firstRecord = false;
        bool firstValue = true;
        for (const auto& field : _fields) {
            if (!firstValue) sql += ',';
            firstValue = false;
            auto text = ConvertObjectToString(field.Get(*record));
            // Dates are quoted although their text is a number; the other non-text types are
            // written bare.
            bool quoted =
                field.Type() == DBFieldType::Text || field.Type() == DBFieldType::DateTime;
            if (!text)
                sql += "NULL";
            else if (quoted)
                sql += SQLiteDB2::FormatQuery("'{0}'", {*text});
            else
                sql += *text;
        }
        sql += ')';
    }
    return sql + ";";
}

}  // namespace unbroken
