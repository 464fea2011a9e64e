// The changer's wiring, condition and change task. The task runs on the shared task host so a
// changer that hides its own node still finishes its change.
#include "core/Changer.h"

#include "core/LevelHost.h"
#include "core/TaskHost.h"
#include "engine/Node.h"

namespace unbroken {

namespace {

void SetTopPanel(bool active) {
    if (LevelHost* host = LevelHost::Current()) host->SetTopPanelActive(active);
}

}  // namespace

void Changer::OnEnable() {
    for (const auto& trigger : waitForTriggers) {
        if (!trigger) continue;
        _watches.emplace_back(trigger->onComplete, [this] { OnComplete(); });
        _watches.emplace_back(trigger->onReset, [this] { OnReset(); });
    }
}

void Changer::OnDisable() {
    if (resetOnDisable) Reset();
    _watches.clear();
}

bool Changer::ConditionMet() const {
    for (size_t i = 0; i < waitForTriggers.size(); ++i) {
        const BaseTrigger* trigger = waitForTriggers[i].Get();
        const bool complete = trigger && trigger->Complete();
        const bool wanted = invert.empty() || i >= invert.size() ? true : !invert[i];
        if (complete != wanted) return false;
    }
    return true;
}

void Changer::OnComplete() {
    if (Complete()) return;
    if (!ConditionMet()) return;
    TaskHost(*this).StartTask(ChangeWithDelay());
}

void Changer::OnReset() {
    if (resetOnTargetReset) {
        for (auto& node : needToHide)
            if (node) node->SetActive(true);
        for (auto& node : needToShow)
            if (node) node->SetActive(false);
        Reset();
    }
    OnComplete();
}

bool Changer::OwnNodeAmongHidden() const {
    for (const auto& hidden : needToHide)
        if (hidden.Get() == &node()) return true;
    return false;
}

engine::Task Changer::ChangeWithDelay() {
    engine::Ref<Changer> self = this;
    const bool panelOff = disableTopPanelOnComplete;
    if (panelOff) SetTopPanel(false);
    if (delay > 0) co_await engine::Seconds(delay);

    if (self) {
        // Hiding its own node resets a changer that resets on disable, so it completes first
        // and the changers waiting for it still run.
        if (resetOnDisable && OwnNodeAmongHidden()) SetComplete();
        for (auto& hidden : needToHide)
            if (hidden) hidden->SetActive(false);
        for (auto& shown : needToShow) {
            if (!shown) continue;
            if (showInMyPosition) shown->SetPosition(node().position());
            if (showWithMyScale) shown->localScale = node().localScale;
            shown->SetActive(true);
        }
        if (completeDelay > 0) co_await engine::Seconds(completeDelay);
        if (self && !(resetOnDisable && !node().activeInHierarchy())) SetComplete();
    }
    // The panel comes back even when the changer is gone, so it is never left switched off.
    co_await engine::Seconds(1);
    if (panelOff) SetTopPanel(true);
}

}  // namespace unbroken
