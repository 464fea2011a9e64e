// Completed days and their streak.
#include "persistence/UserDailyFigureTable.h"

#include "persistence/UserDBManager.h"

namespace unbroken {

// Each completed day is one record whose id is the day number, so a day is complete exactly when
// its record exists, and a streak is found by stepping back one id at a time.
UserDailyFigureTable::UserDailyFigureTable(std::shared_ptr<SQLiteDB2> database)
    : WriteableDBTable2(std::move(database), "UserDailyFigure",
                        DBRowType::Of<UserDailyFigureRecord>(), true) {}

bool UserDailyFigureTable::SetComplete(int day, int mistakes) {
    if (IsComplete(day)) return true;
    auto& record = MakeNewObject<UserDailyFigureRecord>(day);
    record.mistakes = SafeInt(mistakes);
    if (UserDBManager::SaveRecord(record)) return true;
    // MakeNewObject put the record in memory; left there, IsComplete would report a day that was
    // not saved.
    RemoveRecord(day);
    return false;
}

bool UserDailyFigureTable::IsComplete(int day) const {
    return GetObjectById<UserDailyFigureRecord>(day) != nullptr;
}

int UserDailyFigureTable::Streak(int today) const {
    // With days 8 and 9 complete and today 10 still open, counting starts at 9 and gives 2.
    int day = IsComplete(today) ? today : today - 1;
    int streak = 0;
    while (IsComplete(day)) {
        ++streak;
        --day;
    }
    return streak;
}

}  // namespace unbroken
