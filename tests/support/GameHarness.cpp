// In-process boot of the game for headless game tests.
#include "support/GameHarness.h"

#include "app/GameServices.h"
#include "app/Scenes.h"
#include "common/Platform.h"
#include "config/GameSettings.h"
#include "flow/GameController.h"
#include "menus/DailyRewardWidget.h"
#include "menus/MenuWindow.h"
#include "monetisation/AdsManager.h"
#include "persistence/DBManager.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserRecord.h"
#include "persistence/UserTable.h"
#include "screens/GameWindow.h"
#include "screens/WindowManager.h"
#include "services/AudioSettings.h"
#include "services/LocaleService.h"

namespace unbroken::testing {

// Start-up and load delays add up to 0.3, small against the 10 virtual seconds the boot and ad
// waits allow by default.
LocalAdNetworkSettings GameHarness::FastAds() {
    LocalAdNetworkSettings s;
    s.initDelay = 0.1;
    s.loadDelay = 0.2;
    s.fillRate = 1;
    s.adDuration = 1;
    s.interstitialCloseDelay = 0.5;
    s.autoClose = true;
    return s;
}

GameHarness::GameHarness(LocalAdNetworkSettings adNetwork,
                         std::optional<std::pair<int, int>> screen) {
    // Set before the engine and services are built, so whatever reads the path during boot gets
    // the temporary folder.
    Platform::Current().persistentDataPath = _dir.path();
    _engine = std::make_unique<engine::Engine>();
    // Comes before the scene is loaded, so the scene starts with the requested size.
    if (screen) _engine->camera.SetScreenSize(screen->first, screen->second);
    LocalServiceOptions options;
    options.dataFolder = _dir.path();
    options.eventsInMemory = true;
    options.adNetwork = adNetwork;
    _services = InstallGameServices(*_engine, options);
    RegisterScenes(*_engine);
    _engine->LoadScene(0);
    _backend = std::make_unique<HeadlessBackend>(*_engine);
}

// The backend refers to the engine and so goes first. The managers are unloaded only after the
// engine and its nodes are gone, and while the temporary folder still exists, since members are
// destroyed after this body.
GameHarness::~GameHarness() {
    _backend.reset();
    _engine.reset();
    // The process-wide pieces start afresh for the next harness.
    UserDBManager::Unload();
    DBManager::Unload();
    GameSettings::Reset();
    AudioSettings::Reset();
    LocaleService::Reset();
}

// Seconds become a number of frames, rounded down: at 0.02 seconds a frame, 1.5 seconds is 75
// frames.
bool GameHarness::BootToMenu(double seconds) {
    return _backend->StepUntil(
        [] {
            auto* menu = WindowManager::GetWindow<MenuWindow>();
            return menu && menu->node().activeInHierarchy();
        },
        static_cast<int>(seconds / _backend->frameTime()));
}

// Each wait has its own limit, so with the default 10 seconds the worst case is about 10 + 3 + 3 +
// 10 = 26 virtual seconds, plus two frames.
bool GameHarness::BootToGame(double seconds) {
    if (!BootToMenu(seconds)) return false;
    // The menu offers the reward in its first frame.
    Step(2);
    auto* menu = WindowManager::GetWindow<MenuWindow>();
    DailyRewardWidget* daily = menu ? menu->dailyRewardWidget.Get() : nullptr;
    if (daily && daily->node().activeInHierarchy()) {
        // Read before the tap, so that any change from this value shows that the reward has
        // landed.
        const int keys = UserDBManager::user->Current().keyCount.GetValue();
        if (!Tap(std::string(MenuPath) + "/DailyReward/Card/CollectButton")) return false;
        const bool landed = _backend->StepUntil(
            [keys] { return UserDBManager::user->Current().keyCount.GetValue() != keys; },
            static_cast<int>(3 / _backend->frameTime()));
        if (!landed) return false;
    }
    return _backend->StepUntil(
        [] {
            // The checks run left to right, so the window is looked up only once the controller,
            // level and window are set.
            auto* controller = GameController::instance;
            return controller && controller->currentLevel && controller->gameWindow &&
                   GameWindowOf(*controller)->node().activeInHierarchy();
        },
        static_cast<int>(seconds / _backend->frameTime()));
}

bool GameHarness::WaitForRewardedAd(double seconds) {
    return _backend->StepUntil([this] { return _services.ads->IsRewardVideoReady(); },
                               static_cast<int>(seconds / _backend->frameTime()));
}

bool GameHarness::Tap(const std::string& path, double timeout) {
    // The path is looked up again on every check, so a node that appears during the wait is found.
    const bool reachable = _backend->StepUntil([&] { return _backend->Reachable(Find(path)); },
                                               static_cast<int>(timeout / _backend->frameTime()));
    // No frame runs between the last successful check and this lookup, so it finds the same node.
    return reachable && _backend->Tap(*Find(path));
}

// Records without a "name" are skipped, so the list can be shorter than the records and its
// indexes need not match theirs.
std::vector<std::string> GameHarness::EventNames() const {
    std::vector<std::string> names;
    for (const auto& r : eventMetrics().records)
        if (r.contains("name")) names.push_back(r["name"].get<std::string>());
    return names;
}

}  // namespace unbroken::testing
