// Feedback vibration through the haptics port.
#include "services/Vibration.h"

#include "config/GameSettings.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "services/HapticsPort.h"

namespace unbroken {
namespace {

// Both haptic calls pass the player's switch here, read afresh on each call, so a change in the
// settings counts from the next vibration. Feedback relies on those two calls and has no check of
// its own.
bool VibrationIsOn() {
    // A null `user` counts as vibration on, and the short circuit keeps it from being
    // dereferenced.
    return !UserDBManager::user || UserDBManager::user->Current().isVibration;
}

}  // namespace

void Vibration::Vibrate(int64_t milliseconds, int amplitude) {
    HapticsPort* port = HapticsPort::Current();
    if (!VibrationIsOn() || !port) return;
    port->Vibrate(milliseconds, amplitude);
}

void Vibration::ImpactLight() {
    HapticsPort* port = HapticsPort::Current();
    if (!VibrationIsOn() || !port) return;
    port->ImpactLight();
}

void Vibration::Feedback() {
    const GameSettings& settings = GameSettings::Instance();
    Vibrate(settings.vibrationDuration, settings.vibrationAmplitude);
    ImpactLight();
}

}  // namespace unbroken
