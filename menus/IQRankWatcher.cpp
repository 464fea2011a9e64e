// Rank comparison before and after each completion.
#include "menus/IQRankWatcher.h"

#include "flow/GameController.h"
#include "menus/IQLevelPopup.h"
#include "menus/IQLevelPresenter.h"

namespace unbroken {

void IQRankWatcher::Start() {
    if (presenter) _rank = presenter->GetPlayerIQLevel();
    if (GameController* controller = GameController::instance)
        _levelComplete =
            engine::Subscription<>(controller->onLevelComplete, [this] { OnLevelComplete(); });
}

void IQRankWatcher::OnDestroy() {
    _levelComplete.Reset();
}

void IQRankWatcher::OnLevelComplete() {
    if (!presenter) return;
    const int rank = presenter->GetPlayerIQLevel();
    if (rank <= _rank) return;
    _rank = rank;
    StartTask(Announce());
}

engine::Task IQRankWatcher::Announce() {
    co_await engine::Seconds(delay);
    // Checked after the wait because either object may have gone during the delay.
    if (!presenter || !popup) co_return;
    presenter->LoadData();  // the ranks' format ids are filled in by the presenter
    popup->ChangeResultData(*presenter);
    popup->StartTask(popup->ShowPopup());
}

}  // namespace unbroken
