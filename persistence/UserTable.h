// The user table ("User", hashed): the single profile record, its first-start values and the
// only way keys are added or removed.
#pragma once

#include "engine/Event.h"
#include "persistence/UserRecord.h"
#include "persistence/WriteableDBTable2.h"

namespace unbroken {

class UserTable final : public WriteableDBTable2 {
  public:
    explicit UserTable(std::shared_ptr<SQLiteDB2> database);

    // The record with id 1, made and saved at once when the table has none.
    UserRecord& Current();
    // Both save at once and raise onChangeKeyCount. False, with nothing changed, for a count of 0
    // or less, too few keys to remove, or a save that failed (UserDBManager::SaveRecord).
    bool AddKey(int count);
    bool RemoveKey(int count);
    void DeleteAll() override;
    void OnLoadDataFromDiskComplete(bool reinit) override;

    // The profile's counters that carry no hash, brought into the range the game reads them in:
    // `levelCompleteCount` to [0, levelCount], `lastLoadedLevel` to [1, levelCount] (both left
    // alone without levels), `dailyRewardIndex` to [0, rewardDays), else 0, the schedule's
    // start. Each change is logged; true when any was made. Run on every load, so no value the
    // file holds reaches the game's arithmetic out of range.
    static bool KeepInRange(UserRecord& user, int levelCount, int rewardDays);

    engine::Event<> onChangeKeyCount;

  private:
    UserRecord* _currentUser = nullptr;
};

}  // namespace unbroken
