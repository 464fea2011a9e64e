// Late-bound hooks: the screens and the controller come and go with the game scene, so each hook
// looks up the current single instance when it runs.
#include "app/GameServices.h"

#include "app/BackNavigation.h"
#include "app/UiKit.h"
#include "flow/GameController.h"
#include "flow/GameLoader.h"
#include "menus/MenuWindow.h"
#include "monetisation/AdsManager.h"
#include "monetisation/AnalyticsService.h"
#include "screens/GameWindow.h"
#include "screens/SaveNotice.h"
#include "screens/WindowManager.h"
#include "services/Theme.h"

namespace unbroken {

namespace {

// A card above the game screen's bottom buttons, over everything (it is the last node kept
// across scenes) and catching no touch, so it never stands between the player and the game.
void BuildSaveNotice(engine::Node& persistentRoot) {
    const auto& theme = Theme::Current();
    engine::Node& root = persistentRoot.AddChild("SaveNotice");
    root.Stretch();
    engine::Node& card = ui::Box(root, "Card", {940, 180}, {0, 540}, {0.5f, 0});
    ui::Panel(card, theme.textPrimary, Theme::CornerRadius).raycastTarget = false;
    auto& message =
        ui::Label(card, "Message", {.size = 40, .color = theme.surface, .box = {860, 150}});
    message.autoSize = true;
    message.fontSizeMin = 24;
    card.SetActive(false);
    auto& notice = root.AddComponent<SaveNotice>();
    notice.panel = &card;
    notice.message = &message;
}

}  // namespace

LocalServices InstallGameServices(engine::Engine& engine, const LocalServiceOptions& options) {
    LocalServices services = InstallServices(engine.PersistentRoot(), options);
    BuildSaveNotice(engine.PersistentRoot());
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
    engine::Ref<LocalAdNetwork> adNetwork = services.adNetwork;
    engine::Ref<LocalStore> store = services.store;
    BackNavigation::systemOverlayBack = [adNetwork, store] {
        return (adNetwork && adNetwork->OnBack()) || (store && store->OnBack());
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
