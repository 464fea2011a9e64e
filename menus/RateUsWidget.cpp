// Star choice, the rating report and the store redirect.
#include "menus/RateUsWidget.h"

#include "common/Platform.h"
#include "core/TaskHost.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "monetisation/AnalyticsService.h"
#include "persistence/UserCompleteLevelTable.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserRecord.h"
#include "persistence/UserTable.h"
#include "services/AudioSettings.h"
#include "services/UrlOpener.h"

namespace unbroken {

// Runs the prompt from opening to its answer. Opening clears the profile's request to show it and
// resets the choice, so the player has to pick a star before confirming. Confirming reports the
// rating, saves the rated mark, starts the redirect and hides the prompt; leaving only reports and
// hides. The choice is held as a 0-based star index, with -1 for none.
void RateUsWidget::OnEnable() {
    if (UserDBManager::user) {
        UserRecord& user = UserDBManager::user->Current();
        user.isShowRateDialog = false;
        UserDBManager::SaveRecord(user);
    }
    currentRate = -1;
    OnStarClick(-1);
}

void RateUsWidget::OnStarClick(int starIndex) {
    if (buttonRate)
        if (auto* button = buttonRate->GetComponent<engine::Button>())
            button->interactable = starIndex >= 0;
    currentRate = starIndex;
    // Index 2 lights stars 0 to 2, and -1 lights none. The cast keeps the comparison signed;
    // unsigned, -1 would count as huge and light them all.
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetActive(starIndex >= static_cast<int>(i));
}

std::string RateUsWidget::ShowReason() {
    const int completed =
        UserDBManager::userCompleteLevel ? UserDBManager::userCompleteLevel->Count() : 0;
    return "after_" + std::to_string(completed) + "_levels";
}

void RateUsWidget::OnRateUsClick() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    // Reports stars counted from 1, which leaves 0 free to mean that the player left.
    if (auto* analytics = AnalyticsService::instance)
        analytics->RateUs(ShowReason(), currentRate + 1);
    if (UserDBManager::user) {
        UserRecord& user = UserDBManager::user->Current();
        user.isRateGame = true;
        UserDBManager::SaveRecord(user);
    }
    // The prompt hides below, so the redirect waits on the long-lived host.
    TaskHost(*this).StartTask(RedirectWithDelay(currentRate));
    Hide();
}

void RateUsWidget::OnExitClick() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (auto* analytics = AnalyticsService::instance) analytics->RateUs(ShowReason(), 0);
    Hide();
}

void RateUsWidget::Hide() {
    node().SetActive(false);
}

engine::Task RateUsWidget::RedirectWithDelay(int rate) {
    co_await engine::NextFrame();
    // Index 4 is the fifth star; four stars give 3 and stay in the game.
    if (rate > 3) RedirectToStore();
}

void RateUsWidget::RedirectToStore() {
    UrlOpener::OpenURL("market://details?id=" + Platform::Current().packageIdentifier);
}

}  // namespace unbroken
