// The settings screen: music, sound, vibration and dark-theme switches stored in the profile at
// once, the
// support mail link, the privacy policy and terms pages, the no-ads purchase and the restore of
// purchases, and a back button (or a swipe to the right) that returns to the previous screen.
#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "screens/BaseWindow.h"
#include "services/Switcher.h"

namespace engine {
class Node;
}

namespace unbroken {

class SettingsWindow : public BaseWindow {
  public:
    engine::Ref<Switcher> musicSwitcher;
    engine::Ref<Switcher> soundSwitcher;
    engine::Ref<Switcher> vibrationSwitcher;
    engine::Ref<Switcher> darkThemeSwitcher;
    engine::Ref<engine::Node> buttonBack;
    engine::Ref<engine::Node> buttonDisableAds;
    engine::Ref<engine::Node> buttonRestorePurchases;
    engine::Ref<engine::Node> buttonSwitchLanguage;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnWindowShow(const std::any& showParams) override;

    void OnButtonBackClicked();
    void OnChangeMusicSwitcherState(bool state);
    void OnChangeSoundSwitcherState(bool state);
    void OnChangeVibrationSwitcherState(bool state);
    // Keeps the choice in the profile and builds the scene again in the new colours once the
    // knob has slid, with this screen open again.
    void OnChangeDarkThemeSwitcherState(bool state);
    void OnButtonContactClicked();
    void OnButtonPrivacyClicked();
    void OnButtonAgreementClicked();
    void OnButtonDisableAdsClicked();
    void OnButtonRestorePurchaseClicked();
    void OnButtonSwitchLanguageClicked();

    // Escapes free text for an address, spaces as %20.
    static std::string MyEscapeURL(const std::string& text);
    // The support mail link with the subject and body from the game settings.
    static std::string ContactLink();

  private:
    void OnFingerDown();
    void OnGesture(engine::Vec2 delta);
    void SubscribeSwitchers();
    void UnsubscribeSwitchers();
    // Shows the restore offer once the store is ready, if it restores on request.
    engine::Task ShowRestoreOffer();
    static bool IsRestoreOffered();
    // Purchase waits, hosted by the screen manager so that they run on after the screen closes.
    static engine::Task WaitForNoAdsPurchase(engine::Ref<engine::Node> offer);
    static engine::Task WaitForRestorePurchases(engine::Ref<engine::Node> restoreButton);
    // Hosted by the screen manager too, so that leaving the screen at once still rebuilds.
    static engine::Task RebuildInNewColours();

    bool _canSwipe = false;
    engine::Subscription<engine::Vec2> _fingerDown;
    engine::Subscription<engine::Vec2> _gesture;
    std::vector<engine::Subscription<bool>> _switchers;
};

}  // namespace unbroken
