// Base of every record class: the record's id and the table that made it. A record class lists
// its stored members in a static DbFields(): its own in declaration order, then its base's, so
// that "id" comes last.
#pragma once

#include <memory>
#include <vector>

#include "persistence/DBFieldInfo.h"

namespace unbroken {

class DBTable;

class DBRecord {
  public:
    explicit DBRecord(DBTable& parentTable) : _parentTable(&parentTable) {}
    virtual ~DBRecord() = default;

    // A member-by-member copy, of the same class.
    virtual std::unique_ptr<DBRecord> Clone() const { return std::make_unique<DBRecord>(*this); }

    static std::vector<DBFieldInfo> DbFields();

    DBTable& ParentTable() const { return *_parentTable; }

    int id = 0;

  protected:
    // Appends the base's fields to a derived class's own, keeping the collection order.
    static std::vector<DBFieldInfo> Then(std::vector<DBFieldInfo> own,
                                         std::vector<DBFieldInfo> inherited);

    DBTable* _parentTable;
};

}  // namespace unbroken
