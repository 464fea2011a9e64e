// How one member of a record class is stored: its stored name and its integrity and report flags.
#pragma once

#include <string>

namespace unbroken {

class DBFieldAttribute {
  public:
    DBFieldAttribute(std::string inName, int inIntValueOffset, bool inCheatProtected,
                     std::string inRollbackValue, bool inServerReport)
        : name(std::move(inName)),
          intValueOffset(inIntValueOffset),
          cheatProtected(inCheatProtected),
          rollbackValue(std::move(inRollbackValue)),
          serverReport(inServerReport) {}
    DBFieldAttribute(std::string inName, bool inServerReport)
        : DBFieldAttribute(std::move(inName), 0, false, "", inServerReport) {}

    // The rollback text that stands for the stored text of DBTable::MaxFutureDateTime.
    static constexpr const char* MaxDateTime = "MaxDateTime";

    std::string name;
    int intValueOffset;  // added by the column-per-member loader only
    bool cheatProtected;
    std::string rollbackValue;
    bool serverReport;
};

}  // namespace unbroken
