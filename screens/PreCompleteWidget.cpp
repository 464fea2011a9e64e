// The banner's growth runs on the shared task host.
#include "screens/PreCompleteWidget.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/TaskHost.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "services/Vibration.h"

namespace unbroken {

void PreCompleteWidget::Init() {
    node().SetActive(true);
    if (animation && animation->clip) animation->Play();
    Vibration::Feedback();
    if (playProgramAnimation) TaskHost(*this).StartTask(Grow(this));
}

engine::Task PreCompleteWidget::Grow(engine::Ref<PreCompleteWidget> banner) {
    float p = 0;
    while (banner && p < 1) {
        p += engine::Engine::Current()->time.deltaTime / std::max(banner->showTime, 1e-6f);
        // Fast at first, then slowing: half the time gives sin(45°), about 0.71. The cap at 1
        // makes an overshooting last step land on full size.
        const float opacity = std::sin(std::min(p, 1.0f) * std::numbers::pi_v<float> / 2);
        if (banner->canvasGroup) banner->canvasGroup->alpha = opacity;
        banner->node().localScale = {opacity, opacity, 1};
        co_await engine::NextFrame();
    }
}

}  // namespace unbroken
