// Rank row captions and looks. The look is set again with every new row: the list recycles a
// cell without hiding it, so the enable step alone would leave a recycled cell showing the look
// of the rank it showed before.
#include "menus/IQLevelCollectionItem.h"

#include <string>
#include <vector>

#include "engine/Node.h"
#include "menus/IQLevelData.h"
#include "menus/IQLevelPresenter.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserRecord.h"
#include "persistence/UserTable.h"
#include "services/LocalizedFormat.h"

namespace unbroken {
namespace {

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

bool IQLevelCollectionItem::Reached(int levelCompleteCount, int requirementLevel) {
    return levelCompleteCount >= IQLevelPresenter::LevelsToReach(requirementLevel);
}

void IQLevelCollectionItem::SetData(AbstractScrollableItemData* data) {
    const auto* rank = dynamic_cast<const IQLevelData*>(data);
    if (!rank) return;
    _level = rank->levelIdx;
    _requirementLevel = rank->requirementLevelNumber;
    // The list tells how many completed levels reach the rank, as the menu counts them.
    const int requirement = IQLevelPresenter::LevelsToReach(rank->requirementLevelNumber);
    SetText(levelNumberText.Get(),
            LocalizedFormat(rank->levelNumberText, {std::to_string(rank->levelIdx + 1)}));
    SetText(levelNameText.Get(), LocalizedFormat(rank->levelName));
    SetText(levelDescription.Get(), LocalizedCountFormat(rank->levelDescription, requirement));
    SetText(levelRequirement.Get(), LocalizedCountFormat(rank->levelRequirement, requirement));
    if (activeIcon) activeIcon->sprite = rank->levelSprite;
    if (inactiveIcon) inactiveIcon->sprite = rank->levelSprite;
    ShowLook();
}

void IQLevelCollectionItem::OnEnable() {
    ShowLook();
}

void IQLevelCollectionItem::ShowLook() {
    const int completed =
        UserDBManager::user ? UserDBManager::user->Current().levelCompleteCount.GetValue() : 0;
    const bool reached = Reached(completed, _requirementLevel);
    if (inactiveObject) inactiveObject->SetActive(!reached);
    if (activeObject) activeObject->SetActive(reached);
}

}  // namespace unbroken
