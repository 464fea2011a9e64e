// The settings screen's switches, links, purchase buttons, back button and swipe.
#include "services/SettingsWindow.h"

#include <cmath>

#include "common/Platform.h"
#include "config/GameSettings.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/UrlEscape.h"
#include "flow/GameLoader.h"
#include "monetisation/AdsManager.h"
#include "monetisation/InAppManager.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "screens/WindowManager.h"
#include "services/AudioSettings.h"
#include "services/LocaleService.h"
#include "services/Theme.h"
#include "services/ThemePreference.h"
#include "services/UrlOpener.h"
#include "services/Vibration.h"

namespace unbroken {
namespace {

// Runs the settings screen: showing it connects the switches and sets them from the stored
// settings, and a flipped switch updates the user record, saves it and is set back if saving
// fails. Finger and gesture subscriptions last from OnEnable to OnDisable, the switch handlers
// from OnWindowShow to OnDisable. Waits that may outlast the screen, for a purchase, a restore or
// the rebuild in new colours, run as tasks on the window manager and use no member of the screen.
// The record can be null, so each use checks it first.
UserRecord* User() {
    return UserDBManager::user ? &UserDBManager::user->Current() : nullptr;
}

// Inner spaces stay: "  a b \n" gives "a b". Text of white space alone gives an empty string, and
// past that check the second search must find a character.
std::string Trim(const std::string& text) {
    static constexpr const char* Space = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(Space);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(Space) - first + 1);
}

// A switcher that is not set is skipped. The subscription is owned by the list, so clearing the
// list ends it.
void Follow(std::vector<engine::Subscription<bool>>& into, const engine::Ref<Switcher>& switcher,
            std::function<void(bool)> handler) {
    if (switcher) into.emplace_back(switcher->onChangeState, std::move(handler));
}

// The stored value, shown on the knob's next frame without the slide.
void ShowState(const engine::Ref<Switcher>& switcher, bool state) {
    if (!switcher) return;
    switcher->instantStateChange = true;
    switcher->state = state;
    switcher->UpdateButton();
}

void OpenPage(const std::string& url) {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    UrlOpener::OpenURL(url);
}

// The task is handed over so that it does not end with the settings screen. Without a window
// manager it is not started, and the error in the log is the only sign of that.
void StartOnScreenManager(engine::Task task) {
    if (WindowManager::instance)
        WindowManager::instance->StartTask(std::move(task));
    else
        engine::Log::Error("No screen manager to run the settings task on");
}

}  // namespace

void SettingsWindow::OnEnable() {
    // A finger already down when the screen appears must not swipe it away; only a press made
    // after this point allows a swipe.
    _canSwipe = false;
    auto& input = engine::Engine::Current()->input;
    _fingerDown = engine::Subscription<engine::Vec2>(input.onFingerDown,
                                                     [this](engine::Vec2) { OnFingerDown(); });
    _gesture = engine::Subscription<engine::Vec2>(input.onGesture,
                                                  [this](engine::Vec2 delta) { OnGesture(delta); });
    if (buttonDisableAds) buttonDisableAds->SetActive(User() && !User()->disableAds);
    if (buttonSwitchLanguage) buttonSwitchLanguage->SetActive(false);
}

void SettingsWindow::OnDisable() {
    _canSwipe = false;
    _fingerDown.Reset();
    _gesture.Reset();
    UnsubscribeSwitchers();
}

void SettingsWindow::OnWindowShow(const std::any& showParams) {
    BaseWindow::OnWindowShow(showParams);
    if (buttonBack) buttonBack->SetActive(true);
    if (buttonRestorePurchases) {
        // Hidden until the store is ready, as only then can ShowRestoreOffer decide whether there
        // is anything to offer.
        buttonRestorePurchases->SetActive(false);
        StartTask(ShowRestoreOffer());
    }
    SubscribeSwitchers();
    const UserRecord* user = User();
    // Without a record the switches keep the state they had. Their handlers are connected by now,
    // and each checks for the record itself.
    if (!user) return;
    ShowState(musicSwitcher, user->isMusic);
    ShowState(soundSwitcher, user->isSound);
    ShowState(vibrationSwitcher, user->isVibration);
    ShowState(darkThemeSwitcher, Theme::IsDark());
}

bool SettingsWindow::IsRestoreOffered() {
    // Offered only where the store restores on request and nothing was restored or bought yet.
    const UserRecord* user = User();
    return InAppManager::IsRestoreSupported() && user && !user->restoredIap && !user->disableAds;
}

engine::Task SettingsWindow::ShowRestoreOffer() {
    co_await engine::Until([] { return InAppManager::IsInitialized(); });
    if (buttonRestorePurchases) buttonRestorePurchases->SetActive(IsRestoreOffered());
}

void SettingsWindow::LateUpdate() {
    // A purchase or restore can land while the screen shows (from this screen, from a store that
    // delivers on its own): the offer goes in the same frame, before a second tap can reach it.
    if (buttonRestorePurchases && buttonRestorePurchases->activeSelf() && !IsRestoreOffered())
        buttonRestorePurchases->SetActive(false);
}

void SettingsWindow::SubscribeSwitchers() {
    // If the window is shown again without being disabled in between, clearing first keeps one
    // handler per switch, so a flip is not handled twice.
    UnsubscribeSwitchers();
    Follow(_switchers, musicSwitcher, [this](bool on) { OnChangeMusicSwitcherState(on); });
    Follow(_switchers, soundSwitcher, [this](bool on) { OnChangeSoundSwitcherState(on); });
    Follow(_switchers, vibrationSwitcher, [this](bool on) { OnChangeVibrationSwitcherState(on); });
    Follow(_switchers, darkThemeSwitcher, [this](bool on) { OnChangeDarkThemeSwitcherState(on); });
}

void SettingsWindow::UnsubscribeSwitchers() {
    _switchers.clear();
}

void SettingsWindow::OnFingerDown() {
    _canSwipe = true;
}

void SettingsWindow::OnGesture(engine::Vec2 delta) {
    if (!_canSwipe) return;
    const float threshold = static_cast<float>(GameSettings::Instance().deltaSwipeForWindows);
    // Only a mostly horizontal move to the right counts. With a threshold of 50, (60, 20) goes
    // back, while (40, 0), (60, 70) and (-60, 0) are ignored.
    if (delta.x <= threshold || std::abs(delta.x) <= std::abs(delta.y)) return;
    // The swipe is this screen's; the screen below must not take it for a press of its own.
    engine::Engine::Current()->input.ConsumePress();
    OnButtonBackClicked();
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
        // A switch that could not be saved goes back to the stored state, which the record holds
        // again; the game follows what the next start will read.
        if (!UserDBManager::SaveRecord(*user)) ShowState(musicSwitcher, state = user->isMusic);
    }
    // Done without a record too, so the switch still acts on the music that is playing.
    if (GameLoader::instance && GameLoader::instance->music)
        GameLoader::instance->music->SetEnabled(state);
}

void SettingsWindow::OnChangeSoundSwitcherState(bool state) {
    if (UserRecord* user = User()) {
        user->isSound = state;
        if (!UserDBManager::SaveRecord(*user)) ShowState(soundSwitcher, user->isSound);
    }
}

void SettingsWindow::OnChangeVibrationSwitcherState(bool state) {
    if (UserRecord* user = User()) {
        user->isVibration = state;
        if (!UserDBManager::SaveRecord(*user)) ShowState(vibrationSwitcher, user->isVibration);
    }
    Vibration::Feedback();
}

void SettingsWindow::OnChangeDarkThemeSwitcherState(bool state) {
    UserRecord* user = User();
    if (user && !ThemePreference::Choose(*user, state)) {
        ShowState(darkThemeSwitcher, Theme::IsDark());
        // The choice was not stored, so the scene is not rebuilt. With no record at all the check
        // above is passed over and the rebuild goes ahead.
        return;
    }
    StartOnScreenManager(RebuildInNewColours());
}

engine::Task SettingsWindow::RebuildInNewColours() {
    // The flipped switch stays on view for a quarter of a second before the scene is built anew.
    co_await engine::Seconds(0.25f);
    WindowManager::RebuildScene();
}

std::string SettingsWindow::MyEscapeURL(const std::string& text) {
    std::string escaped = engine::EscapeURL(text);
    // In a mailto link a plus sign stands for itself, so a space has to be "%20". The search
    // resumes three characters on, just behind the inserted text: "a+b+c" becomes "a%20b+c" and
    // goes on at "b".
    for (auto at = escaped.find('+'); at != std::string::npos; at = escaped.find('+', at + 3))
        escaped.replace(at, 1, "%20");
    return escaped;
}

std::string SettingsWindow::ContactLink() {
    const GameSettings& settings = GameSettings::Instance();
    const Platform& platform = Platform::Current();
    // Subject and body are escaped because a space or "&" in them would break the link; the
    // address goes in as it is, which is why stray white space is trimmed off. Subject "Help" and
    // version 1.2 give "Help [v.1.2] device " and the device's identifier before escaping.
    return "mailto:" + Trim(settings.emailAddress) + "?subject=" +
           MyEscapeURL(settings.emailSubject + " [v." + platform.appVersion + "] device " +
                       platform.deviceUniqueIdentifier) +
           "&body=" + MyEscapeURL(settings.emailBody);
}

void SettingsWindow::OnButtonContactClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    const std::string link = ContactLink();
    engine::Log::Info("ContactUs" + link);
    UrlOpener::OpenURL(link);
}

void SettingsWindow::OnButtonPrivacyClicked() {
    OpenPage(GameSettings::Instance().privacyUrl);
}

void SettingsWindow::OnButtonAgreementClicked() {
    OpenPage(GameSettings::Instance().agreementUrl);
}

void SettingsWindow::OnButtonDisableAdsClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (auto* inApp = InAppManager::instance) inApp->BuyProductID(InAppManager::NoAds);
    // Buying returns no result here; the task watches the user record until disableAds is set.
    StartOnScreenManager(WaitForNoAdsPurchase(buttonDisableAds));
}

void SettingsWindow::OnButtonRestorePurchaseClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    // One restore at a time: the offer comes back on the next visit if this one restored nothing.
    if (buttonRestorePurchases) buttonRestorePurchases->SetActive(false);
    if (auto* inApp = InAppManager::instance) inApp->RestorePurchases();
    // A restore can bring back the removal of ads as well, so the two flags are watched by
    // separate tasks and may be set in either order.
    StartOnScreenManager(WaitForNoAdsPurchase(buttonDisableAds));
    StartOnScreenManager(WaitForRestorePurchases(buttonRestorePurchases));
}

engine::Task SettingsWindow::WaitForNoAdsPurchase(engine::Ref<engine::Node> offer) {
    // The record is fetched anew at each check, so the wait also copes with there being none yet.
    co_await engine::Until([] { return User() && User()->disableAds; });
    // The screen may have been closed or rebuilt during the wait, so the node is checked before
    // use; the banner is hidden either way.
    if (offer) offer->SetActive(false);
    if (auto* ads = AdsManager::Instance) ads->HideBanner();
}

engine::Task SettingsWindow::WaitForRestorePurchases(engine::Ref<engine::Node> restoreButton) {
    co_await engine::Until([] { return User() && User()->restoredIap; });
    // The wait ends only once restoredIap is set, so this hides the button.
    if (restoreButton) restoreButton->SetActive(!User()->restoredIap);
}

void SettingsWindow::OnButtonSwitchLanguageClicked() {
    auto* locale = LocaleService::Instance();
    if (!locale) return;
    const auto& languages = LocaleService::SupportedLanguages();
    // The list's size stands for "not found". With 18 languages, index 4 moves on to 5, while the
    // last one (17 + 1) and an unknown one (18 + 1) both reach 18 or more and start again at
    // English.
    size_t index = languages.size();
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].first == locale->CurrentLanguage()) index = i;
    if (index + 1 >= languages.size())
        locale->SetLanguage("English");
    else
        locale->SetLanguage(languages[index + 1].first);
}

}  // namespace unbroken
