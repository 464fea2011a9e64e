// The completed levels ("UserCompleteLevel", hashed): one record per level number, and the
// completed-level count of the user record that grows with the player's progress. Each new
// count goes out through onLevelCompleteCountChanged; the table knows nothing of who listens.
#pragma once

#include <string>

#include "engine/Event.h"
#include "persistence/UserCompleteLevelRecord.h"
#include "persistence/WriteableDBTable2.h"

namespace unbroken {

class UserCompleteLevelTable final : public WriteableDBTable2 {
  public:
    // The user record's completed-level count, each time a completion raises it.
    static engine::Event<int> onLevelCompleteCountChanged;

    explicit UserCompleteLevelTable(std::shared_ptr<SQLiteDB2> database);

    void SetCompleteLevel(int levelNumber, float time, const std::string& error);
    float GetLevelCompleteTime(int levelNumber) const;
};

}  // namespace unbroken
