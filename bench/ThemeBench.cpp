// The cost of switching the colour scheme: the settings switch builds the whole game scene again
// in the new colours, so one switch is measured from the rebuild request until the new game
// screen has placed its level (the frames in between run the real game, headless).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/GameServices.h"
#include "app/Scenes.h"
#include "common/Platform.h"
#include "engine/Engine.h"
#include "flow/GameController.h"
#include "persistence/DBManager.h"
#include "persistence/UserDBManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "screens/WindowManager.h"
#include "services/Theme.h"

namespace {

using namespace unbroken;

bool LevelPlaced() {
    const GameController* controller = GameController::instance;
    return controller && controller->currentLevel;
}

void BM_SwitchSchemeAndRebuild(benchmark::State& state) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / "unbroken-theme-bench").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Platform::Current().persistentDataPath = dir;
    {
        LocalServices services;  // outlives the engine, whose game holds on to them
        engine::Engine engine;
        LocalServiceOptions options;
        options.dataFolder = dir;
        options.eventsInMemory = true;
        services = InstallGameServices(engine, options);
        RegisterScenes(engine);
        engine.LoadScene(0);
        HeadlessBackend backend(engine);
        if (!backend.StepUntil(LevelPlaced, 600)) {
            state.SkipWithError("the game did not reach its first level");
            return;
        }
        int frames = 0;
        for (auto _ : state) {
            Theme::SetDark(!Theme::IsDark());
            WindowManager::RebuildScene();
            backend.Step();  // the old scene goes, the new one is built
            while (!LevelPlaced()) {
                backend.Step();
                ++frames;
            }
        }
        state.counters["frames to the level"] =
            benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    }
    Theme::SetDark(false);
    UserDBManager::Unload();
    DBManager::Unload();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SwitchSchemeAndRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
