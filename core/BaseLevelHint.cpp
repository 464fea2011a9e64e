// The hint: starting and stopping it, and the task that walks the solution path, dropping
// fading dots on the game screen and, on tutorial levels, moving a pointing hand with the head.
#include <algorithm>
#include <cmath>

#include "config/GameSettings.h"
#include "core/BaseLevel.h"
#include "core/TaskHost.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "flow/GameController.h"
#include "screens/GameWindow.h"
#include "screens/WindowManager.h"

namespace unbroken {

namespace {

GameWindow* Screen() {
    if (GameController* controller = GameController::instance; controller && controller->gameWindow)
        return controller->gameWindow.Get();
    return WindowManager::instance ? WindowManager::GetWindow<GameWindow>() : nullptr;
}

bool HintLineShown(const GameWindow* window) {
    return window && window->hintLineObject && window->hintLineObject->activeSelf();
}

}  // namespace

void BaseLevel::StartTutorialHint() {
    const GameController* controller = GameController::instance;
    if (hintOrder.empty() || !controller) return;
    const int position = controller->CurrentLevelIndex();
    if (position >= 1 && position <= GameSettings::Instance().tutorialLevelCount) ShowHint(true);
}

void BaseLevel::ShowHint(bool isTutorial) {
    if (hintOrder.empty()) {
        engine::Log::Error("Hint order is empty!");
        return;
    }
    GameWindow* window = Screen();
    if (HintLineShown(window)) return;
    // Without a hint overlay the running task is what says a hint is showing.
    if ((!window || !window->hintLineObject) && hintTask && hintTask->IsRunning()) return;

    if (isTutorial) {
        if (window && window->hintButton) window->hintButton->SetActive(false);
    } else if (GameController* controller = GameController::instance) {
        controller->hintUsed += 1;
    }
    if (window) window->ActivateHint();
    hintTask = TaskHost(*this).StartTask(StartHintAnimation(isTutorial));
}

void BaseLevel::HideHint() {
    if (!hintTask) return;
    hintTask->Stop();
    if (GameWindow* window = Screen(); window && window->hintLineObject)
        window->hintLineObject->SetActive(false);
    hintTask.reset();
}

void BaseLevel::OnDestroy() {
    if (GameWindow* window = Screen()) window->DeactivateHint();
}

engine::Task BaseLevel::StartHintAnimation(bool isTutorial) {
    // The task runs on the shared host and outlives the level; `self` says whether it still
    // exists, and nothing of the level is touched once it is gone or complete.
    engine::Ref<BaseLevel> self = this;
    auto over = [&self] {
        return !self || self->IsDestroying() || self->node().IsDestroying() || self->complete;
    };
    engine::Ref<engine::Node> hand;
    auto finish = [&hand] {
        if (hand) hand->Destroy();
    };

    co_await engine::Frames(3);
    // A tutorial hint waits for the final picture, when the level has one to prepare.
    if (isTutorial) {
        while (!over() && self->image && !self->_finalGenerated) co_await engine::NextFrame();
    }
    if (over()) co_return;

    const GameSettings& settings = GameSettings::Instance();
    const int dots = std::max(1, static_cast<int>(std::nearbyint(settings.hintSpeed / 300.0f)));
    engine::Ref<GameWindow> window = Screen();
    if (isTutorial && window && !window->tutorialHand.empty() &&
        engine::Templates::Has(window->tutorialHand)) {
        hand = engine::Templates::Instantiate(window->tutorialHand, node());
        if (hand) {
            hand->SetActive(true);
            hand->SetAsLastSibling();
        }
    }
    if (window && window->tutorialText) window->tutorialText->SetActive(isTutorial);

    float p = 0;
    auto& engine = *engine::Engine::Current();
    while (true) {
        if (over()) break;
        window = Screen();
        const bool paused =
            window && (!window->node().activeInHierarchy() ||
                       (window->levelListWidget && window->levelListWidget->activeSelf()));
        if (paused) {
            co_await engine::NextFrame();
            continue;
        }
        const float delta = engine.time.deltaTime * settings.hintSpeed;
        p += delta;
        if (p > _hintLength) {
            p -= _hintLength;
            const double until = engine.time.time + settings.hintShowDelay;
            bool gone = false;
            while (engine.time.time < until) {
                co_await engine::NextFrame();
                if (over()) {
                    gone = true;
                    break;
                }
            }
            if (gone) break;
            window = Screen();
            if (window) window->ActivateHint();
        }
        for (int i = 0; i < dots; ++i) {
            const engine::Vec3 position = GetHintWorldPosition(p - delta / dots * i);
            if (window) window->AddHintPoint(position);
            if (i == 0 && hand) {
                hand->SetPosition(position);
                hand->SetAsLastSibling();
            }
        }
        co_await engine::NextFrame();
    }
    finish();
}

}  // namespace unbroken
