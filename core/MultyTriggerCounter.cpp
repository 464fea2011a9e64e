// Counting complete targets.
#include "core/MultyTriggerCounter.h"

namespace unbroken {

// Listens to its targets and recounts the complete ones from scratch on each event it acts on, so
// a repeated event cannot skew the count. OnActivate completes this trigger at the threshold and
// OnReset takes that back below it.
void MultyTriggerCounter::Start() {
    for (const auto& target : targets) {
        if (!target) continue;
        Watch watch{target};
        watch.complete = target->onComplete.Subscribe([this] { OnActivate(); });
        watch.reset = target->onReset.Subscribe([this] { OnReset(); });
        _watches.push_back(watch);
    }
}

void MultyTriggerCounter::OnDestroy() {
    for (auto& watch : _watches) {
        // A target may be destroyed first; the others must drop their handlers, which hold a
        // pointer to this object.
        if (!watch.trigger) continue;
        watch.trigger->onComplete.Unsubscribe(watch.complete);
        watch.trigger->onReset.Unsubscribe(watch.reset);
    }
    _watches.clear();
}

void MultyTriggerCounter::Recount() {
    _currentCounter = 0;
    for (const auto& target : targets)
        if (target && target->Complete()) ++_currentCounter;
    // A threshold of zero or less counts as full progress and avoids the division.
    progress = counter > 0 ? static_cast<float>(_currentCounter) / counter : 1.0f;
}

void MultyTriggerCounter::OnActivate() {
    if (Complete()) return;
    Recount();
    if (_currentCounter >= counter) SetComplete();
}

void MultyTriggerCounter::OnReset() {
    Recount();
    if (_currentCounter < counter && Complete()) Reset();
}

}  // namespace unbroken
