// Placing the requested figure, hosting it, and its completion.
#include "menus/FigurePlayWindow.h"

#include "core/BaseLevel.h"
#include "core/GameLine.h"
#include "core/LevelLoader.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "services/AudioSettings.h"
#include "services/LocalizedItem.h"
#include "services/MistakeReasonNotice.h"
#include "services/Vibration.h"

namespace unbroken {

// Hosts one requested figure as a playable level and reacts to what happens in it. Showing the
// window stores the request, registers with LevelHost and calls Place, which drops the previous
// level and builds a new one from the request's JSON. Mistake and completion reports then update
// the count, the panels and the request's callback. A restart runs Place alone, on the stored
// request.
void FigurePlayWindow::OnWindowShow(const std::any& showParams) {
    if (const auto* request = std::any_cast<FigurePlayRequest>(&showParams)) _request = *request;
    // A second show without a close in between must not register the window twice.
    if (!_registered) {
        LevelHost::Register(*this);
        _registered = true;
    }
    if (title)
        if (auto* item = title->node().GetComponent<LocalizedItem>())
            item->SetStringId(_request.titleId);
    if (code) code->text = _request.code;
    SetSubtitle(_request.subtitleId, _request.subtitleValues);
    Place();
}

void FigurePlayWindow::OnWindowActivate(const std::any& showParams) {
    // Without parameters the level in progress and its mistake count stay; with them the figure is
    // placed afresh.
    if (!showParams.has_value()) return;
    OnWindowShow(showParams);
}

void FigurePlayWindow::OnWindowClose() {
    ClearLevel();
    if (_registered) LevelHost::Unregister(*this);
    _registered = false;
}

void FigurePlayWindow::OnDestroy() {
    // OnWindowClose clears the flag, so a destroy after a close does not unregister again.
    if (_registered) LevelHost::Unregister(*this);
    _registered = false;
}

void FigurePlayWindow::ClearLevel() {
    if (_level) _level->Destroy();
    _level = nullptr;
}

void FigurePlayWindow::Place() {
    ClearLevel();
    mistakeCount = 0;
    completed = false;
    _mistakeReason.Stop();
    if (mistakeReasonGroup) mistakeReasonGroup->node().SetActive(false);
    if (completePanel) completePanel->SetActive(false);
    ShowMistakes();
    if (!levelContainer) return;
    // Build gets a copy, so the stored request stays as it came for the next restart.
    nlohmann::json level = _request.level;
    const LevelLoad load = LevelLoader::Build(level, "figure", *levelContainer);
    if (errorText) errorText->SetActive(!load.level);
    if (!load.level) {
        engine::Log::Error(load.error);
        return;
    }
    // The figure has no final picture of its own: its lines stay when it is complete.
    if (load.level->image) {
        load.level->image->Destroy();
        load.level->image = nullptr;
    }
    // Set only once Build has succeeded; after a failure it stays null and level() returns null.
    _level = load.root;
    load.root->SetActive(true);
}

void FigurePlayWindow::ShowMistakes() {
    // No mistakes leaves the text blank; three give "× 3".
    if (mistakes) mistakes->text = mistakeCount > 0 ? "× " + std::to_string(mistakeCount) : "";
}

void FigurePlayWindow::SetSubtitle(const std::string& id, std::vector<std::string> values) {
    if (!subtitle) return;
    subtitle->node().SetActive(!id.empty());
    if (id.empty()) return;
    if (auto* item = subtitle->node().GetComponent<LocalizedItem>()) {
        item->values = std::move(values);
        item->SetStringId(id);
    }
}

void FigurePlayWindow::OnButtonBack() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    auto back = _request.onBack ? _request.onBack : defaultBack;
    if (back) back();
}

void FigurePlayWindow::OnButtonRestart() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    Place();
}

void FigurePlayWindow::ReportMistake(MistakeReason reason) {
    ++mistakeCount;
    ShowMistakes();
    AudioSettings::PlaySound(SoundTypes::ErrorElement);
    Vibration::Feedback();
    if (!mistakeReasonText || !mistakeReasonGroup) return;
    // The notice of an earlier mistake is stopped first, so two tasks never drive the same text
    // and group.
    _mistakeReason.Stop();
    _mistakeReason =
        StartTask(ShowMistakeReasonNotice(*mistakeReasonText, *mistakeReasonGroup, reason));
}

void FigurePlayWindow::ReportComplete() {
    // Repeated reports are ignored until Place resets the flag, so onComplete runs once per
    // placement.
    if (completed) return;
    completed = true;
    if (_level)
        if (auto* level = _level->GetComponent<BaseLevel>())
            for (GameLine* line : level->gameLines()) line->node().SetActive(true);
    if (completePanel) completePanel->SetActive(true);
    if (_request.onComplete) _request.onComplete();
}

BaseLevel* FigurePlayWindow::level() const {
    return _level ? _level->GetComponent<BaseLevel>() : nullptr;
}

bool FigurePlayWindow::IsShowing(const BaseLevel& level) const {
    // While no level is set, which includes the time Build is running, any level counts as
    // showing.
    return !_level || _level.Get() == &level.node();
}

}  // namespace unbroken
