// The settings screen's switches, back button and swipe.
#include "services/SettingsWindow.h"

#include "engine/Engine.h"
#include "flow/GameLoader.h"
#include "flow/GameSettings.h"
#include "monetisation/AdsManager.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "screens/WindowManager.h"
#include "services/AudioSettings.h"
#include "services/LocaleService.h"
#include "services/Vibration.h"

namespace unbroken {
namespace {

UserRecord* User() {
    return UserDBManager::user ? &UserDBManager::user->Current() : nullptr;
}

std::string StateText(bool on) {
    auto* locale = LocaleService::Instance();
    return locale ? locale->GetString(on ? "settings_on" : "settings_off") : (on ? "On" : "Off");
}

}  // namespace

void SettingsWindow::OnEnable() {
    _canSwipe = false;
    auto& input = engine::Engine::Current()->input;
    _fingerDownToken = input.onFingerDown.Subscribe([this](engine::Vec2) { OnFingerDown(); });
    _gestureToken = input.onGesture.Subscribe([this](engine::Vec2 delta) { OnGesture(delta); });
    if (buttonDisableAds) buttonDisableAds->SetActive(User() && !User()->disableAds);
    if (buttonSwitchLanguage) buttonSwitchLanguage->SetActive(false);
}

void SettingsWindow::OnDisable() {
    _canSwipe = false;
    if (auto* engine = engine::Engine::Current()) {
        engine->input.onFingerDown.Unsubscribe(_fingerDownToken);
        engine->input.onGesture.Unsubscribe(_gestureToken);
    }
}

void SettingsWindow::OnWindowShow(const std::any& showParams) {
    BaseWindow::OnWindowShow(showParams);
    if (buttonBack) buttonBack->SetActive(true);
    if (buttonRestorePurchases) buttonRestorePurchases->SetActive(false);
    RefreshStates();
}

void SettingsWindow::RefreshStates() {
    const UserRecord* user = User();
    if (!user) return;
    if (musicState) musicState->text = StateText(user->isMusic);
    if (soundState) soundState->text = StateText(user->isSound);
    if (vibrationState) vibrationState->text = StateText(user->isVibration);
}

void SettingsWindow::OnFingerDown() {
    _canSwipe = true;
}

void SettingsWindow::OnGesture(engine::Vec2 delta) {
    if (!_canSwipe) return;
    auto* settings = GameSettings::Instance();
    const float threshold = settings ? static_cast<float>(settings->deltaSwipeForWindows) : 20.0f;
    if (delta.x > threshold && std::abs(delta.x) > std::abs(delta.y)) OnButtonBackClicked();
}

void SettingsWindow::OnButtonBackClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    WindowManager::OnBackButtonClicked();
    if (auto* ads = AdsManager::Instance)
        ads->ShowVideo(false, "hide_setting_window", nullptr, false);
}

void SettingsWindow::OnChangeMusicSwitcherState(bool state) {
    if (UserRecord* user = User()) {
        user->isMusic = state;
        user->Save();
    }
    if (GameLoader::instance && GameLoader::instance->music)
        GameLoader::instance->music->SetEnabled(state);
}

void SettingsWindow::OnChangeSoundSwitcherState(bool state) {
    if (UserRecord* user = User()) {
        user->isSound = state;
        user->Save();
    }
}

void SettingsWindow::OnChangeVibrationSwitcherState(bool state) {
    if (UserRecord* user = User()) {
        user->isVibration = state;
        user->Save();
    }
    Vibration::Feedback();
}

void SettingsWindow::FlipMusic() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (const UserRecord* user = User()) OnChangeMusicSwitcherState(!user->isMusic);
    RefreshStates();
}

void SettingsWindow::FlipSound() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (const UserRecord* user = User()) OnChangeSoundSwitcherState(!user->isSound);
    RefreshStates();
}

void SettingsWindow::FlipVibration() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (const UserRecord* user = User()) OnChangeVibrationSwitcherState(!user->isVibration);
    RefreshStates();
}

}  // namespace unbroken
