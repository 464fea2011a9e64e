// Shared set-up of the advertising and analytics tests: a temporary data folder, a loaded
// profile, the headless engine and the local services with their events kept in memory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/Platform.h"
#include "config/GameSettings.h"
#include "engine/Engine.h"
#include "monetisation/AdsManager.h"
#include "monetisation/AdsSettings.h"
#include "monetisation/AnalyticsService.h"
#include "persistence/DBManager.h"
#include "persistence/UserCompleteLevelTable.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/LocalServices.h"
#include "platform/services/MemoryEventTransport.h"
#include "support/TestFolder.h"

namespace unbroken::testing {

// Builds a profile and an engine without the whole game, then lets a test install local services
// and watch what they report. SetUp points the platform at a fresh folder and steps frames until
// the user database is loaded; Install comes after that, called by the test itself with the fill
// rate it wants. Time moves only by stepping the backend, so StepTo and StepSeconds decide when
// ads load and finish. The event helpers read the in-memory transports that Install creates, so
// they need Install first.
class ServicesTest : public ::testing::Test {
  protected:
    static constexpr float FrameTime = 0.05f;

    void SetUp() override {
        folder = unbroken::testing::FreshTestFolder("services");
        auto& platform = Platform::Current();
        platform.persistentDataPath = folder.string();
        platform.deviceUniqueIdentifier = "device-test-1";
        AnalyticsService::isInternet = false;
        engine = std::make_unique<engine::Engine>();
        backend = std::make_unique<HeadlessBackend>(*engine, FrameTime);
        auto& loader = engine->PersistentRoot().AddChild("Loader");
        DBManager::Init(&loader.AddComponent<engine::Component>());
        ASSERT_TRUE(backend->StepUntil([] { return UserDBManager::WasInited(); }, 100));
    }

    void TearDown() override {
        // The order matters: the host component given to DBManager::Init belongs to the engine, so
        // the database layer is unloaded before engine.reset destroys it. The folder goes last,
        // after everything that works in it.
        UserDBManager::Shutdown();
        UserDBManager::Unload();
        DBManager::Unload();
        engine.reset();
        GameSettings::Reset();
        std::filesystem::remove_all(folder);
    }

    // Installs the services with a quick network; fillRate 0 makes every load fail.
    void Install(double fillRate = 1) {
        LocalServiceOptions options;
        options.eventsInMemory = true;
        LocalAdNetworkSettings network;
        network.initDelay = 0;
        network.loadDelay = 0.5;
        network.fillRate = fillRate;
        network.adDuration = 3;
        network.interstitialCloseDelay = 0;
        options.adNetwork = network;
        services = InstallServices(engine->PersistentRoot(), options);
        services.ads->showAdNotReady = [this] { ++adNotReadyShown; };
        services.ads->setMusicEnabled = [this](bool on) { music.push_back(on); };
        // One second is 20 frames of 0.05 s, twice the 0.5 s load delay, so a load begun during
        // the install has ended, filled or failed, when Install returns.
        backend->StepSeconds(1);
    }

    UserRecord& User() { return UserDBManager::user->Current(); }
    // Uses level ids from 101 up: CompleteLevels(3) records 101, 102 and 103. A second call starts
    // at 101 again, so it adds no new ids unless its count is larger.
    void CompleteLevels(int count) {
        for (int i = 1; i <= count; ++i)
            UserDBManager::userCompleteLevel->SetCompleteLevel(100 + i, 10, "");
    }
    // Engine time, which stands still between steps, not the clock of the machine.
    double Now() const { return engine->time.time; }
    // Works in whole frames, so it can pass the target by up to one frame: from 1.00, StepTo(1.02)
    // ends near 1.05. A time already reached steps nothing.
    void StepTo(double time) {
        while (engine->time.time < time) backend->Step();
    }

    // The event-analytics events of one name, in order.
    std::vector<nlohmann::ordered_json> Events(const std::string& name) const {
        std::vector<nlohmann::ordered_json> found;
        for (const auto& r : services.eventMetricsMemory->OfKind("event"))
            if (r["name"] == name) found.push_back(r["parameters"]);
        return found;
    }
    // Unlike Events, gives whole records of every name.
    std::vector<nlohmann::ordered_json> AttributionEvents() const {
        return services.attributionMemory->OfKind("event");
    }
    const std::string& RewardedUnit() const { return AdsSettings::Instance().RewardedAdUnitId; }
    const std::string& InterstitialUnit() const {
        return AdsSettings::Instance().InterstitialAdUnitId;
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<HeadlessBackend> backend;
    LocalServices services;
    int adNotReadyShown = 0;
    // Each music switch in call order, so a test can check that off came before on.
    std::vector<bool> music;
};

}  // namespace unbroken::testing
