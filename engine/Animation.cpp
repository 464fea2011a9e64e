// Advancing and wrapping a clip's time.
#include "engine/Animation.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Animation::Play() {
    if (!clip) return;
    // Offsets apply from where the node is now (a restarted clip's node may have been placed
    // anew); tints to the colour it had when its clip last started from rest, not a tinted one.
    _base.position = node().localPosition();
    if (!_playing)
        if (auto* graphic = node().GetComponent<Graphic>()) _base.color = graphic->color;
    _time = 0;
    _playing = true;
    clip->Sample(node(), _base, 0);
}

void Animation::Update() {
    if (!_playing || !clip) return;
    _time += Engine::Current()->time.deltaTime;
    if (_time < clip->length) {
        clip->Sample(node(), _base, _time);
        return;
    }
    if (clip->wrap == WrapMode::Loop) {
        _time = std::fmod(_time, clip->length);
        clip->Sample(node(), _base, _time);
    } else {
        _time = clip->length;
        _playing = false;
        clip->Sample(node(), _base, clip->length);
    }
    onEnd.Invoke();
}

}  // namespace engine
