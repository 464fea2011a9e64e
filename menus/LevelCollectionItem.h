// One level cell of the level list: shows the level's number and state (completed with its time
// and the picture of the solved figure, open, current, locked; an error note on top), and loads
// the level when it is open and tapped.
#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/BaseCollectionItem.h"
#include "menus/LevelCollectionData.h"

namespace unbroken {

class LevelListWidget;

class LevelCollectionItem : public BaseCollectionItem {
  public:
    static constexpr const char* ComingSoonText = "Coming soon!";
    static constexpr const char* IconFolder = "LevelIcons/Level";

    engine::Ref<engine::Text> levelNumberText;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Node> levelComplete;
    engine::Ref<engine::Node> activeObject;
    engine::Ref<engine::Node> deActiveObject;
    engine::Ref<engine::Node> current;
    engine::Ref<engine::Node> error;
    engine::Ref<engine::Text> errorText;
    engine::Ref<engine::Image> levelActiveIcon;
    engine::Ref<engine::Image> levelCompletedIcon;
    // Shown in the picture's place when a completed level has no picture.
    engine::Ref<engine::Node> levelCompletedIconMissing;
    // The list to close when a level is chosen; found among the cell's parents when unset.
    engine::Ref<LevelListWidget> levelListWidget;

    int level() const { return _level; }

    void SetData(const BaseCollectionData* data, bool instant) override;
    void SetData(const LevelCollectionData* data, bool instant);
    void LoadIcon();
    void OnLoadLevelButtonClicked();
    void CloseLevelListWidget();
    // "LevelIcons/Level" and the level number at the position in at least four digits; empty
    // outside the play order.
    static std::string IconPath(int position);

    void OnEnable() override;

  private:
    static engine::Task LoadIconInBackground(engine::Ref<LevelCollectionItem> item, int level);
    void ShowPicture(bool found);

    int _level = 0;
    bool _wantsIcon = false;
};

}  // namespace unbroken
