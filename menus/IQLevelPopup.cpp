// Rank pop-up contents and its wait for the close control.
#include "menus/IQLevelPopup.h"

#include <string>
#include <vector>

#include "common/TextFormat.h"
#include "engine/Node.h"
#include "menus/IQLevelPresenter.h"
#include "services/LocaleService.h"
#include "services/LocalizedFormat.h"

namespace unbroken {
// Fills a rank card from the presenter and shows it as a task that runs until DisablePopup.
// ChangeResultData writes texts and pictures without showing anything, so it has to run before
// ShowPopup for the card to carry the current rank. ShowPopup polls _popUpEnabled once a frame,
// and DisablePopup ends the wait by clearing it. The badge is hidden on enable and while the card
// is up, and appears when the card closes.
void IQLevelPopup::OnEnable() {
    ShowBadge(false);
}

void IQLevelPopup::ShowBadge(bool shown) {
    if (iqLevelImage) iqLevelImage->node().SetActive(shown);
    if (iqLevelNumber) iqLevelNumber->node().SetActive(shown);
}

void IQLevelPopup::ChangeResultData(const IQLevelPresenter& presenter) {
    const auto& ranks = presenter.LevelData();
    if (ranks.empty()) return;
    _currentLevelIdx = presenter.GetPlayerIQLevel();
    // The presenter's index must lie within its own table, as this access is unchecked; an empty
    // table has already returned above.
    const IQLevelData& rank = ranks[_currentLevelIdx];
    if (iqLevelImage) iqLevelImage->sprite = rank.levelSprite;
    if (popUpImage) popUpImage->sprite = rank.levelSprite;
    const std::string number =
        LocalizedFormat(rank.levelNumberText, {std::to_string(rank.levelIdx + 1)});
    if (iqLevelNumber) iqLevelNumber->text = number;
    if (popUpNewLevelNumber) popUpNewLevelNumber->text = number;
    if (popUpLevelText) {
        // A rank whose name is not in the string table goes without one rather than showing
        // the id.
        LocaleService* locale = LocaleService::Instance();
        const bool named = locale && locale->IsContainsLocale(rank.levelName);
        popUpLevelText->text = named ? locale->GetString(rank.levelName) : std::string();
    }
    if (!nextLevelRequired) return;
    nextLevelRequired->text.clear();
    const size_t next = static_cast<size_t>(_currentLevelIdx) + 1;
    // The top rank has no next one, so its line stays cleared: with 5 ranks and index 4, next is 5
    // and nothing is written.
    if (next < ranks.size()) {
        const int remaining = IQLevelPresenter::LevelsToNext(presenter.CompletedLevelCount(),
                                                             _currentLevelIdx, ranks);
        LocaleService* locale = LocaleService::Instance();
        const std::string id = presenter.LevelsToNextIQLevel();
        // The remaining count is used twice, first to look up the string for that count and then
        // to fill its placeholder.
        nextLevelRequired->text =
            FormatText(locale ? locale->GetString(id, remaining) : "[Error=" + id + "]",
                       {std::to_string(remaining)});
    }
}

engine::Task IQLevelPopup::ShowPopup() {
    if (popUp) popUp->SetActive(true);
    ShowBadge(false);
    if (winnerParticleSystem) {
        winnerParticleSystem->node().SetActive(true);
        std::vector<engine::ParticleEffect*> effects;
        winnerParticleSystem->node().GetComponentsInChildren(effects, true);
        for (auto* effect : effects) effect->Play();
    }
    // Set just before the wait, so a DisablePopup called before ShowPopup does not close the card.
    _popUpEnabled = true;
    while (_popUpEnabled) co_await engine::NextFrame();
    if (popUp) popUp->SetActive(false);
    ShowBadge(true);
}

void IQLevelPopup::DisablePopup() {
    _popUpEnabled = false;
}

}  // namespace unbroken
