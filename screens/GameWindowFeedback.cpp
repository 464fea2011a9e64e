// The game screen's answer to a mistake: an error marker where the finger was (from a ring of
// reused markers), a sound and a vibration, a shake of the drawn stroke, the hearts, and after
// the last life a "death" interstitial followed by a refill of the lives on the same level.
#include <algorithm>

#include "common/URandom.h"
#include "config/GameSettings.h"
#include "core/BaseLevel.h"
#include "core/LineData.h"
#include "core/LineDraw.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/ui/Polyline.h"
#include "flow/GameController.h"
#include "monetisation/AdsManager.h"
#include "screens/ErrorWidget.h"
#include "screens/GameWindow.h"
#include "screens/LifeWidget.h"
#include "services/AudioSettings.h"
#include "services/MistakeReasonNotice.h"
#include "services/Vibration.h"

namespace unbroken {

namespace {

// Answers a mistake with several tasks that run side by side. ShowError starts the marker, the
// reason text and the shake, and with no lives left also AfterDeath, which waits for the stroke to
// empty. CreateErrorWidgetBuffer must have filled the ring before markers can appear. The stroke
// is looked up through the controller on each use, since the level can change while a task waits.
LineDraw* CurrentStroke() {
    GameController* controller = GameController::instance;
    BaseLevel* level = controller ? controller->currentLevel.Get() : nullptr;
    return level ? level->lineDraw : nullptr;
}

void RotatePieces(float angle) {
    LineDraw* stroke = CurrentStroke();
    if (!stroke) return;
    for (const LineData& piece : stroke->lineDatas)
        if (piece.line) piece.line->node().localRotation = angle;
}

}  // namespace

// Can be called again: it starts from an empty ring and index 0. Without a container or template
// name the ring stays empty, and mistakes then give sound and vibration only.
void GameWindow::CreateErrorWidgetBuffer() {
    _errorWidgetBuffer.clear();
    _errorWigetIndex = 0;
    if (!errorMarkers.errorContainer || errorMarkers.errorWidget.empty()) return;
    for (int i = 0; i < ErrorWidgetBufferSize; ++i) {
        engine::Node* marker = engine::Templates::Instantiate(errorMarkers.errorWidget,
                                                              *errorMarkers.errorContainer, false);
        ErrorWidget* widget = marker ? marker->GetComponent<ErrorWidget>() : nullptr;
        if (!widget) {
            engine::Log::Error("Error marker template '" + errorMarkers.errorWidget +
                               "' has no ErrorWidget");
            if (marker) marker->Destroy();
            // One unusable marker empties the whole ring, so ShowErrorWithDelay sees either a full
            // set or none.
            _errorWidgetBuffer.clear();
            return;
        }
        marker->SetActive(false);
        _errorWidgetBuffer.emplace_back(widget);
    }
}

void GameWindow::ShowError() {
    StartTask(ShowErrorWithDelay());
    if (GameController* controller = GameController::instance) {
        // The previous reason stops first, so two tasks don't drive the same text and its opacity
        // at once.
        _mistakeReason.Stop();
        _mistakeReason = StartTask(ShowMistakeReason(controller->lastMistakeReason));
    }
    StartTask(ShakeLine());
    // Reads the count as it stands now, so the controller has to take the life before it raises
    // onError.
    if (GameController* controller = GameController::instance;
        controller && controller->LifeCount() <= 0)
        StartTask(AfterDeath());
}

engine::Task GameWindow::ShowErrorWithDelay() {
    co_await engine::NextFrame();
    AudioSettings::PlaySound(SoundTypes::ErrorElement);
    Vibration::Feedback();
    if (_errorWidgetBuffer.empty()) co_return;
    // Steps before use, so the first mistake takes marker 1, and with 20 markers index 19 is
    // followed by 0. The test for an empty ring above keeps the remainder from dividing by zero.
    _errorWigetIndex = (_errorWigetIndex + 1) % static_cast<int>(_errorWidgetBuffer.size());
    ErrorWidget* marker = _errorWidgetBuffer[_errorWigetIndex].Get();
    if (!marker) co_return;
    if (!showErrorOnScreenCenter) {
        engine::Vec3 world =
            engine::Engine::Current()->camera.ScreenToWorldPoint(lastTouchPosition);
        // The marker is laid on the z = 0 plane, whatever depth the camera conversion returns.
        world.z = 0;
        marker->node().SetPosition(world);
    }
    // The flag holds for one marker only; the next one goes to the finger again.
    showErrorOnScreenCenter = false;
    marker->Init();
}

engine::Task GameWindow::ShowMistakeReason(MistakeReason reason) {
    engine::Text* text = errorMarkers.reasonText.Get();
    engine::CanvasGroup* group = errorMarkers.reasonGroup.Get();
    if (!text || !group) co_return;
    co_await ShowMistakeReasonNotice(*text, *group, reason);
}

engine::Task GameWindow::ShakeLine() {
    float time = GameSettings::Instance().shakeDuration;
    float angle = 0;
    while (time > 0) {
        const GameSettings& settings = GameSettings::Instance();
        time -= engine::Engine::Current()->time.deltaTime;
        const float r = URandom::gameplay().Range(-1.0f, 1.0f);
        // Goes part of the way to a new random angle each frame. With an amount of 10 and a
        // smoothness of 0.5, a draw of 1 turns 0 into 5, and a draw of -1 then gives 5 + (-10 - 5)
        // * 0.5 = -2.5.
        angle += (r * settings.shakeAmount - angle) * engine::Clamp01(settings.shakeSmooth);
        RotatePieces(angle);
        co_await engine::NextFrame();
    }
    // The last random angle would otherwise stay on the pieces.
    RotatePieces(0);
}

engine::Task GameWindow::AfterDeath() {
    // The stroke rolls back after the mistake; the advertisement waits until it is gone.
    while (LineDraw* stroke = CurrentStroke()) {
        if (stroke->lineDatas.empty()) break;
        co_await engine::NextFrame();
    }
    if (AdsManager* ads = AdsManager::Instance) ads->ShowVideo(false, "death", {}, true);
    co_await engine::Seconds(0.5);
    // Looked up afresh, because the controller may have changed during the waits.
    if (GameController* controller = GameController::instance) controller->ResetLifeCount();
}

void GameWindow::OnLifeCountChange(int lifeCount) {
    if (!lifeWidget) return;
    if (auto* hearts = lifeWidget->GetComponent<LifeWidget>()) hearts->SetLifeCount(lifeCount);
}

}  // namespace unbroken
