// The profile record, first-start set-up and key changes.
#include "persistence/UserTable.h"

#include "common/Platform.h"
#include "config/GameSettings.h"
#include "engine/Log.h"
#include "persistence/UserDBManager.h"

namespace unbroken {

// Serves the one profile record and keeps a pointer to it after the first lookup. Each load ends
// in OnLoadDataFromDiskComplete, which either writes the first-start values or brings the counters
// of an existing profile into range. Key changes alter the record, save it and only then raise the
// event, so listeners see a count that the file holds.
UserTable::UserTable(std::shared_ptr<SQLiteDB2> database)
    : WriteableDBTable2(std::move(database), "User", DBRowType::Of<UserRecord>(), true) {}

UserRecord& UserTable::Current() {
    if (_currentUser) return *_currentUser;
    _currentUser = GetObjectById<UserRecord>(1);
    if (!_currentUser) {
        auto& user = MakeNewObject<UserRecord>();
        user.tableCreateTime = DateTimeExtensions::Now();
        user.isLocalBan = false;
        user.Save();
        _currentUser = &user;
    }
    return *_currentUser;
}

namespace {

// Sets a counter outside [low, high] to `corrected`; true when it did.
bool Correct(SafeInt& field, const char* name, int low, int high, int corrected) {
    const int value = field.GetValue();
    if (value >= low && value <= high) return false;
    engine::Log::Error(std::string("User record: ") + name + " " + std::to_string(value) +
                       " is out of range [" + std::to_string(low) + ", " + std::to_string(high) +
                       "], now " + std::to_string(corrected));
    field = SafeInt(corrected);
    return true;
}

}  // namespace

bool UserTable::KeepInRange(UserRecord& user, int levelCount, int rewardDays) {
    bool changed = false;
    if (levelCount > 0) {
        // Read before Correct changes the field. With 50 levels, -3 becomes 0 and 70 becomes 50.
        const bool below = user.levelCompleteCount < 0;
        // The |= evaluates its right side even when changed is already true, so one correction
        // does not skip the next.
        changed |= Correct(user.levelCompleteCount, "levelCompleteCount", 0, levelCount,
                           below ? 0 : levelCount);
        const bool before = user.lastLoadedLevel < 1;
        changed |= Correct(user.lastLoadedLevel, "lastLoadedLevel", 1, levelCount,
                           before ? 1 : levelCount);
    }
    // With 7 reward days the valid indexes are 0 to 6; a 7 goes back to 0.
    if (rewardDays > 0)
        changed |= Correct(user.dailyRewardIndex, "dailyRewardIndex", 0, rewardDays - 1, 0);
    return changed;
}

void UserTable::OnLoadDataFromDiskComplete(bool) {
    auto& user = Current();
    if (user.firstInitDone) {
        // Saved with the load, so a save that fails later rolls back to values in range.
        const GameSettings& settings = GameSettings::Instance();
        if (KeepInRange(user, static_cast<int>(settings.levelOrders.size()),
                        static_cast<int>(settings.dailyRewards.size())))
            user.Save();
        return;
    }
    const auto& platform = Platform::Current();
    // The flag is saved in the same transaction as the values below, so a failed save leaves the
    // first start to be done again on the next load.
    user.firstInitDone = true;
    user.firstInitVersion = platform.appVersion;
    user.isSound = true;
    user.isVibration = true;
    user.isMusic = true;
    user.language = platform.systemLanguage;
    user.keyCount = SafeInt(GameSettings::Instance().keyCountOnStart);
    user.lastLoadedLevel = SafeInt(1);
    user.Save();
}

bool UserTable::AddKey(int count) {
    if (count <= 0) return false;
    auto& user = Current();
    // No undo is needed here: a failed save puts the members back to their last saved texts.
    user.keyCount = user.keyCount + SafeInt(count);
    if (!UserDBManager::SaveRecord(user)) return false;
    onChangeKeyCount.Invoke();
    return true;
}

bool UserTable::RemoveKey(int count) {
    auto& user = Current();
    // The count is tested first, as subtracting a negative one would add keys.
    if (count <= 0 || user.keyCount < count) return false;
    user.keyCount = user.keyCount - SafeInt(count);
    // Keys that could not be taken from the file are not spent: the purchase is refused.
    if (!UserDBManager::SaveRecord(user)) return false;
    onChangeKeyCount.Invoke();
    return true;
}

void UserTable::DeleteAll() {
    // This removes the record the cached pointer refers to, so the pointer must be cleared; the
    // next Current() makes a new record.
    WriteableDBTable2::DeleteAll();
    _currentUser = nullptr;
}

}  // namespace unbroken
