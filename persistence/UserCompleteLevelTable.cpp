// Level completion and the completed-level count.
#include "persistence/UserCompleteLevelTable.h"

#include "config/GameSettings.h"
#include "monetisation/AnalyticsService.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"

namespace unbroken {

UserCompleteLevelTable::UserCompleteLevelTable(std::shared_ptr<SQLiteDB2> database)
    : WriteableDBTable2(std::move(database), "UserCompleteLevel",
                        DBRowType::Of<UserCompleteLevelRecord>(), true) {}

void UserCompleteLevelTable::SetCompleteLevel(int levelNumber, float time,
                                              const std::string& error) {
    auto* record = GetObjectById<UserCompleteLevelRecord>(levelNumber);
    if (!record) record = &MakeNewObject<UserCompleteLevelRecord>(levelNumber);

    // Only a level at or past the player's progress counts; a replay of an earlier level, or a
    // level outside the configured order (position -1), leaves the count alone.
    const int position = GameSettings::Instance().GetIndexByLevelNumber(levelNumber);
    if (UserDBManager::user && position >= 0) {
        auto& user = UserDBManager::user->Current();
        if (!(position < user.levelCompleteCount)) {
            user.levelCompleteCount = user.levelCompleteCount + SafeInt(1);
            user.Save();
            AnalyticsService::LevelCompleteCount(user.levelCompleteCount.GetValue());
        }
    }

    record->error = error;
    record->time = time;
    record->Save();
}

float UserCompleteLevelTable::GetLevelCompleteTime(int levelNumber) const {
    const auto* record = GetObjectById<UserCompleteLevelRecord>(levelNumber);
    return record ? record->time : 0.0f;
}

}  // namespace unbroken
