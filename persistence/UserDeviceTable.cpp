// The device record.
#include "persistence/UserDeviceTable.h"

#include "common/Platform.h"
#include "engine/Log.h"

namespace unbroken {

UserDeviceTable::UserDeviceTable(std::shared_ptr<SQLiteDB2> database)
    : WriteableDBTable2(std::move(database), "UserDevice", DBRowType::Of<UserDeviceRecord>(),
                        false) {}

UserDeviceRecord& UserDeviceTable::Current() {
    if (_current) return *_current;
    _current = GetObjectById<UserDeviceRecord>(1);
    if (!_current) {
        auto& device = MakeNewObject<UserDeviceRecord>();
        device.deviceId = Platform::Current().deviceUniqueIdentifier;
        device.Save();
        _current = &device;
    }
    return *_current;
}

void UserDeviceTable::OnLoadDataFromDiskComplete(bool) {
    auto& device = Current();
    // A profile made on an earlier id keeps it as its hash key; that one stays out of logs too.
    if (device.deviceId && !device.deviceId->empty()) {
        engine::Log::Redact(*device.deviceId);
        return;
    }
    device.deviceId = Platform::Current().deviceUniqueIdentifier;
    device.Save();
}

}  // namespace unbroken
