// Counting complete targets.
#include "core/MultyTriggerCounter.h"

namespace unbroken {

void MultyTriggerCounter::Start() {
    for (const auto& target : targets) {
        if (!target) continue;
        _watches.emplace_back(target->onComplete, [this] { OnActivate(); });
        _watches.emplace_back(target->onReset, [this] { OnReset(); });
    }
}

void MultyTriggerCounter::OnDestroy() {
    _watches.clear();
}

// Counts from scratch instead of adding one per event, so a target that reports twice still counts
// once. With a counter of 4 and one complete target, progress is 0.25; a counter of zero or less
// gives 1.
void MultyTriggerCounter::Recount() {
    _currentCounter = 0;
    for (const auto& target : targets)
        if (target && target->Complete()) ++_currentCounter;
    progress = counter > 0 ? static_cast<float>(_currentCounter) / counter : 1.0f;
}

void MultyTriggerCounter::OnActivate() {
    if (Complete()) return;
    Recount();
    if (_currentCounter >= counter) SetComplete();
}

void MultyTriggerCounter::OnReset() {
    Recount();
    // More targets than needed may be complete: with a counter of 2, falling from 3 to 2 keeps the
    // completion.
    if (_currentCounter < counter && Complete()) Reset();
}

}  // namespace unbroken
