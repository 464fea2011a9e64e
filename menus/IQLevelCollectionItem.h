// One row of the IQ rank list: the rank's number, name, picture and requirement, with the look
// of a reached or a not yet reached rank.
#pragma once

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/AbstractScrollableItem.h"

namespace unbroken {

class IQLevelCollectionItem : public AbstractScrollableItem {
  public:
    engine::Ref<engine::Text> levelNumberText;
    engine::Ref<engine::Text> levelNameText;
    engine::Ref<engine::Text> levelDescription;
    engine::Ref<engine::Text> levelRequirement;
    engine::Ref<engine::Image> activeIcon;
    engine::Ref<engine::Image> inactiveIcon;
    engine::Ref<engine::Node> inactiveObject;  // look of a rank not reached yet
    engine::Ref<engine::Node> activeObject;    // look of a reached rank
    engine::Ref<engine::Button> itemButton;

    void SetData(AbstractScrollableItemData* data) override;
    void OnEnable() override;

    int level() const { return _level; }
    int requirementLevel() const { return _requirementLevel; }
    // A rank counts as reached one level early: the level about to be played counts.
    static bool Reached(int levelCompleteCount, int requirementLevel);

  private:
    void ShowLook();

    int _level = 0;
    int _requirementLevel = 0;
};

}  // namespace unbroken
