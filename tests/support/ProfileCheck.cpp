// Profile file checks for the crash and fault tests.
#include "support/ProfileCheck.h"

#include <sqlite3.h>

#include <filesystem>

#include "persistence/Sha1Hasher.h"
#include "persistence/UserCompleteLevelRecord.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserDeviceRecord.h"
#include "persistence/UserHelpLevelRecord.h"
#include "persistence/UserRecord.h"
#include "persistence/WriteableDBTable2.h"
#include "support/RunBinary.h"

namespace unbroken::testing {
namespace {

// Takes a scratch copy of a profile file, lets SQLite check it, loads its id, field and value rows
// into nested maps, and judges those rows by recomputing their hashes. CheckProfileFile drives
// this, and the two Check helpers append what they find to the same ProfileHealth. Rows are loaded
// only when the integrity check says "ok", so otherwise the ban flag and the completed count keep
// their defaults. MemoryMismatches is a separate step that compares such rows with the tables of
// the running process.
constexpr const char* Tables[] = {"UserDevice", "User", "UserCompleteLevel", "UserHelpLevel"};

bool HasTable(sqlite3* db, const std::string& name) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1,
                       &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return found;
}

// SQLite returns a null pointer for an SQL NULL, from which a std::string cannot be built, so NULL
// reads as empty text. The string is a copy because SQLite's buffer lasts only until the next step
// or finalize.
std::string Text(sqlite3_stmt* stmt, int column) {
    const auto* text = sqlite3_column_text(stmt, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Recomputes each digest from the plain rows plus the device id, which is read first because every
// hashed text ends with it. A field that matches none of the three branches counts as good here.
void CheckHashes(ProfileHealth& health) {
    Sha1Hasher sha1;
    std::string deviceId;
    if (auto device = health.rows["UserDevice"].find(1); device != health.rows["UserDevice"].end())
        deviceId = device->second["deviceId"];
    for (const auto& [table, records] : health.rows) {
        int recordCount = 0;
        // Adds one for each positive id, so ids 0, 1 and 2 give a count of 2: the bookkeeping
        // record is not a record of its own table.
        for (const auto& [id, fields] : records) recordCount += id > 0;
        for (const auto& [id, fields] : records) {
            for (const auto& [field, value] : fields) {
                bool good = true;
                if (field.rfind(WriteableDBTable2::HASH_PREFIX, 0) == 0) {
                    // Cutting two characters relies on a prefix of that length. The digest covers
                    // value, field name and device id in that order, so a "levelCompleteCount" of
                    // 5 hashes "5levelCompleteCount" and then the device id. A hash row whose
                    // plain field is gone is bad.
                    const std::string name = field.substr(2);
                    auto stored = fields.find(name);
                    good = stored != fields.end() &&
                           value == sha1.HexDigest(stored->second + name + deviceId);
                } else if (id == WriteableDBTable2::META_RECORD_ID &&
                           field == WriteableDBTable2::RECORD_COUNT_FIELD) {
                    // Ties the number of records to the table, so a lost or added record shows:
                    // three records in User hash "3User" and then the device id.
                    good = value == sha1.HexDigest(std::to_string(recordCount) + table + deviceId);
                } else if (field == WriteableDBTable2::PROTECTED_COUNT_FIELD) {
                    // The text starts with a fixed "0" before the record id, so record 12 of User
                    // hashes "012User" and then the device id.
                    good = value == sha1.HexDigest("0" + std::to_string(id) + table + deviceId);
                }
                if (!good) health.badRows.push_back(table + " " + std::to_string(id) + " " + field);
            }
        }
        // A table with records must carry its record-count row.
        if (recordCount > 0 && !records.count(WriteableDBTable2::META_RECORD_ID) &&
            table != "UserDevice")
            health.badRows.push_back(table + " 0 rc (missing)");
    }
}

// Every record's protected fields carry their value and their hash row.
void CheckProtectedRows(ProfileHealth& health) {
    // CheckHashes can judge only the hash rows that are present, so a record that lost one would
    // pass there. This pass starts from the fields the record classes declare and asks for both
    // the value row and its hash row.
    const std::pair<const char*, std::vector<DBFieldInfo>> tables[] = {
        {"UserDevice", UserDeviceRecord::DbFields()},
        {"User", UserRecord::DbFields()},
        {"UserCompleteLevel", UserCompleteLevelRecord::DbFields()},
        {"UserHelpLevel", UserHelpLevelRecord::DbFields()},
    };
    for (const auto& [table, fields] : tables) {
        auto records = health.rows.find(table);
        if (records == health.rows.end()) continue;
        for (const auto& [id, rows] : records->second) {
            // Ids of zero and below are bookkeeping and do not carry the declared fields.
            if (id <= 0) continue;
            for (const auto& field : fields) {
                if (!field.dbFieldAttribute.cheatProtected) continue;
                const std::string& name = field.Name();
                if (!rows.count(name) || !rows.count(WriteableDBTable2::HASH_PREFIX + name))
                    health.badRows.push_back(std::string(table) + " " + std::to_string(id) + " " +
                                             name + " (no hash row)");
            }
        }
    }
}

}  // namespace

std::string ProfileHealth::Describe() const {
    std::string text = "integrity: " + integrity;
    for (const auto& row : badRows) text += "; bad hash row: " + row;
    if (banned) text += "; the ban flag is set";
    return text;
}

// The copy is opened for writing, since playing back a journal changes the database; the file
// under test stays as it was found. The scratch folder is declared before the handle and outlives
// it, as both paths that open the database close it before returning.
ProfileHealth CheckProfileFile(const std::string& dbPath) {
    ProfileHealth health;
    health.integrity = "ok";
    std::error_code ec;
    if (!std::filesystem::exists(dbPath, ec)) return health;
    TempDir scratch;
    const std::string copy = scratch.File("user.db");
    std::filesystem::copy_file(dbPath, copy, ec);
    // SQLite finds a journal by the database's own name plus a suffix, so the copies must be
    // called "user.db-journal" and "user.db-wal" to be picked up.
    for (const char* journal : {"-journal", "-wal"})
        if (std::filesystem::exists(dbPath + journal, ec))
            std::filesystem::copy_file(dbPath + journal, copy + journal, ec);

    sqlite3* db = nullptr;
    if (sqlite3_open(copy.c_str(), &db) != SQLITE_OK) {
        // The message belongs to the handle, so it is read before the close.
        health.integrity = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return health;
    }
    sqlite3_stmt* stmt = nullptr;
    // The starting "ok" served the missing file and must go before rows are appended. A sound
    // database yields the single row "ok"; two complaints are joined as "first; second", which no
    // longer equals "ok".
    health.integrity.clear();
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            health.integrity += (health.integrity.empty() ? "" : "; ") + Text(stmt, 0);
    } else {
        health.integrity = std::string("cannot check: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    if (health.integrity == "ok") {
        for (const char* table : Tables) {
            if (!HasTable(db, table)) continue;
            // A table name cannot be bound as a parameter, so it is joined into the text; it comes
            // from the fixed list above.
            const std::string sql = std::string("SELECT id, field, value FROM ") + table;
            sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                health.rows[table][sqlite3_column_int(stmt, 0)][Text(stmt, 1)] = Text(stmt, 2);
            sqlite3_finalize(stmt);
        }
        CheckHashes(health);
        CheckProtectedRows(health);
        // Indexing adds an empty "User" entry when the table was absent. The search for record 1
        // then fails and the defaults stay: no ban, count -1.
        auto& user = health.rows["User"];
        if (auto record = user.find(1); record != user.end()) {
            health.banned = record->second["flag1"] == "True" || record->second["flag2"] == "True";
            if (auto count = record->second.find("levelCompleteCount");
                count != record->second.end())
                health.completedCount = std::stoi(count->second);
        }
    }
    sqlite3_close(db);
    return health;
}

// Compares in both directions: first each record in memory against the file, noting its id in
// `seen`, then the file's ids against `seen` to find records that memory lacks.
std::vector<std::string> MemoryMismatches(const ProfileRows& file) {
    std::vector<std::string> mismatches;
    for (auto* table : UserDBManager::initedTables) {
        const std::string& name = table->TableName();
        auto stored = file.find(name);
        std::map<int, bool> seen;
        for (const auto& record : table->Records()) {
            seen[record->id] = true;
            const std::string where = name + " record " + std::to_string(record->id);
            const std::map<std::string, std::string>* rows = nullptr;
            if (stored != file.end())
                if (auto it = stored->second.find(record->id); it != stored->second.end())
                    rows = &it->second;
            // Null covers both a missing table and a missing record. One line reports it, and the
            // fields are skipped so that they do not repeat the same finding.
            if (!rows) {
                mismatches.push_back(where + " is not in the file");
                continue;
            }
            for (const auto& field : table->Fields()) {
                auto text = DBTable::ConvertObjectToString(field.Get(*record));
                // A member with no text form has nothing to compare with a row.
                if (!text) continue;
                auto row = rows->find(field.Name());
                if (row == rows->end() || row->second != *text)
                    mismatches.push_back(where + " " + field.Name() + ": memory " + *text +
                                         ", file " +
                                         (row == rows->end() ? "(no row)" : row->second));
            }
        }
        if (stored == file.end()) continue;
        // Positive ids only, so the bookkeeping record is not reported as a stray.
        for (const auto& [id, fields] : stored->second)
            if (id > 0 && !seen.count(id))
                mismatches.push_back(name + " record " + std::to_string(id) +
                                     " is in the file only");
    }
    return mismatches;
}

}  // namespace unbroken::testing
