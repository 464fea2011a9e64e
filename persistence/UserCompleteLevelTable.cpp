// Level completion and the completed-level count.
#include "persistence/UserCompleteLevelTable.h"

#include "config/GameSettings.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"

namespace unbroken {

engine::Event<int> UserCompleteLevelTable::onLevelCompleteCountChanged;

UserCompleteLevelTable::UserCompleteLevelTable(std::shared_ptr<SQLiteDB2> database)
    : WriteableDBTable2(std::move(database), "UserCompleteLevel",
                        DBRowType::Of<UserCompleteLevelRecord>(), true) {}

bool UserCompleteLevelTable::SetCompleteLevel(int levelNumber, float time, const std::string& error,
                                              const UserChanges& userChanges) {
    auto* record = GetObjectById<UserCompleteLevelRecord>(levelNumber);
    const bool isNew = !record;
    if (isNew) record = &MakeNewObject<UserCompleteLevelRecord>(levelNumber);

    UserRecord* user = UserDBManager::user ? &UserDBManager::user->Current() : nullptr;
    // Only a level at or past the player's progress counts; a replay of an earlier level, or a
    // level outside the configured order (position -1), leaves the count alone.
    const int position = GameSettings::Instance().GetIndexByLevelNumber(levelNumber);
    const bool counts = user && position >= 0 && !(position < user->levelCompleteCount);
    if (counts) user->levelCompleteCount = user->levelCompleteCount + SafeInt(1);
    if (user && userChanges) userChanges(*user);

    record->error = error;
    record->time = time;
    const bool saved =
        user ? UserDBManager::SaveRecords({user, record}) : UserDBManager::SaveRecord(*record);
    // A completion the file never took is not kept in memory either, so the level list shows
    // what the next start will show.
    if (!saved) {
        if (isNew) RemoveRecord(levelNumber);
        return false;
    }
    if (counts) onLevelCompleteCountChanged.Invoke(user->levelCompleteCount.GetValue());
    return true;
}

float UserCompleteLevelTable::GetLevelCompleteTime(int levelNumber) const {
    const auto* record = GetObjectById<UserCompleteLevelRecord>(levelNumber);
    return record ? record->time : 0.0f;
}

}  // namespace unbroken
