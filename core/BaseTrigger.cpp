// Trigger state changes and their events.
#include "core/BaseTrigger.h"

namespace unbroken {

void BaseTrigger::Reset() {
    onPreReset.Invoke();
    progress = 0;
    _complete = false;
    onReset.Invoke();
}

void BaseTrigger::SetComplete() {
    if (_complete) return;
    _complete = true;
    progress = 1;
    onComplete.Invoke();
}

}  // namespace unbroken
