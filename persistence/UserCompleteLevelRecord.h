// One completed level (table "UserCompleteLevel"; the id is the level number).
#pragma once

#include "persistence/WriteableDBRecord.h"

namespace unbroken {

class UserCompleteLevelRecord : public WriteableDBRecord {
  public:
    explicit UserCompleteLevelRecord(DBTable& parentTable) : WriteableDBRecord(parentTable) {}
    std::unique_ptr<DBRecord> Clone() const override {
        return std::make_unique<UserCompleteLevelRecord>(*this);
    }

    static std::vector<DBFieldInfo> DbFields() {
        using R = UserCompleteLevelRecord;
        return Then({DBFieldInfo::Of(&R::time, {"time", true}),
                     DBFieldInfo::Of(&R::error, {"error", true})},
                    WriteableDBRecord::DbFields());
    }

    float time = 0;  // play time in seconds, as the caller measured it
    DBText error;    // a note from the caller; the game passes the empty text
};

}  // namespace unbroken
