// The device table ("UserDevice", not hashed): the one record holding the device id. Loaded
// first, since every hash of the other tables includes that id.
#pragma once

#include "persistence/UserDeviceRecord.h"
#include "persistence/WriteableDBTable2.h"

namespace unbroken {

class UserDeviceTable final : public WriteableDBTable2 {
  public:
    explicit UserDeviceTable(std::shared_ptr<SQLiteDB2> database);

    // The record with id 1, made with the platform's device id and saved when missing.
    UserDeviceRecord& Current();
    void OnLoadDataFromDiskComplete(bool reinit) override;
    void OnReInit() { _current = nullptr; }

  private:
    UserDeviceRecord* _current = nullptr;
};

}  // namespace unbroken
