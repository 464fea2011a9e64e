// The counters of the profile that carry no hash are brought into range when the profile loads,
// whatever the file holds, and the corrected values are saved with the load.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "PersistenceFixture.h"
#include "config/GameSettings.h"
#include "persistence/UserTable.h"
#include "support/StoredProfile.h"

namespace unbroken::testing {
namespace {

// Writes out-of-range and boundary numbers into the saved profile between two runs, then checks
// both the loaded counter and the text in the file. The level counters go to the nearest bound, 0
// or 1 below and the number of levels above, while a dailyRewardIndex outside 0 to days - 1 goes
// back to 0.
class ProfileRange : public ProfileTest {};

TEST_F(ProfileRange, CountersOutsideTheirRangeAreCorrectedOnLoadAndSaved) {
    const int levels = static_cast<int>(GameSettings::Instance().levelOrders.size());
    const int days = static_cast<int>(GameSettings::Instance().dailyRewards.size());
    ASSERT_GT(levels, 2);
    // With a single day, days - 1 would be 0, and a kept index would look the same as a reset one.
    ASSERT_GT(days, 1);
    struct Case {
        const char* field;
        int stored;
        int loaded;
    };
    const Case cases[] = {
        {"levelCompleteCount", INT_MIN, 0},
        {"levelCompleteCount", -1, 0},
        {"levelCompleteCount", 0, 0},
        {"levelCompleteCount", levels, levels},
        {"levelCompleteCount", levels + 1, levels},
        {"levelCompleteCount", INT_MAX, levels},
        {"lastLoadedLevel", INT_MIN, 1},
        {"lastLoadedLevel", 0, 1},
        {"lastLoadedLevel", 1, 1},
        {"lastLoadedLevel", levels, levels},
        {"lastLoadedLevel", levels + 1, levels},
        {"lastLoadedLevel", INT_MAX, levels},
        {"dailyRewardIndex", INT_MIN, 0},
        {"dailyRewardIndex", -1, 0},
        {"dailyRewardIndex", days - 1, days - 1},
        {"dailyRewardIndex", days, 0},
        {"dailyRewardIndex", INT_MAX, 0},
    };
    // Makes the profile file first: the UPDATE below changes existing rows and would silently do
    // nothing without them.
    ASSERT_TRUE(StartRun());
    for (const Case& c : cases) {
        const std::string label = std::string(c.field) + " = " + std::to_string(c.stored);
        EndRun();
        // The temporary connection closes at the end of this statement, before the next run opens
        // the file.
        RawDb(DbPath()).Exec("UPDATE User SET value = '" + std::to_string(c.stored) +
                             "' WHERE id = 1 AND field = '" + c.field + "';");
        ASSERT_TRUE(StartRun()) << label;
        const UserRecord& user = User();
        const std::string field = c.field;
        // A field that is not named here falls through to dailyRewardIndex, so a new counter in
        // the table needs its own branch.
        const SafeInt& value = field == "levelCompleteCount" ? user.levelCompleteCount
                               : field == "lastLoadedLevel"  ? user.lastLoadedLevel
                                                             : user.dailyRewardIndex;
        const int loaded = value.GetValue();
        EXPECT_EQ(loaded, c.loaded) << label;
        // Read while the run is still going, so the value was not left for the exit to save.
        EXPECT_EQ(StoredUserField(DbPath(), c.field), std::to_string(c.loaded)) << label;
    }
}

}  // namespace
}  // namespace unbroken::testing
