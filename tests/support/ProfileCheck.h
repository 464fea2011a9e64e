// Checks a profile file as a crash or a failing disk may have left it: SQLite's own integrity
// check, every integrity hash row against the device id stored in the file, every protected
// field with its hash row, the ban flags left clear, and a comparison of the file with what the
// running game holds in memory.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace unbroken::testing {

// Every table's rows: table name → record id → field → value text.
using ProfileRows = std::map<std::string, std::map<int, std::map<std::string, std::string>>>;

struct ProfileHealth {
    std::string integrity;             // "ok", or what PRAGMA integrity_check found
    std::vector<std::string> badRows;  // hash rows that do not verify or are missing
    bool banned = false;               // the user record's ban flag (flag1 or flag2) is set
    int completedCount = -1;           // the user record's levelCompleteCount; -1 when missing
    ProfileRows rows;

    bool ok() const { return integrity == "ok" && badRows.empty() && !banned; }
    std::string Describe() const;
};

// Reads a copy of the file and checks it. The copy takes the rollback journal, which SQLite then
// plays back over an interrupted write, or the write-ahead journal, whose commits it then reads,
// as the game's next start would. A missing file is healthy and empty.
ProfileHealth CheckProfileFile(const std::string& dbPath);

// Where the loaded profile of this process (UserDBManager's tables) differs from the rows: a
// stored member whose text is not the file's, a record in one and not the other.
std::vector<std::string> MemoryMismatches(const ProfileRows& file);

}  // namespace unbroken::testing
