// The reason's string and its fade.
#include "services/MistakeReasonNotice.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "services/LocaleService.h"

namespace unbroken {

// Turns a mistake's reason into a string id and runs a task that writes its text, shows the group
// and sets the alpha anew each frame. The task holds references, so the text and the group must
// outlive it.
const char* MistakeReasonTextId(MistakeReason reason) {
    switch (reason) {
        case MistakeReason::LineTraced:
            return "mistake_line_traced";
        case MistakeReason::DeadEnd:
            return "mistake_dead_end";
        case MistakeReason::Crossing:
            return "mistake_crossing";
        case MistakeReason::FingerLifted:
            return "mistake_finger_lifted";
    }
    return "mistake_line_traced";
}

engine::Task ShowMistakeReasonNotice(engine::Text& text, engine::CanvasGroup& group,
                                     MistakeReason reason) {
    auto* locale = LocaleService::Instance();
    const std::string id = MistakeReasonTextId(reason);
    text.text = locale ? locale->GetString(id) : id;
    constexpr float FadeIn = 0.15f, Hold = 1.4f, FadeOut = 0.35f;
    group.node().SetActive(true);
    for (float t = 0; t < FadeIn + Hold + FadeOut; t += engine::Engine::Current()->time.deltaTime) {
        // Alpha rises, stays at 1 and falls: at t = 1.725 the fade-out is 0.175 s old, so alpha is
        // 1 - 0.175 / 0.35 = 0.5.
        group.alpha =
            t < FadeIn ? t / FadeIn : (t < FadeIn + Hold ? 1 : 1 - (t - FadeIn - Hold) / FadeOut);
        co_await engine::NextFrame();
    }
    // The last frame drawn in the loop is usually short of zero.
    group.alpha = 0;
    group.node().SetActive(false);
}

}  // namespace unbroken
