// The settings screen: music, sound and vibration switches stored in the profile at once, and a
// back button (or a swipe to the right) that returns to the previous screen.
#pragma once

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "screens/BaseWindow.h"

namespace engine {
class Node;
}

namespace unbroken {

class SettingsWindow : public BaseWindow {
  public:
    engine::Ref<engine::Node> buttonBack;
    engine::Ref<engine::Node> buttonDisableAds;
    engine::Ref<engine::Node> buttonRestorePurchases;
    engine::Ref<engine::Node> buttonSwitchLanguage;
    // The state captions of the three switches ("On"/"Off").
    engine::Ref<engine::Text> musicState;
    engine::Ref<engine::Text> soundState;
    engine::Ref<engine::Text> vibrationState;

    void OnEnable() override;
    void OnDisable() override;
    void OnWindowShow(const std::any& showParams) override;

    void OnButtonBackClicked();
    void OnChangeMusicSwitcherState(bool state);
    void OnChangeSoundSwitcherState(bool state);
    void OnChangeVibrationSwitcherState(bool state);
    // The switches' own buttons flip the stored state.
    void FlipMusic();
    void FlipSound();
    void FlipVibration();

  private:
    void OnFingerDown();
    void OnGesture(engine::Vec2 delta);
    void RefreshStates();

    bool _canSwipe = false;
    engine::EventToken _fingerDownToken = 0;
    engine::EventToken _gestureToken = 0;
};

}  // namespace unbroken
