// The game screen's no-ads button: starts the purchase and waits on the screen manager, so the
// wait survives the screen closing, until the profile's no-ads flag is set.
#include "engine/Log.h"
#include "engine/Node.h"
#include "monetisation/AdsManager.h"
#include "monetisation/InAppManager.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "screens/GameWindow.h"
#include "screens/WindowManager.h"
#include "services/AudioSettings.h"

namespace unbroken {
namespace {

bool AdsDisabled() {
    return UserDBManager::user && UserDBManager::user->Current().disableAds;
}

engine::Task WaitForNoAdsPurchase(engine::Ref<engine::Node> offer,
                                  engine::Ref<engine::Node> settingsButton) {
    co_await engine::Until(AdsDisabled);
    if (offer) offer->SetActive(false);
    if (settingsButton) settingsButton->SetActive(true);
    if (auto* ads = AdsManager::Instance) ads->HideBanner();
}

}  // namespace

void GameWindow::OnButtonDisableAdsClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (auto* inApp = InAppManager::instance) inApp->BuyProductID(InAppManager::NoAds);
    if (WindowManager::instance)
        WindowManager::instance->StartTask(
            WaitForNoAdsPurchase(topPanel.buttonDisableAds, topPanel.buttonSettings));
    else
        engine::Log::Error("No screen manager to wait for the purchase on");
}

}  // namespace unbroken
