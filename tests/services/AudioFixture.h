// Shared set-up of the sound and haptics tests: a loaded profile in a temporary folder, the
// recording audio port and the logging haptics in place, the sound configuration from assets.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "common/Platform.h"
#include "common/URandom.h"
#include "config/GameSettings.h"
#include "engine/Engine.h"
#include "persistence/DBManager.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/LocalHaptics.h"
#include "platform/services/RecordingAudio.h"
#include "services/AudioPort.h"
#include "services/AudioSettings.h"
#include "services/HapticsPort.h"
#include "support/TestFolder.h"

namespace unbroken::testing {

// Gives each test its own engine and profile, while sound and haptics end in the recording
// members. The ports and managers are process-wide, so TearDown has to release them, or the next
// test would start with pointers into a destroyed fixture.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = unbroken::testing::FreshTestFolder("audio");
        Platform::Current().persistentDataPath = folder.string();
        Platform::Current().deviceUniqueIdentifier = "device-audio-test";
        AudioPort::SetCurrent(&audio);
        HapticsPort::SetCurrent(&haptics);
        AudioSettings::Reset();
        URandom::Init(1234);
        engine = std::make_unique<engine::Engine>();
        backend = std::make_unique<HeadlessBackend>(*engine);
        auto& loader = engine->PersistentRoot().AddChild("Loader");
        DBManager::Init(&loader.AddComponent<engine::Component>());
        // The profile becomes ready while the engine steps, so the wait has to drive the backend.
        // If it fails, gtest skips the test body but still runs TearDown.
        ASSERT_TRUE(backend->StepUntil([] { return UserDBManager::WasInited(); }, 100));
        ASSERT_FALSE(AudioSettings::Instance().soundSettings.empty());
    }

    void TearDown() override {
        UserDBManager::Shutdown();
        UserDBManager::Unload();
        DBManager::Unload();
        AudioSettings::Reset();
        engine.reset();
        // Cleared after the engine is gone, so components destroyed with it do not meet a null
        // port.
        AudioPort::SetCurrent(nullptr);
        HapticsPort::SetCurrent(nullptr);
        GameSettings::Reset();
        std::filesystem::remove_all(folder);
    }

    // Hands out the live record, so a test that sets isSound changes what the next PlaySound does.
    UserRecord& User() { return UserDBManager::user->Current(); }

    std::filesystem::path folder;
    // Declared before the engine, so both ports are destroyed after it.
    RecordingAudio audio;
    LocalHaptics haptics;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<HeadlessBackend> backend;
};

}  // namespace unbroken::testing
