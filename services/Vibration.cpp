// Feedback vibration through the haptics port.
#include "services/Vibration.h"

#include "config/GameSettings.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "services/HapticsPort.h"

namespace unbroken {
namespace {

// Passes vibration requests to a haptics port held as a non-owning pointer, dropping them silently
// when the player's switch is off or no port is set.
HapticsPort* g_haptics = nullptr;

bool VibrationIsOn() {
    // With no user table the switch counts as on, and the order of the tests keeps Current() from
    // being called through null.
    return !UserDBManager::user || UserDBManager::user->Current().isVibration;
}

}  // namespace

HapticsPort* HapticsPort::Current() {
    return g_haptics;
}
void HapticsPort::SetCurrent(HapticsPort* port) {
    g_haptics = port;
}

void Vibration::Vibrate(int64_t milliseconds, int amplitude) {
    if (!VibrationIsOn() || !g_haptics) return;
    g_haptics->Vibrate(milliseconds, amplitude);
}

void Vibration::ImpactLight() {
    if (!VibrationIsOn() || !g_haptics) return;
    g_haptics->ImpactLight();
}

void Vibration::Feedback() {
    const GameSettings& settings = GameSettings::Instance();
    Vibrate(settings.vibrationDuration, settings.vibrationAmplitude);
    ImpactLight();
}

}  // namespace unbroken
