// Rank search over the configured table.
#include "menus/IQLevelPresenter.h"

#include <algorithm>

#include "menus/IQLevelSettings.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"

namespace unbroken {

// Turns a count of completed levels into an index into the rank table that IQLevelSettings holds.
// The instance methods fetch the count and the shared table, and the static ones do the arithmetic
// on whatever they are handed. LoadData writes into that shared table, so other readers of the
// ranks see what it fills in.
std::vector<IQLevelData>& IQLevelPresenter::LevelData() const {
    return IQLevelSettings::Instance().data;
}

std::string IQLevelPresenter::LevelsToNextIQLevel() const {
    return IQLevelSettings::Instance().levelsToNextIQLevelText;
}

std::vector<AbstractScrollableItemData*> IQLevelPresenter::LoadData() {
    std::vector<AbstractScrollableItemData*> rows;
    IQLevelSettings& settings = IQLevelSettings::Instance();
    for (size_t i = 0; i < settings.data.size(); ++i) {
        // A reference, not a copy: the returned rows point into the settings' own vector and
        // dangle if it is resized.
        IQLevelData& rank = settings.data[i];
        rank.levelIdx = static_cast<int>(i);
        rank.levelNumberText = settings.levelNumberText;
        rank.levelDescription = settings.levelDescriptionText;
        rank.levelRequirement = settings.levelRequirementText;
        rows.push_back(&rank);
    }
    return rows;
}

int IQLevelPresenter::CompletedLevelCount() const {
    if (completedLevelCount) return completedLevelCount();
    return UserDBManager::user ? UserDBManager::user->Current().levelCompleteCount.GetValue() : 0;
}

int IQLevelPresenter::GetPlayerIQLevel() const {
    return RankFor(CompletedLevelCount(), LevelData());
}

bool IQLevelPresenter::CheckIQLevelIncrease() const {
    return RequirementReached(CompletedLevelCount(), LevelData());
}

// Rank 0's requirement is not read. With requirements 1, 5 and 10, 4 completed levels are not
// below 5 - 1 but are below 10 - 1, so the result is 1. An empty table also gives 0, so callers
// must check for ranks before indexing.
int IQLevelPresenter::RankFor(int completed, const std::vector<IQLevelData>& ranks) {
    const int count = static_cast<int>(ranks.size());
    for (int j = 1; j < count; ++j)
        if (completed < LevelsToReach(ranks[j].requirementLevelNumber)) return j - 1;
    return std::max(0, count - 1);
}

int IQLevelPresenter::LevelsToReach(int requirement) {
    return std::max(0, requirement - 1);
}

int IQLevelPresenter::LevelsToNext(int completed, int rank, const std::vector<IQLevelData>& ranks) {
    const size_t next = static_cast<size_t>(rank) + 1;
    // A rank of -1 would make next 0 and pass the size test, hence the separate check for
    // negatives.
    if (rank < 0 || next >= ranks.size()) return 0;
    return std::max(0, LevelsToReach(ranks[next].requirementLevelNumber) - completed);
}

bool IQLevelPresenter::RequirementReached(int completed, const std::vector<IQLevelData>& ranks) {
    return std::any_of(ranks.begin(), ranks.end(), [completed](const IQLevelData& rank) {
        return rank.requirementLevelNumber == completed;
    });
}

}  // namespace unbroken
