// A read-only look into "user.db".
#include "support/StoredProfile.h"

#include <sqlite3.h>

namespace unbroken::testing {

// Answers single questions about a profile file through a short-lived read-only connection, so
// looking does not create or change the database. Each function opens, prepares, binds, takes one
// step and closes again. A failure to open or prepare gives the same answer as a missing row, so a
// caller cannot tell them apart.
std::optional<std::string> StoredUserField(const std::filesystem::path& db,
                                           const std::string& field) {
    sqlite3* handle = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(db.string().c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT value FROM User WHERE id = 1 AND field = ?", -1,
                               &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, field.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(handle);
    return value;
}

// The level number is the record id in this table, and one record spans several field rows, so a
// single row is proof enough.
bool StoredCompletion(const std::filesystem::path& db, int levelNumber) {
    sqlite3* handle = nullptr;
    bool found = false;
    if (sqlite3_open_v2(db.string().c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT 1 FROM UserCompleteLevel WHERE id = ? LIMIT 1", -1,
                               &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_int(stmt, 1, levelNumber);
            found = sqlite3_step(stmt) == SQLITE_ROW;
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(handle);
    return found;
}

}  // namespace unbroken::testing
