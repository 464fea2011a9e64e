// The completed levels ("UserCompleteLevel", hashed): one record per level number, and the
// completed-level count of the user record that grows with the player's progress. Each new
// count goes out through onLevelCompleteCountChanged; the table knows nothing of who listens.
#pragma once

#include <functional>
#include <string>

#include "engine/Event.h"
#include "persistence/UserCompleteLevelRecord.h"
#include "persistence/WriteableDBTable2.h"

namespace unbroken {

class UserRecord;

class UserCompleteLevelTable final : public WriteableDBTable2 {
  public:
    // The user record's completed-level count, each time a completion raises it.
    static engine::Event<int> onLevelCompleteCountChanged;

    explicit UserCompleteLevelTable(std::shared_ptr<SQLiteDB2> database);

    // Changes of the user record that belong to a completion (where play goes on from), made
    // after the count has grown.
    using UserChanges = std::function<void(UserRecord&)>;

    // Records a completion, the grown count and userChanges in one transaction: all of it
    // reaches the file or none of it, and memory then holds what the file holds. Whether it was
    // saved.
    bool SetCompleteLevel(int levelNumber, float time, const std::string& error,
                          const UserChanges& userChanges = nullptr);
    float GetLevelCompleteTime(int levelNumber) const;
};

}  // namespace unbroken
