// The figures the player kept ("UserFigure", hashed), in the order they were kept.
#pragma once

#include <string>
#include <vector>

#include "persistence/UserFigureRecord.h"
#include "persistence/WriteableDBTable2.h"

namespace unbroken {

class UserFigureTable final : public WriteableDBTable2 {
  public:
    explicit UserFigureTable(std::shared_ptr<SQLiteDB2> database);

    // The new figure's id; 0 when the save failed (the player is told, nothing is kept).
    int Keep(const std::string& code, int grade);
    // False when the save failed; the figure then stays.
    bool Forget(int id);
    std::vector<UserFigureRecord*> Figures() const;
};

}  // namespace unbroken
