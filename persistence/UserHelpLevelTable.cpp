// Hint counts per level.
#include "persistence/UserHelpLevelTable.h"

#include "persistence/UserDBManager.h"

namespace unbroken {

// Counts hints in one record per level, with the level number as its id. Each added hint is saved
// at once.
UserHelpLevelTable::UserHelpLevelTable(std::shared_ptr<SQLiteDB2> database)
    : WriteableDBTable2(std::move(database), "UserHelpLevel", DBRowType::Of<UserHelpLevelRecord>(),
                        true) {}

void UserHelpLevelTable::AddHelp(int levelNumber) {
    auto* record = GetObjectById<UserHelpLevelRecord>(levelNumber);
    const bool isNew = !record;
    if (isNew) record = &MakeNewObject<UserHelpLevelRecord>(levelNumber);
    record->count = record->count + SafeInt(1);
    // SaveObject has put a known record back to its old count by now; a new one is removed here,
    // so GetHelp gives 0 again.
    if (!UserDBManager::SaveRecord(*record) && isNew) RemoveRecord(levelNumber);
}

int UserHelpLevelTable::GetHelp(int levelNumber) const {
    const auto* record = GetObjectById<UserHelpLevelRecord>(levelNumber);
    return record ? record->count.GetValue() : 0;
}

}  // namespace unbroken
