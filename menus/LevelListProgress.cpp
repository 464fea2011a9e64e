// Settings and profile lookups of the level list.
#include "menus/LevelListProgress.h"

#include "config/GameSettings.h"
#include "persistence/UserCompleteLevelRecord.h"
#include "persistence/UserCompleteLevelTable.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserRecord.h"
#include "persistence/UserTable.h"

namespace unbroken {

// Answers each question straight from the settings and the profile tables and caches nothing, so a
// caller sees the state of the moment. Completion records are keyed by level number rather than by
// position, which is why a position is first translated through the play order. A table that is
// not loaded reads as zero or nullopt.
int LevelListProgress::LevelCount() {
    return static_cast<int>(GameSettings::Instance().levelOrders.size());
}

int LevelListProgress::PassedCount() {
    return UserDBManager::user ? UserDBManager::user->Current().levelCompleteCount.GetValue() : 0;
}

int LevelListProgress::LastLoadedLevel() {
    return UserDBManager::user ? UserDBManager::user->Current().lastLoadedLevel.GetValue() : 0;
}

std::optional<int> LevelListProgress::LevelNumberAt(int position) {
    const std::vector<int>& order = GameSettings::Instance().levelOrders;
    if (position < 1 || position > static_cast<int>(order.size())) return std::nullopt;
    // With an order of {12, 5}, position 2 reads index 1 and gives level 5.
    return order[position - 1];
}

std::optional<LevelListProgress::Completion> LevelListProgress::CompletionAt(int position) {
    const auto number = LevelNumberAt(position);
    if (!number || !UserDBManager::userCompleteLevel) return std::nullopt;
    const auto* record =
        UserDBManager::userCompleteLevel->GetObjectById<UserCompleteLevelRecord>(*number);
    if (!record) return std::nullopt;
    return Completion{record->time, record->error.value_or("")};
}

}  // namespace unbroken
