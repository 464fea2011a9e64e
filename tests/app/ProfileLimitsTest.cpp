// The profile's counters without a hash, set behind the game's back to the limits of int: the
// binary brings each into its range on load (and logs it), then collects the day's reward,
// opens the level list and plays a level without a number wrapping. Under UBSan any overflow on
// the way ends the run.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/RunBinary.h"
#include "support/ScriptSteps.h"
#include "support/StoredProfile.h"

namespace unbroken::testing {
namespace {

struct LimitCase {
    const char* field;
    int stored;
    const char* logged;  // the correction the load writes
};

constexpr int RewardDays = 7;

const LimitCase Cases[] = {
    {"levelCompleteCount", INT_MAX, "levelCompleteCount 2147483647 is out of range"},
    {"levelCompleteCount", INT_MIN, "levelCompleteCount -2147483648 is out of range"},
    {"lastLoadedLevel", INT_MAX, "lastLoadedLevel 2147483647 is out of range"},
    {"lastLoadedLevel", INT_MIN, "lastLoadedLevel -2147483648 is out of range"},
    {"dailyRewardIndex", INT_MAX, "dailyRewardIndex 2147483647 is out of range"},
    {"dailyRewardIndex", INT_MIN, "dailyRewardIndex -2147483648 is out of range"},
};

int Stored(const std::string& db, const char* field) {
    return std::stoi(StoredUserField(db, field).value_or("-1"));
}

TEST(ProfileLimits, CountersAtTheLimitsOfIntAreBroughtIntoRangeAndPlayGoesOn) {
    const int levels = static_cast<int>(LevelOrders().size());
    TempDir scratch;
    const std::string script = scratch.File("script.json");
    std::ofstream(script) << nlohmann::json{
        {"steps",
         {TapStep("Game/Canvas/Screens/MenuWindow/DailyReward/Card/CollectButton"), WaitStep(3),
          TapStep("Game/Canvas/Screens/MenuWindow/Buttons/LevelsButton", true, 2),
          WaitStep(1)}}}.dump();
    for (const LimitCase& c : Cases) {
        const std::string label = std::string(c.field) + " = " + std::to_string(c.stored);
        TempDir data;
        ASSERT_EQ(RunGame({"--headless", "--data-dir", data.path(), "--seconds", "1"}).status, 0);
        const std::string db = data.File("user.db");
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
        const std::string update = "UPDATE User SET value = '" + std::to_string(c.stored) +
                                   "' WHERE id = 1 AND field = '" + c.field + "';";
        EXPECT_EQ(sqlite3_exec(handle, update.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);

        const auto run = RunGame(
            {"--headless", "--data-dir", data.path(), "--script", script, "--autoplay", "1"});
        EXPECT_EQ(run.status, 0) << label << "\n" << run.output;
        EXPECT_NE(run.output.find(c.logged), std::string::npos) << label << "\n" << run.output;
        EXPECT_NE(run.output.find("): complete"), std::string::npos) << label;
        const int completed = Stored(db, "levelCompleteCount");
        const int position = Stored(db, "lastLoadedLevel");
        const int day = Stored(db, "dailyRewardIndex");
        EXPECT_TRUE(completed >= 0 && completed <= levels) << label << ": " << completed;
        EXPECT_TRUE(position >= 1 && position <= levels) << label << ": " << position;
        EXPECT_TRUE(day >= 0 && day < RewardDays) << label << ": " << day;
    }
}

}  // namespace
}  // namespace unbroken::testing
