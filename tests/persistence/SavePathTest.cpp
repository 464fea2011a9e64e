// Game code has one way to save a record of the profile, UserDBManager::SaveRecord, which
// survives a file that refuses the write. The raw saves that throw are the profile's own: a
// record's Save, SaveAll and Delete and a table's SaveObject do not compile outside it.
#include <gtest/gtest.h>

#include "persistence/UserCompleteLevelTable.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserDeviceTable.h"
#include "persistence/UserHelpLevelTable.h"
#include "persistence/UserTable.h"

namespace unbroken::testing {
namespace {

template <typename Record>
concept RawRecordSaveReachable = requires(Record& record) {
    record.Save();
}
|| requires(Record& record) {
    record.SaveAll();
}
|| requires(Record& record) {
    record.Delete();
};

template <typename Table, typename Record>
concept RawTableSaveReachable = requires(Table& table, Record& record) {
    table.SaveObject(record, true, false);
};

template <typename Table, typename Record>
constexpr bool OnlyTheSafePathReaches() {
    return !RawRecordSaveReachable<Record> && !RawTableSaveReachable<Table, Record> &&
           requires(Record & record) {
        { UserDBManager::SaveRecord(record) } -> std::same_as<bool>;
    };
}

TEST(GameSaves, ReachOnlyTheSafePathFromGameCode) {
    EXPECT_TRUE((OnlyTheSafePathReaches<UserTable, UserRecord>()));
    EXPECT_TRUE((OnlyTheSafePathReaches<UserDeviceTable, UserDeviceRecord>()));
    EXPECT_TRUE((OnlyTheSafePathReaches<UserCompleteLevelTable, UserCompleteLevelRecord>()));
    EXPECT_TRUE((OnlyTheSafePathReaches<UserHelpLevelTable, UserHelpLevelRecord>()));
}

}  // namespace
}  // namespace unbroken::testing
