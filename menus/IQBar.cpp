// The bar's animation runs on the shared task host, so a completion keeps filling its segment
// even while the screen's own nodes change; it checks every frame that the bar still exists.
#include "menus/IQBar.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "config/GameSettings.h"
#include "core/TaskHost.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "flow/GameController.h"
#include "menus/IQLevelPresenter.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserRecord.h"
#include "persistence/UserTable.h"

namespace unbroken {
namespace {

float FrameTime() {
    return engine::Engine::Current()->time.deltaTime;
}

void SetScale(const engine::Ref<engine::Node>& node, float scale) {
    if (node) node->localScale = {scale, scale, scale};
}

// The last level of the play order, where the bar's last block ends.
int LastLevel() {
    const size_t levels = GameSettings::Instance().levelOrders.size();
    return levels == 0
               ? std::numeric_limits<int>::max()
               : static_cast<int>(std::min<size_t>(levels, std::numeric_limits<int>::max()));
}

}  // namespace

int IQBar::CompletedLevelCount() const {
    if (presenter) return presenter->CompletedLevelCount();
    return UserDBManager::user ? UserDBManager::user->Current().levelCompleteCount.GetValue() : 0;
}

void IQBar::Start() {
    UpdateBeginEnd();
    if (GameController* controller = GameController::instance)
        _levelComplete =
            engine::Subscription<>(controller->onLevelComplete, [this] { OnLevelComplete(); });
}

void IQBar::OnDestroy() {
    _levelComplete.Reset();
}

void IQBar::UpdateBeginEnd() {
    ShowCount(CompletedLevelCount());
}

void IQBar::ShowCount(int completed) {
    const int segments = static_cast<int>(fillImages.size());
    const int last = LastLevel();
    const int n = std::clamp(completed, 0, last);
    _lastCompleteCount = completed;
    if (segments == 0) return;
    // With every level done the bar stays on the full last block rather than opening an empty
    // one past the end.
    const int block = n == last && n > 0 ? (n - 1) / segments : n / segments;
    _blockBegin = block * segments;
    _blockEnd =
        static_cast<int>(std::min<int64_t>(static_cast<int64_t>(segments) * (block + 1), last));
    if (beginText) beginText->text = std::to_string(_blockBegin);
    if (endText) endText->text = std::to_string(_blockEnd);
    _currentLevelIndex = n - _blockBegin;
    for (int i = 0; i < segments; ++i) {
        if (!fillImages[i]) continue;
        fillImages[i]->fillAmount = i < _currentLevelIndex ? 1.0f : 0.0f;
        // A segment is drawn on its slot, which carries its track.
        if (engine::Node* slot = fillImages[i]->node().parent())
            slot->SetActive(i < ShownSegments());
    }
}

int IQBar::ShownSegments() const {
    return std::clamp(_blockEnd - _blockBegin, 0, static_cast<int>(fillImages.size()));
}

void IQBar::OnLevelComplete() {
    TaskHost(*this).StartTask(Animate(this));
}

engine::Task IQBar::Animate(engine::Ref<IQBar> bar) {
    if (!bar) co_return;
    const int segments = static_cast<int>(bar->fillImages.size());
    const int completed = bar->CompletedLevelCount();
    if (completed == bar->_lastCompleteCount || segments == 0) {
        bar->UpdateBeginEnd();
        co_return;
    }
    // The bar starts from the count before this completion, so levels passed in between (a
    // skip) are already shown and the segment filled is this level's own.
    bar->ShowCount(completed - 1);
    const int shown = std::max(1, bar->ShownSegments());
    const int index = std::min(bar->_currentLevelIndex, shown - 1);
    for (float p = 0; p < 1;) {
        p = std::min(1.0f, p + FrameTime() / std::max(bar->fillTime, 1e-6f));
        if (bar->fillImages[index]) bar->fillImages[index]->fillAmount = p;
        co_await engine::NextFrame();
        if (!bar) co_return;
    }
    if (index + 1 < shown) {
        bar->UpdateBeginEnd();
        co_return;
    }
    // The pulse grows in the first half of animateTime and shrinks in the second; the bar moves
    // on to the next block at its peak.
    const float halfTime = std::max(bar->animateTime / 2, 1e-6f);
    for (float p = 0; p < 1;) {
        p = std::min(1.0f, p + FrameTime() / halfTime);
        SetScale(bar->endCircleTransform, 1 + (bar->animateScale - 1) * p);
        co_await engine::NextFrame();
        if (!bar) co_return;
    }
    bar->UpdateBeginEnd();
    for (float p = 0; p < 1;) {
        p = std::min(1.0f, p + FrameTime() / halfTime);
        SetScale(bar->endCircleTransform, bar->animateScale - (bar->animateScale - 1) * p);
        co_await engine::NextFrame();
        if (!bar) co_return;
    }
}

}  // namespace unbroken
