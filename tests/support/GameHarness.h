// Boots the real game in-process on the headless backend, with a fresh profile in a temporary
// folder and the analytics events kept in memory, so a test can play through the screens.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/LocalServices.h"
#include "platform/services/MemoryEventTransport.h"
#include "support/RunBinary.h"

namespace unbroken::testing {

class GameHarness {
  public:
    static constexpr const char* MenuPath = "Game/Canvas/Screens/MenuWindow";
    static constexpr const char* GamePath = "Game/Canvas/Screens/GameWindow";

    // `adNetwork` tunes the local ad network; by default ads load fast and always fill.
    // `screen` is the window's width and height in pixels, as the game binary's --size gives
    // it; by default the engine's reference resolution.
    explicit GameHarness(LocalAdNetworkSettings adNetwork = FastAds(),
                         std::optional<std::pair<int, int>> screen = std::nullopt);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    static LocalAdNetworkSettings FastAds();

    engine::Engine& engine() { return *_engine; }
    HeadlessBackend& backend() { return *_backend; }
    LocalServices& services() { return _services; }
    const std::string& dataDir() const { return _dir.path(); }

    // Steps until the main menu is up (the daily reward may be open over it); false when it does
    // not come up within the given virtual seconds.
    bool BootToMenu(double seconds = 10);
    // Plays a new player's first seconds: the menu comes up, the day's reward is collected when
    // it is offered (which takes a new player into the first level) and its keys land; then steps
    // until the game screen shows a loaded level. False when it does not within the seconds.
    bool BootToGame(double seconds = 10);
    // Steps until a rewarded advertisement is loaded; false when none is within the seconds.
    bool WaitForRewardedAd(double seconds = 10);
    engine::Node* Find(const std::string& path) { return _engine->Find(path); }
    // Taps the node at the path once a tap would reach it (a cover may still be fading);
    // false when it does not become reachable within the timeout.
    bool Tap(const std::string& path, double timeout = 3);
    void Step(int frames = 1) { _backend->Step(frames); }
    void StepSeconds(double seconds) { _backend->StepSeconds(seconds); }

    // The analytics records sent so far, by service.
    const MemoryEventTransport& eventMetrics() const { return *_services.eventMetricsMemory; }
    const MemoryEventTransport& attribution() const { return *_services.attributionMemory; }
    // The names of the event-analytics events, in order.
    std::vector<std::string> EventNames() const;

  private:
    TempDir _dir;
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<HeadlessBackend> _backend;
    LocalServices _services;
};

}  // namespace unbroken::testing
