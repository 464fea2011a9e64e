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

    engine::Event<> onChangeKeyCount;

  private:
    UserRecord* _currentUser = nullptr;
};

}  // namespace unbroken
