// The bar's animation runs on the shared task host, so a completion keeps filling its segment
// even while the screen's own nodes change; it checks every frame that the bar still exists.
#include "menus/IQBar.h"

#include <algorithm>
#include <string>

#include "core/TaskHost.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "flow/GameController.h"
#include "menus/IQLevelPresenter.h"
#include "persistence/UserCompleteLevelTable.h"
#include "persistence/UserDBManager.h"

namespace unbroken {
namespace {

float FrameTime() {
    return engine::Engine::Current()->time.deltaTime;
}

void SetScale(const engine::Ref<engine::Node>& node, float scale) {
    if (node) node->localScale = {scale, scale, scale};
}

}  // namespace

int IQBar::CompletedLevelCount() const {
    if (presenter) return presenter->CompletedLevelCount();
    return UserDBManager::userCompleteLevel ? UserDBManager::userCompleteLevel->Count() : 0;
}

void IQBar::Start() {
    UpdateBeginEnd();
    if (GameController* controller = GameController::instance) {
        _controller = controller;
        _completeToken = controller->onLevelComplete.Subscribe([this] { OnLevelComplete(); });
    }
}

void IQBar::OnDestroy() {
    if (_controller) _controller->onLevelComplete.Unsubscribe(_completeToken);
}

void IQBar::UpdateBeginEnd() {
    const int segments = static_cast<int>(fillImages.size());
    const int n = CompletedLevelCount();
    _lastCompleteCount = n;
    if (segments == 0) return;
    const int block = n / segments;
    if (beginText) beginText->text = std::to_string(block * segments);
    if (endText) endText->text = std::to_string(segments * (block + 1));
    _currentLevelIndex = n - block * segments;
    for (int i = 0; i < segments; ++i)
        if (fillImages[i]) fillImages[i]->fillAmount = i < _currentLevelIndex ? 1.0f : 0.0f;
}

void IQBar::OnLevelComplete() {
    TaskHost(*this).StartTask(Animate(this));
}

engine::Task IQBar::Animate(engine::Ref<IQBar> bar) {
    if (!bar) co_return;
    const int segments = static_cast<int>(bar->fillImages.size());
    if (bar->CompletedLevelCount() == bar->_lastCompleteCount || segments == 0) {
        bar->UpdateBeginEnd();
        co_return;
    }
    const int index = std::min(bar->_currentLevelIndex, segments - 1);
    for (float p = 0; p < 1;) {
        p = std::min(1.0f, p + FrameTime() / std::max(bar->fillTime, 1e-6f));
        if (bar->fillImages[index]) bar->fillImages[index]->fillAmount = p;
        co_await engine::NextFrame();
        if (!bar) co_return;
    }
    if (index + 1 < segments) {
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
