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
    // Where the completed-level count comes from; by default the profile's
    // levelCompleteCount (0 while it is not loaded), the count the level list, the menu and the
    // completion bar show, skipped levels included.
    std::function<int()> completedLevelCount;

    // The ranks of the settings asset (empty when it cannot be read).
    std::vector<IQLevelData>& LevelData() const;
    std::string LevelsToNextIQLevel() const;

    std::vector<AbstractScrollableItemData*> LoadData() override;
    int GetPlayerIQLevel() const;
    bool CheckIQLevelIncrease() const;
    int CompletedLevelCount() const;

    // The rank for n completed levels: the level about to be played counts, so a rank is
    // reached one level before its requirement. Rank 0 is where everyone starts. The menu, the
    // rank list and the rank pop-up all count through the three functions below, so what they
    // tell the player is what RankFor does.
    static int RankFor(int completed, const std::vector<IQLevelData>& ranks);
    // How many completed levels reach a rank of this requirement.
    static int LevelsToReach(int requirement);
    // The levels still to complete for the rank after `rank`; 0 at the last rank.
    static int LevelsToNext(int completed, int rank, const std::vector<IQLevelData>& ranks);
    // True when the last completion met some rank's requirement exactly.
    static bool RequirementReached(int completed, const std::vector<IQLevelData>& ranks);
};

}  // namespace unbroken
