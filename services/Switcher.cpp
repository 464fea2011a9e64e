// The switch's knob movement, pictures and track colour.
#include "services/Switcher.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "services/AudioSettings.h"

namespace unbroken {
namespace {

// Slides a knob toward the end that matches `state`, one frame's step at a time, and takes the
// track colour from where the knob is, not from the state. OnEnable has to run first: it measures
// the distance between the ends that Tint divides by and the size that UpdateButton applies.
// SwapState changes the state and picture at once, while the slide follows in later Update calls.
// An external target or picture, while set, takes precedence over the state's own.
engine::Vec3 MoveTowards(engine::Vec3 current, engine::Vec3 target, float maxDelta) {
    const engine::Vec3 delta = target - current;
    const float length = delta.Length();
    if (length <= maxDelta || length <= 1e-6f) return target;
    return current + delta * (maxDelta / length);
}

float FrameTime() {
    auto* engine = engine::Engine::Current();
    return engine ? engine->time.deltaTime : 0;
}

}  // namespace

engine::Vec3 Switcher::StateEnd() const {
    const auto& end = state ? rightTransform : leftTransform;
    return end ? end->localPosition() : engine::Vec3{};
}

void Switcher::OnEnable() {
    // Measured only while unset, because UpdateButton later writes this size, or an external
    // picture's, into the same rect.
    if (_size <= 0 && buttonImage) _size = buttonImage->node().rect().sizeDelta.x;
    _backgroundImage = node().GetComponent<engine::Image>();
    if (leftTransform && rightTransform)
        _distance =
            engine::Vec3::Distance(leftTransform->localPosition(), rightTransform->localPosition());
    externalTransform = nullptr;
    externalImage = nullptr;
    if (!notUseDefaultState) state = false;
    if (buttonTransform) buttonTransform->SetLocalPosition(StateEnd());
    UpdateButton();
    Tint();
}

void Switcher::Update() {
    if (buttonTransform) {
        const float step = switchSpeed * FrameTime();
        if (externalTransform) {
            // World positions are used here because an external target need not share the knob's
            // parent.
            buttonTransform->SetPosition(
                MoveTowards(buttonTransform->position(), externalTransform->position(), step));
        } else if (instantStateChange) {
            // One request skips one slide; it stays pending while an external target is followed.
            instantStateChange = false;
            buttonTransform->SetLocalPosition(StateEnd());
        } else {
            buttonTransform->SetLocalPosition(
                MoveTowards(buttonTransform->localPosition(), StateEnd(), step));
        }
    }
    Tint();
}

void Switcher::Tint() {
    if (!useColor || !_backgroundImage || !buttonTransform || !leftTransform) return;
    _distanceToLeft =
        engine::Vec3::Distance(leftTransform->localPosition(), buttonTransform->localPosition());
    // With ends 80 apart and the knob 20 from the left, t is 0.25; coinciding ends give 0, hence
    // leftColor.
    const float t = _distance > 0 ? std::clamp(_distanceToLeft / _distance, 0.0f, 1.0f) : 0;
    _backgroundImage->color = engine::Color::Lerp(leftColor, rightColor, t);
}

void Switcher::SwapState() {
    state = !state;
    UpdateButton();
    onChangeState.Invoke(state);
    AudioSettings::PlaySound(SoundTypes::SwipeWindow);
}

void Switcher::UpdateButton() {
    if (!buttonImage) return;
    if (externalImage) {
        buttonImage->sprite = externalImage->sprite;
        buttonImage->color = externalImage->color;
        buttonImage->node().rect().sizeDelta = externalImage->node().rect().sizeDelta;
        return;
    }
    if (const auto& picture = state ? rightImage : leftImage) {
        buttonImage->sprite = picture->sprite;
        buttonImage->color = picture->color;
    }
    buttonImage->node().rect().sizeDelta = {_size, _size};
}

void Switcher::SetExternal(engine::Node* target, engine::Image* image) {
    externalTransform = target;
    externalImage = image;
    UpdateButton();
}

}  // namespace unbroken
