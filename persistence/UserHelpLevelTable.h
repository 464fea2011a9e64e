// The hints taken per level ("UserHelpLevel", hashed).
#pragma once

#include "persistence/UserHelpLevelRecord.h"
#include "persistence/WriteableDBTable2.h"

namespace unbroken {

class UserHelpLevelTable final : public WriteableDBTable2 {
  public:
    explicit UserHelpLevelTable(std::shared_ptr<SQLiteDB2> database);

    void AddHelp(int levelNumber);
    int GetHelp(int levelNumber) const;
};

}  // namespace unbroken
