// The hints taken on one level (table "UserHelpLevel"; the id is the level number).
#pragma once

#include "persistence/WriteableDBRecord.h"

namespace unbroken {

class UserHelpLevelRecord : public WriteableDBRecord {
  public:
    explicit UserHelpLevelRecord(DBTable& parentTable) : WriteableDBRecord(parentTable) {}
    std::unique_ptr<DBRecord> Clone() const override {
        return std::make_unique<UserHelpLevelRecord>(*this);
    }

    static std::vector<DBFieldInfo> DbFields() {
        return Then({DBFieldInfo::Of(&UserHelpLevelRecord::count, {"count", true})},
                    WriteableDBRecord::DbFields());
    }

    SafeInt count;
};

}  // namespace unbroken
