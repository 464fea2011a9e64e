// The device record.
#include "persistence/UserDeviceTable.h"

#include "common/Platform.h"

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
    if (device.deviceId && !device.deviceId->empty()) return;
    device.deviceId = Platform::Current().deviceUniqueIdentifier;
    device.Save();
}

}  // namespace unbroken
