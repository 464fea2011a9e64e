// The device record (table "UserDevice", id 1): the device id that every integrity hash of the
// profile includes. The hashes use the id stored here, so a copied file still checks out.
#pragma once

#include "persistence/WriteableDBRecord.h"

namespace unbroken {

class UserDeviceRecord : public WriteableDBRecord {
  public:
    explicit UserDeviceRecord(DBTable& parentTable) : WriteableDBRecord(parentTable) {}
    std::unique_ptr<DBRecord> Clone() const override {
        return std::make_unique<UserDeviceRecord>(*this);
    }

    static std::vector<DBFieldInfo> DbFields() {
        return Then({DBFieldInfo::Of(&UserDeviceRecord::deviceId, {"deviceId", false})},
                    WriteableDBRecord::DbFields());
    }

    DBText deviceId;
};

}  // namespace unbroken
