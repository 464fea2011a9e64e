// The record class of a table: its stored members and the means to make a record of it. Tables
// take one made with DBRowType::Of<RecordClass>().
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "persistence/DBFieldInfo.h"
#include "persistence/DBRecord.h"

namespace unbroken {

class DBTable;

class DBRowType {
  public:
    template <typename TRecord>
    static DBRowType Of() {
        static_assert(std::is_base_of_v<DBRecord, TRecord>, "a row type is a record class");
        return DBRowType(TRecord::DbFields(),
                         [](DBTable& table) { return std::make_unique<TRecord>(table); });
    }

    const std::vector<DBFieldInfo>& Fields() const { return _fields; }
    std::unique_ptr<DBRecord> Make(DBTable& table) const { return _make(table); }

  private:
    using Maker = std::function<std::unique_ptr<DBRecord>(DBTable&)>;
    DBRowType(std::vector<DBFieldInfo> fields, Maker make)
        : _fields(std::move(fields)), _make(std::move(make)) {}

    std::vector<DBFieldInfo> _fields;
    Maker _make;
};

}  // namespace unbroken
