// The days whose figure the player completed ("UserDailyFigure", hashed), and the streak of
// days in a row they make.
#pragma once

#include "persistence/UserDailyFigureRecord.h"
#include "persistence/WriteableDBTable2.h"

namespace unbroken {

class UserDailyFigureTable final : public WriteableDBTable2 {
  public:
    explicit UserDailyFigureTable(std::shared_ptr<SQLiteDB2> database);

    // Records the day's completion once; false when the save failed (the player is told).
    bool SetComplete(int day, int mistakes);
    bool IsComplete(int day) const;
    // Days completed in a row up to `today`, or up to yesterday while today is still open.
    int Streak(int today) const;
};

}  // namespace unbroken
