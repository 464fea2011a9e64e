// The profile record, first-start set-up and key changes.
#include "persistence/UserTable.h"

#include "common/Platform.h"
#include "config/GameSettings.h"
#include "persistence/UserDBManager.h"

namespace unbroken {

// Finds or makes the single profile record, keeps a pointer to it and fills in its first-start
// values after the load. Key changes go through Current(), are saved at once and are announced
// only when the save succeeded.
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

void UserTable::OnLoadDataFromDiskComplete(bool) {
    auto& user = Current();
    // Without this return each start would reset the language, the sound settings and the keys.
    if (user.firstInitDone) return;
    const auto& platform = Platform::Current();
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
    user.keyCount = user.keyCount + SafeInt(count);
    // No undo is needed here on failure: SaveObject has already put the old count back into the
    // record.
    if (!UserDBManager::SaveRecord(user)) return false;
    onChangeKeyCount.Invoke();
    return true;
}

bool UserTable::RemoveKey(int count) {
    auto& user = Current();
    if (count <= 0 || user.keyCount < count) return false;
    user.keyCount = user.keyCount - SafeInt(count);
    // Keys that could not be taken from the file are not spent: the purchase is refused.
    if (!UserDBManager::SaveRecord(user)) return false;
    onChangeKeyCount.Invoke();
    return true;
}

void UserTable::DeleteAll() {
    WriteableDBTable2::DeleteAll();
    // The record it pointed to is gone. The next Current() looks up id 1 again and so finds an
    // imported record.
    _currentUser = nullptr;
}

}  // namespace unbroken
