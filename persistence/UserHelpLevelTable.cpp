// Hint counts per level.
#include "persistence/UserHelpLevelTable.h"

namespace unbroken {

UserHelpLevelTable::UserHelpLevelTable(std::shared_ptr<SQLiteDB2> database)
    : WriteableDBTable2(std::move(database), "UserHelpLevel", DBRowType::Of<UserHelpLevelRecord>(),
                        true) {}

void UserHelpLevelTable::AddHelp(int levelNumber) {
    auto* record = GetObjectById<UserHelpLevelRecord>(levelNumber);
    if (!record) record = &MakeNewObject<UserHelpLevelRecord>(levelNumber);
    record->count = record->count + SafeInt(1);
    record->Save();
}

int UserHelpLevelTable::GetHelp(int levelNumber) const {
    const auto* record = GetObjectById<UserHelpLevelRecord>(levelNumber);
    return record ? record->count.GetValue() : 0;
}

}  // namespace unbroken
