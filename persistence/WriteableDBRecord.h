// Base of the records of writable tables: a record saves and deletes itself through its table.
#pragma once

#include "persistence/DBRecord.h"

namespace unbroken {

class WriteableDBTable2;

class WriteableDBRecord : public DBRecord {
  public:
    explicit WriteableDBRecord(DBTable& parentTable) : DBRecord(parentTable) {}

    // Writes the fields whose text changed since they were last loaded or written.
    void Save();
    // Writes every field.
    void SaveAll();
    void Delete();

  private:
    WriteableDBTable2& Table() const;
};

}  // namespace unbroken
