// The boot task.
#include "flow/GameLoader.h"

#include "common/TextFormat.h"
#include "config/GameSettings.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "persistence/DBManager.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "services/AudioPort.h"
#include "services/LocaleService.h"
#include "services/ReminderSeries.h"
#include "services/ThemePreference.h"

namespace unbroken {

GameLoader* GameLoader::instance = nullptr;

void GameLoader::Start() {
    StartTask(Boot());
}

void GameLoader::OnDestroy() {
    // A boot cut short must not leave the frame loop running without the display's pace.
    if (auto* engine = engine::Engine::Current()) engine->loading = false;
    UserDBManager::Shutdown();
    if (instance == this) instance = nullptr;
}

engine::Task GameLoader::Boot() {
    instance = this;
    auto& engine = *engine::Engine::Current();
    engine.targetFrameRate = 60;
    // Until the game scene is asked for, every frame shows the same title: the steps below need
    // their frames, not the display's pace.
    engine.loading = true;

    AudioPort& audio = AudioPort::Current();
    AudioConfiguration configuration = audio.GetConfiguration();
    configuration.dspBufferSize = MixingBufferSize;
    audio.Reset(configuration);

    if (music) music->SetEnabled(false);
    engine.DontDestroyOnLoad(node());
    DBManager::Init(this);

    if (GameSettings& settings = GameSettings::Instance(); settings.finalTexture) {
        settings.finalTexture->material = settings.outlineMat;
        settings.finalTexture->Initialize();
        settings.finalTexture->Update();
    }

    bool reported = false;
    while (!UserDBManager::WasInited()) {
        if (!reported && UserDBManager::LoadFailed()) {
            // The loader keeps waiting, as the profile is never replaced; the player is told why.
            reported = true;
            engine.loading = false;
            LocaleService* locale = LocaleService::Instance();
            const std::string path = UserDBManager::DatabasePath();
            const std::string text =
                locale ? FormatText(locale->GetString("db_error_text"), {path}) : path;
            onProfileUnavailable.Invoke(text + "\n\n(" + UserDBManager::LoadFailure() + ")");
        }
        co_await engine::NextFrame();
    }

    ReminderSeries::ScheduleNow();
    if (music && UserDBManager::user) music->SetEnabled(UserDBManager::user->Current().isMusic);
    ThemePreference::Apply(UserDBManager::user ? &UserDBManager::user->Current() : nullptr);
    engine.loading = false;
    engine.LoadScene(GameSceneIndex);
}

}  // namespace unbroken
