// The marker's fade runs on the shared task host, so it finishes even while the marker's own
// parent is hidden.
#include "screens/ErrorWidget.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/TaskHost.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace unbroken {

void ErrorWidget::Init() {
    node().SetActive(true);
    if (anima && anima->clip) anima->Play();
    TaskHost(*this).StartTask(Fade(this));
}

engine::Task ErrorWidget::Fade(engine::Ref<ErrorWidget> marker) {
    float p = 0;
    while (marker) {
        if (p >= 1) {
            if (marker->playProgramAnimation && marker->canvasGroup) marker->canvasGroup->alpha = 0;
            marker->node().SetActive(false);
            co_return;
        }
        p += engine::Engine::Current()->time.deltaTime / std::max(marker->showTime, 1e-6f);
        if (marker->playProgramAnimation) {
            const float opacity =
                std::max(0.0f, std::sin(std::min(p, 1.0f) * std::numbers::pi_v<float>));
            if (marker->canvasGroup) marker->canvasGroup->alpha = opacity;
            marker->node().localScale = {opacity, opacity, 1};
        }
        co_await engine::NextFrame();
    }
}

}  // namespace unbroken
