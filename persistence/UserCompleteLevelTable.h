// The completed levels ("UserCompleteLevel", hashed): one record per level number, and the
// completed-level count of the user record that grows with the player's progress.
#pragma once

#include <string>

#include "persistence/UserCompleteLevelRecord.h"
#include "persistence/WriteableDBTable2.h"

namespace unbroken {

class UserCompleteLevelTable final : public WriteableDBTable2 {
  public:
    explicit UserCompleteLevelTable(std::shared_ptr<SQLiteDB2> database);

    void SetCompleteLevel(int levelNumber, float time, const std::string& error);
    float GetLevelCompleteTime(int levelNumber) const;
};

}  // namespace unbroken
