// States, picture and tap of a level cell.
#include "menus/LevelCollectionItem.h"

#include <cmath>
#include <cstdio>

#include "engine/Node.h"
#include "engine/Resources.h"
#include "flow/GameController.h"
#include "menus/LevelListProgress.h"
#include "menus/LevelListWidget.h"
#include "persistence/DateTimeExtensions.h"
#include "screens/WindowManager.h"
#include "services/AudioSettings.h"
#include "services/LocaleService.h"

namespace unbroken {
namespace {

// Fills a level cell from one list entry and starts its level on a tap. SetData compares the
// entry's position with the passed count to choose which state nodes show, then loads the picture
// of a completed level at once or a frame later. Cells are reused, so _level and _wantsIcon record
// what the cell shows now, and a delayed load checks both before it touches the picture. A tap
// works out afresh whether the level is open instead of reading the nodes.
void ShowNode(const engine::Ref<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

template <typename T>
void ShowNodeOf(const engine::Ref<T>& component, bool shown) {
    if (component) component->node().SetActive(shown);
}

}  // namespace

// The file name uses the level's asset number, not its position: if position 3 holds level 7, the
// path is "LevelIcons/Level0007".
std::string LevelCollectionItem::IconPath(int position) {
    const auto number = LevelListProgress::LevelNumberAt(position);
    if (!number) return "";
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", *number);
    return IconFolder + std::string(digits);
}

void LevelCollectionItem::SetData(const BaseCollectionData* data, bool instant) {
    (void)data;
    // The cast picks the other overload, since a bare nullptr would fit both. That overload then
    // hides the cell's children.
    SetData(static_cast<const LevelCollectionData*>(nullptr), instant);
}

void LevelCollectionItem::SetData(const LevelCollectionData* data, bool instant) {
    for (const auto& child : node().children()) child->SetActive(data != nullptr);
    // Cleared before any return, so a load still waiting from the previous entry finds nothing to
    // do.
    _wantsIcon = false;
    if (!data) return;
    _level = data->levelNumber;
    const int levels = LevelListProgress::LevelCount();
    const int passed = LevelListProgress::PassedCount();

    // The entry after the last level. With 50 levels it is position 51, and it looks active only
    // once all 50 are passed.
    if (_level > levels) {
        if (levelNumberText) levelNumberText->text = ComingSoonText;
        ShowNodeOf(timerText, false);
        ShowNode(levelComplete, false);
        ShowNode(error, false);
        ShowNode(current, false);
        ShowNode(activeObject, passed >= levels);
        ShowNode(deActiveObject, passed < levels);
        return;
    }

    if (levelNumberText) levelNumberText->text = std::to_string(_level);
    if (timerText)
        timerText->text =
            DateTimeExtensions::TimeSpanToString(static_cast<int>(std::lround(data->time)));
    ShowNodeOf(timerText, data->isComplete && passed + 1 >= _level);

    // One level past the passed ones is open: with 4 passed, positions 1 to 5 are open and 6 is
    // locked. A locked level shows as locked even if its entry says it is complete.
    const bool locked = passed + 1 < _level;
    ShowNode(levelComplete, data->isComplete && !locked);
    ShowNode(activeObject, !data->isComplete && !locked);
    ShowNode(current, !locked && LevelListProgress::LastLoadedLevel() == _level);
    ShowNode(deActiveObject, locked);

    ShowNode(error, !data->error.empty());
    if (errorText) {
        auto* locale = LocaleService::Instance();
        errorText->text = data->error.empty() || !locale ? "" : locale->GetString(data->error);
    }

    // A recycled cell must not keep the picture of the level it showed before.
    ShowNodeOf(levelCompletedIcon, false);
    ShowNode(levelCompletedIconMissing, false);
    if (!data->isComplete || locked) return;
    _wantsIcon = true;
    // The background load runs as a task of the window manager, so without a manager the picture
    // is loaded here.
    if (instant || !WindowManager::instance)
        LoadIcon();
    else
        WindowManager::instance->StartTask(LoadIconInBackground(this, _level));
}

// Static, with the cell passed as a Ref, so that after the wait the cell's existence is tested
// before any member is used.
engine::Task LevelCollectionItem::LoadIconInBackground(engine::Ref<LevelCollectionItem> item,
                                                       int level) {
    co_await engine::NextFrame();
    // A cell refilled for another level in the meantime shows that level's picture instead.
    if (item && item->_wantsIcon && item->_level == level) item->LoadIcon();
}

void LevelCollectionItem::LoadIcon() {
    const std::string path = IconPath(_level);
    // A position outside the play order and a picture without a file end the same way: an empty
    // sprite and the substitute node.
    const bool found = !path.empty() && !engine::Resources::PictureFile(path).empty();
    if (levelCompletedIcon) levelCompletedIcon->sprite = found ? path : "";
    ShowPicture(found);
}

void LevelCollectionItem::ShowPicture(bool found) {
    ShowNodeOf(levelCompletedIcon, found);
    ShowNode(levelCompletedIconMissing, !found);
}

void LevelCollectionItem::OnLoadLevelButtonClicked() {
    const int levels = LevelListProgress::LevelCount();
    const int passed = LevelListProgress::PassedCount();
    // A cell that was never filled has _level 0 and is refused here.
    const bool open = _level > 0 && passed + 1 >= _level && _level <= levels;
    // Past the last level the controller finds no template and places its placeholder.
    const bool comingSoonOpen = passed >= levels && _level > levels;
    if (!open && !comingSoonOpen) {
        AudioSettings::PlaySound(SoundTypes::ErrorElement);
        return;
    }
    CloseLevelListWidget();
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (auto* controller = GameController::instance) controller->LoadLevel(_level);
}

void LevelCollectionItem::CloseLevelListWidget() {
    // The parent found is kept, so later taps skip the search.
    if (!levelListWidget) levelListWidget = node().GetComponentInParent<LevelListWidget>();
    if (levelListWidget) levelListWidget->node().SetActive(false);
}

// Only the current marker is refreshed when the cell is enabled again; the other states wait for
// the next SetData.
void LevelCollectionItem::OnEnable() {
    if (_level <= 0) return;
    ShowNode(current, LevelListProgress::PassedCount() + 1 >= _level &&
                          LevelListProgress::LastLoadedLevel() == _level);
}

}  // namespace unbroken
