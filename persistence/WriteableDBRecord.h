// Base of the records of writable tables: a record saves and deletes itself through its table.
// The raw save throws when the file refuses a write, so only the profile's own classes reach
// it; game code saves through UserDBManager::SaveRecord, which keeps the game going.
#pragma once

#include "persistence/DBRecord.h"

namespace unbroken {

class WriteableDBTable2;
class UserDBManager;
class UserTable;
class UserDeviceTable;

class WriteableDBRecord : public DBRecord {
  public:
    explicit WriteableDBRecord(DBTable& parentTable) : DBRecord(parentTable) {}

  protected:
    friend class WriteableDBTable2;
    friend class UserDBManager;
    friend class UserTable;
    friend class UserDeviceTable;

    // Writes the fields whose text changed since they were last loaded or written.
    void Save();
    // Writes every field.
    void SaveAll();
    void Delete();

  private:
    WriteableDBTable2& Table() const;
};

}  // namespace unbroken
