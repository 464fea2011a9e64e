// Plays one figure from outside the play order (a friend's code, the day's figure, the
// editor's test) on a screen of its own. While it shows it is the levels' host, over the game
// controller: a mistake clears the stroke and is counted, nothing of the play order, the lives
// or the keys changes, and the completion goes to the one who asked for the figure.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/LevelHost.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "screens/BaseWindow.h"

namespace unbroken {

// What the screen is shown with.
struct FigurePlayRequest {
    nlohmann::json level;  // a level file, its solution included
    std::string titleId;   // the caption's string id
    std::string code;      // the figure's share code, shown for passing on
    // A line under the caption (the day's streak), with its placeholder values; none: hidden.
    std::string subtitleId;
    std::vector<std::string> subtitleValues;
    std::function<void()> onComplete;
    std::function<void()> onBack;  // where the back button goes; none: the figures screen
};

class FigurePlayWindow : public BaseWindow, public LevelHost {
  public:
    engine::Ref<engine::Node> levelContainer;
    engine::Ref<engine::Node> completePanel;
    engine::Ref<engine::Text> title;  // carries a LocalizedItem
    engine::Ref<engine::Text> mistakes;
    engine::Ref<engine::Text> subtitle;  // carries a LocalizedItem
    engine::Ref<engine::Text> code;
    engine::Ref<engine::Node> errorText;  // shown when the figure cannot be placed
    // Why the last mistake was one, faded in and out under the figure as on the game screen.
    engine::Ref<engine::Text> mistakeReasonText;
    engine::Ref<engine::CanvasGroup> mistakeReasonGroup;
    // Where back goes when the request names nowhere.
    std::function<void()> defaultBack;

    int mistakeCount = 0;
    bool completed = false;

    void OnWindowShow(const std::any& showParams) override;
    void OnWindowActivate(const std::any& showParams) override;
    void OnWindowClose() override;
    void OnDestroy() override;
    void OnButtonBack();
    void OnButtonRestart();
    void SetSubtitle(const std::string& id, std::vector<std::string> values = {});
    // The level placed now, or null.
    BaseLevel* level() const;

    int LifeCount() const override { return 1; }
    // Outside the play order: no position, so no tutorial hint starts by itself.
    int CurrentLevelIndex() const override { return 0; }
    void ReportMistake(MistakeReason reason) override;
    void ReportComplete() override;
    void ReportHintUsed() override {}
    void ReportLeave() override {}
    void SetTopPanelActive(bool) override {}
    bool IsShowing(const BaseLevel& level) const override;
    LevelHintView* HintView() override { return nullptr; }

  private:
    void Place();
    void ClearLevel();
    void ShowMistakes();

    FigurePlayRequest _request;
    engine::Ref<engine::Node> _level;
    bool _registered = false;
    engine::TaskHandle _mistakeReason;
};

}  // namespace unbroken
