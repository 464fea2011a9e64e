// One day's figure completed (table "UserDailyFigure"; the id is the day, counted in UTC days
// since 1970-01-01).
#pragma once

#include "persistence/WriteableDBRecord.h"

namespace unbroken {

class UserDailyFigureRecord : public WriteableDBRecord {
  public:
    explicit UserDailyFigureRecord(DBTable& parentTable) : WriteableDBRecord(parentTable) {}
    std::unique_ptr<DBRecord> Clone() const override {
        return std::make_unique<UserDailyFigureRecord>(*this);
    }

    static std::vector<DBFieldInfo> DbFields() {
        using R = UserDailyFigureRecord;
        return Then({DBFieldInfo::Of(&R::mistakes, {"mistakes", true})},
                    WriteableDBRecord::DbFields());
    }

    SafeInt mistakes;  // made on the way to completing it
};

}  // namespace unbroken
