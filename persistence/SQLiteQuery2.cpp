// Statement life, binds and typed column access on SQLite's C interface.
#include "persistence/SQLiteQuery2.h"

#include <sqlite3.h>

#include "persistence/DBException.h"
#include "persistence/SQLiteDB2.h"

namespace unbroken {

// Registration comes last: when preparing fails, the constructor throws with nothing registered
// and no statement to free, as the destructor won't run.
SQLiteQuery2::SQLiteQuery2(SQLiteDB2& sqliteDb, const std::string& query)
    : sqlDb(&sqliteDb), db(sqliteDb.Connection()), text(query) {
    vm = sqliteDb.TakeStatement(text);
    if (!vm) {
        throw DBException(std::string("Error with prepare query! error:") + sqlite3_errmsg(db));
    }
    sqlDb->RegisterQuery(this);
}

// A statement still held here was not released. It is finalized instead of kept, and the result is
// ignored so that no exception leaves the destructor.
SQLiteQuery2::~SQLiteQuery2() {
    if (!vm) return;
    sqlDb->UnregisterQuery(this);
    sqlite3_finalize(vm);
}

// Returns true while there is a row to read, false at the end. The getters read the current row,
// so they need a preceding true. Any other result, a busy database included, throws.
bool SQLiteQuery2::Step() {
    int result = sqlite3_step(vm);
    if (result == SQLITE_DONE) return false;
    if (result != SQLITE_ROW)
        throw DBException(std::string("SQLite step fail! error: ") + sqlite3_errmsg(db));
    const int count = sqlite3_column_count(vm);
    // A statement's column names stay the same from row to row; only the types change. Reading
    // them once keeps a scan of many rows from copying every name again on each.
    if (columnNames.size() != static_cast<size_t>(count)) {
        // Reached on the first row: with three columns the list grows from 0 to 3 names, and later
        // rows find the sizes equal and skip this.
        columnNames.assign(count, {});
        for (int i = 0; i < count; ++i) {
            const char* name = sqlite3_column_name(vm, i);
            if (!name)
                throw DBException(
                    std::string("SQLite fail to read column's names and types! error: ") +
                    sqlite3_errmsg(db));
            columnNames[i] = name;
        }
    }
    columnTypes.assign(count, TypeNull);
    // SQLite types belong to values, not columns, so a column may hold an integer in one row and
    // NULL in the next.
    for (int i = 0; i < count; ++i) columnTypes[i] = sqlite3_column_type(vm, i);
    return true;
}

// SQLite counts per connection, for the latest completed insert, update or delete. Read it right
// after such a statement; others, such as BEGIN, leave the earlier count in place.
int SQLiteQuery2::ChangeCount() const {
    return sqlite3_changes(db);
}

// Makes the statement ready to run again, with automatic binding back at position 1. Bound values
// stay until they are replaced.
void SQLiteQuery2::Reset() {
    if (sqlite3_reset(vm) != SQLITE_OK) throw DBException("Error with sqlite3_reset!");
    bindIndex = 1;
}

// Calling it again does nothing. The query is unregistered first, so even a throwing release
// leaves no pointer to it in the connection.
void SQLiteQuery2::Release() {
    if (!vm) return;
    sqlDb->UnregisterQuery(this);
    // A statement whose reset fails is finalized whatever the reset says: given up on, it must
    // not stay allocated, nor be handed out again.
    const int reset = sqlite3_reset(vm);
    sqlite3_stmt* released = vm;
    // Cleared before the statement is handed on, so the destructor can't finalize one the
    // connection now keeps.
    vm = nullptr;
    // sqlite3_reset repeats the error of a failed last step, so a statement that ended in an error
    // takes the other path.
    if (reset == SQLITE_OK) {
        sqlDb->KeepStatement(text, released);
        return;
    }
    sqlite3_finalize(released);
    throw DBException("Error with sqlite3_reset!");
}

// Positions start at 1, and -1 asks for the next automatic one. An explicit position does not move
// the counter: Bind, BindAt with 5, then Bind again fill 1, 5 and 2.
int SQLiteQuery2::NextBindPosition(int bindAt) {
    return bindAt == -1 ? bindIndex++ : bindAt;
}

// Also catches a position the statement does not have, and a bind on a statement that was stepped
// but not reset.
void SQLiteQuery2::CheckBind(int result, const char* message) const {
    if (result != SQLITE_OK) throw DBException(std::string(message) + sqlite3_errmsg(db));
}

// SQLITE_TRANSIENT makes SQLite copy the text during the call, so the caller's string may change
// or go away before Step.
void SQLiteQuery2::BindAt(const std::string& str, int bindAt) {
    CheckBind(sqlite3_bind_text(vm, NextBindPosition(bindAt), str.c_str(), -1, SQLITE_TRANSIENT),
              "SQLite fail to bind string with error: ");
}

void SQLiteQuery2::BindAt(int integer, int bindAt) {
    CheckBind(sqlite3_bind_int(vm, NextBindPosition(bindAt), integer),
              "SQLite fail to bind integer with error: ");
}

void SQLiteQuery2::BindAt(int64_t integer, int bindAt) {
    CheckBind(sqlite3_bind_int64(vm, NextBindPosition(bindAt), integer),
              "SQLite fail to bind integer64 with error: ");
}

void SQLiteQuery2::BindAt(double real, int bindAt) {
    CheckBind(sqlite3_bind_double(vm, NextBindPosition(bindAt), real),
              "SQLite fail to bind double with error: ");
}

void SQLiteQuery2::BindAt(const std::vector<uint8_t>& blob, int bindAt) {
    // An empty array must still bind a blob, and SQLite binds NULL for a null pointer.
    static const uint8_t kNoBytes = 0;
    CheckBind(
        sqlite3_bind_blob(vm, NextBindPosition(bindAt), blob.empty() ? &kNoBytes : blob.data(),
                          static_cast<int>(blob.size()), SQLITE_TRANSIENT),
        "SQLite fail to bind blob with error: ");
}

void SQLiteQuery2::BindNullAt(int bindAt) {
    CheckBind(sqlite3_bind_null(vm, NextBindPosition(bindAt)), "SQLite fail to bind null error: ");
}

// Matches the exact spelling, case included, and takes the first of duplicate names. Before the
// first row the list is empty, so every name throws.
int SQLiteQuery2::GetFieldIndex(const std::string& field) const {
    for (size_t i = 0; i < columnNames.size(); ++i)
        if (columnNames[i] == field) return static_cast<int>(i);
    throw DBException("SQLite unknown field name: " + field);
}

int SQLiteQuery2::GetFieldType(const std::string& field) const {
    return columnTypes[GetFieldIndex(field)];
}

// Ask this before using a typed getter on a column that may be null, since those getters throw for
// NULL.
bool SQLiteQuery2::IsNULL(const std::string& field) const {
    return GetFieldType(field) == TypeNull;
}

// Shared check of the typed getters, which keeps SQLite from converting silently. A value stored
// as the integer 5 has type 1, so GetDouble, which expects type 2, throws.
int SQLiteQuery2::ColumnOfType(const std::string& field, int type, const char* message) const {
    int index = GetFieldIndex(field);
    if (columnTypes[index] != type) throw DBException(message + field);
    return index;
}

std::string SQLiteQuery2::GetString(const std::string& field) const {
    int i = ColumnOfType(field, TypeText, "SQLite wrong field type (expecting string) : ");
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(vm, i));
    // The byte count is asked for after the text, when it is the length of that UTF-8 text. Using
    // it keeps zero characters inside the value.
    return std::string(text, sqlite3_column_bytes(vm, i));
}

// Returns the low 32 bits of the stored integer: 4294967297 would give 1. Larger values need
// GetLong.
int SQLiteQuery2::GetInt(const std::string& field) const {
    return sqlite3_column_int(
        vm, ColumnOfType(field, TypeInteger, "SQLite wrong field type (expecting int) : "));
}

int64_t SQLiteQuery2::GetLong(const std::string& field) const {
    return sqlite3_column_int64(
        vm, ColumnOfType(field, TypeInteger, "SQLite wrong field type (expecting long) : "));
}

float SQLiteQuery2::GetFloat(const std::string& field) const {
    return static_cast<float>(sqlite3_column_double(
        vm, ColumnOfType(field, TypeFloat, "SQLite wrong field type (expecting float) : ")));
}

double SQLiteQuery2::GetDouble(const std::string& field) const {
    return sqlite3_column_double(
        vm, ColumnOfType(field, TypeFloat, "SQLite wrong field type (expecting double) : "));
}

std::vector<uint8_t> SQLiteQuery2::GetBlob(const std::string& field) const {
    int i = ColumnOfType(field, TypeBlob, "SQLite wrong field type (expecting byte[]) : ");
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(vm, i));
    // The bytes are copied because SQLite's pointer lasts only until the statement moves on or is
    // reset. An empty blob gives a null pointer and length 0, hence an empty vector.
    return std::vector<uint8_t>(bytes, bytes + sqlite3_column_bytes(vm, i));
}

}  // namespace unbroken
