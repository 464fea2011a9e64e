// The player's IQ rank from the completed-level records, and the rank table as list rows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "menus/AbstractScrollablePresenter.h"
#include "menus/IQLevelData.h"

namespace unbroken {

class IQLevelPresenter : public AbstractScrollablePresenter {
  public:
    // Where the completed-level count comes from; by default the number of completed-level
    // records of the profile (0 while it is not loaded).
    std::function<int()> completedLevelCount;

    // The ranks of the settings asset (empty when it cannot be read).
    std::vector<IQLevelData>& LevelData() const;
    std::string LevelsToNextIQLevel() const;

    std::vector<AbstractScrollableItemData*> LoadData() override;
    int GetPlayerIQLevel() const;
    bool CheckIQLevelIncrease() const;
    int CompletedLevelCount() const;

    // The rank for n completed levels: the level about to be played counts, so a rank is
    // reached one level before its requirement. Rank 0 is where everyone starts.
    static int RankFor(int completed, const std::vector<IQLevelData>& ranks);
    // True when the last completion met some rank's requirement exactly.
    static bool RequirementReached(int completed, const std::vector<IQLevelData>& ranks);
};

}  // namespace unbroken
