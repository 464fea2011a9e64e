// The hint: starting and stopping it, and the task that walks the solution path, dropping
// fading dots on the game screen and, on tutorial levels, moving a pointing hand with the head.
#include <algorithm>
#include <cmath>

#include "config/GameSettings.h"
#include "core/BaseLevel.h"
#include "core/LevelHost.h"
#include "core/TaskHost.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Templates.h"

namespace unbroken {

namespace {

// Asked afresh at every use: the screen may go away while a hint runs.
LevelHintView* Screen() {
    LevelHost* host = LevelHost::Current();
    return host ? host->HintView() : nullptr;
}

}  // namespace

void BaseLevel::StartTutorialHint() {
    const LevelHost* host = LevelHost::Current();
    if (hintOrder.empty() || !host) return;
    const int position = host->CurrentLevelIndex();
    const bool firstLevels =
        position >= 1 && position <= GameSettings::Instance().tutorialLevelCount;
    if (firstLevels || !lessonText.empty()) ShowHint(true);
}

void BaseLevel::ShowHint(bool isTutorial) {
    if (hintOrder.empty()) {
        engine::Log::Error("Hint order is empty!");
        return;
    }
    LevelHintView* window = Screen();
    if (window && window->HintLineShown()) return;
    // Without a hint overlay the running task is what says a hint is showing.
    if ((!window || !window->HasHintLine()) && hintTask && hintTask->IsRunning()) return;

    if (isTutorial) {
        if (window) window->HideHintButton();
    } else if (LevelHost* host = LevelHost::Current()) {
        host->ReportHintUsed();
    }
    if (window) window->ActivateHint();
    hintTask = TaskHost(*this).StartTask(StartHintAnimation(isTutorial));
}

void BaseLevel::HideHint() {
    if (!hintTask) return;
    hintTask->Stop();
    if (LevelHintView* window = Screen()) window->HideHintLine();
    hintTask.reset();
}

void BaseLevel::OnDestroy() {
    // A level replaced in the session is destroyed after its successor has started, and the
    // overlay may already show the successor's hint.
    const LevelHost* host = LevelHost::Current();
    if (host && !host->IsShowing(*this)) return;
    if (LevelHintView* window = Screen()) window->DeactivateHint();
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
    LevelHintView* window = Screen();
    const std::string handTemplate = window ? window->TutorialHandTemplate() : std::string();
    if (isTutorial && !handTemplate.empty() && engine::Templates::Has(handTemplate)) {
        hand = engine::Templates::Instantiate(handTemplate, node());
        if (hand) {
            hand->SetActive(true);
            hand->SetAsLastSibling();
        }
    }
    if (window) window->ShowTutorialText(isTutorial, self->lessonText);

    float p = 0;
    auto& engine = *engine::Engine::Current();
    while (true) {
        if (over()) break;
        window = Screen();
        if (window && window->HintPaused()) {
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
