// Late-bound hooks: the screens and the controller come and go with the game scene, so each hook
// looks up the current single instance when it runs.
#include "app/GameServices.h"

#include "flow/GameController.h"
#include "flow/GameLoader.h"
#include "menus/MenuWindow.h"
#include "monetisation/AdsManager.h"
#include "monetisation/AnalyticsService.h"
#include "screens/GameWindow.h"
#include "screens/WindowManager.h"

namespace unbroken {

LocalServices InstallGameServices(engine::Engine& engine, const LocalServiceOptions& options) {
    LocalServices services = InstallServices(engine.PersistentRoot(), options);
    // The advertising overlay and banner lay themselves out over the whole screen.
    services.node->Stretch();
    services.adNetwork->node().Stretch();
    // The notice shows on the screen the player is looking at.
    services.ads->showAdNotReady = [] {
        auto* menu = WindowManager::GetWindow<MenuWindow>();
        if (menu && menu->node().activeInHierarchy() && menu->adNotReadyWidget) {
            menu->adNotReadyWidget->SetActive(true);
            return;
        }
        if (auto* game = WindowManager::GetWindow<GameWindow>()) game->ShowAdNotReadyWidget();
    };
    services.ads->setMusicEnabled = [](bool enabled) {
        if (GameLoader::instance && GameLoader::instance->music)
            GameLoader::instance->music->SetEnabled(enabled);
    };
    services.analytics->subscribeLevelLoaded = [](std::function<void()> handler) {
        if (!GameController::instance) return false;
        GameController::instance->onLevelLoaded.Subscribe(std::move(handler));
        return true;
    };
    return services;
}

}  // namespace unbroken
