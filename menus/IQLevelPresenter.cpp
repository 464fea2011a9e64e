// Rank search over the configured table.
#include "menus/IQLevelPresenter.h"

#include <algorithm>

#include "menus/IQLevelSettings.h"
#include "persistence/UserCompleteLevelTable.h"
#include "persistence/UserDBManager.h"

namespace unbroken {

// Works out the player's rank by comparing a completed-level count with the settings table, and
// lends the table's own entries out as list rows. Without settings, an empty table stands in,
// giving rank 0 and no rows. Row loading also writes each entry's index and format ids, so it must
// run before code that reads those fields.
std::vector<IQLevelData>& IQLevelPresenter::LevelData() const {
    static std::vector<IQLevelData> none;
    IQLevelSettings* settings = IQLevelSettings::Instance();
    return settings ? settings->data : none;
}

std::string IQLevelPresenter::LevelsToNextIQLevel() const {
    IQLevelSettings* settings = IQLevelSettings::Instance();
    return settings ? settings->levelsToNextIQLevelText : std::string();
}

std::vector<AbstractScrollableItemData*> IQLevelPresenter::LoadData() {
    std::vector<AbstractScrollableItemData*> rows;
    IQLevelSettings* settings = IQLevelSettings::Instance();
    if (!settings) return rows;
    for (size_t i = 0; i < settings->data.size(); ++i) {
        IQLevelData& rank = settings->data[i];
        rank.levelIdx = static_cast<int>(i);
        rank.levelNumberText = settings->levelNumberText;
        rank.levelDescription = settings->levelDescriptionText;
        rank.levelRequirement = settings->levelRequirementText;
        // Points into the settings' vector, so the row is valid only while that vector is neither
        // resized nor destroyed.
        rows.push_back(&rank);
    }
    return rows;
}

int IQLevelPresenter::CompletedLevelCount() const {
    if (completedLevelCount) return completedLevelCount();
    return UserDBManager::userCompleteLevel ? UserDBManager::userCompleteLevel->Count() : 0;
}

int IQLevelPresenter::GetPlayerIQLevel() const {
    return RankFor(CompletedLevelCount(), LevelData());
}

bool IQLevelPresenter::CheckIQLevelIncrease() const {
    return RequirementReached(CompletedLevelCount(), LevelData());
}

// With requirements 0, 5 and 10, 3 completed gives rank 0, 4 gives rank 1, and 9 passes every test
// and gives the last rank, 2.
int IQLevelPresenter::RankFor(int completed, const std::vector<IQLevelData>& ranks) {
    const int count = static_cast<int>(ranks.size());
    for (int j = 1; j < count; ++j)
        if (completed + 1 < ranks[j].requirementLevelNumber) return j - 1;
    return std::max(0, count - 1);
}

// Compares the bare count, without the extra level RankFor adds: requirement 5 matches at 5
// completed, not at 4.
bool IQLevelPresenter::RequirementReached(int completed, const std::vector<IQLevelData>& ranks) {
    return std::any_of(ranks.begin(), ranks.end(), [completed](const IQLevelData& rank) {
        return rank.requirementLevelNumber == completed;
    });
}

}  // namespace unbroken
