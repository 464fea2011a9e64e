// One figure the player made and kept (table "UserFigure"; ids are numbered as figures are
// kept). The figure is stored as its share code, which carries all of it.
#pragma once

#include "persistence/WriteableDBRecord.h"

namespace unbroken {

class UserFigureRecord : public WriteableDBRecord {
  public:
    explicit UserFigureRecord(DBTable& parentTable) : WriteableDBRecord(parentTable) {}
    std::unique_ptr<DBRecord> Clone() const override {
        return std::make_unique<UserFigureRecord>(*this);
    }

    static std::vector<DBFieldInfo> DbFields() {
        using R = UserFigureRecord;
        return Then({DBFieldInfo::Of(&R::code, {"code", true}),
                     DBFieldInfo::Of(&R::grade, {"grade", true})},
                    WriteableDBRecord::DbFields());
    }

    DBText code;
    SafeInt grade;  // as the editor measured it when the figure was kept
};

}  // namespace unbroken
