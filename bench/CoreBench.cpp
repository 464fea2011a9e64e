// Puzzle-core timings: one frame of tracing on the largest shipped level while the finger moves
// along the solution, slowly and briskly, and building a level from its file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "core/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/headless/HeadlessBackend.h"

using namespace unbroken;

namespace {

// Times three costs on the level with the most control points: a tracing frame, a build from file
// and the generation of the graph. Each benchmark silences the log and searches the level folder
// before its loop starts. TracingSession plays the finger, pressing at the start of the hint path
// and leaving one move per iteration to the benchmark. Restarts and the removal of used levels
// happen while the timer is paused.
void QuietLog() {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
}

// The shipped level whose control-point graph is largest.
std::string LargestLevel() {
    // A private engine holds every level loaded during the search, apart from the engine that is
    // measured.
    engine::Engine engine;
    std::string best;
    size_t bestCount = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::Resources::Root() + "/Levels")) {
        const std::string name = entry.path().stem().string();
        LevelLoad load = LevelLoader::Load("Levels/" + name, engine.SceneRoot());
        if (!load.level) continue;
        load.level->GenerateControlPoints();
        // The strict comparison keeps the first of equal levels, and directory order is
        // unspecified, so a tie may be settled differently elsewhere. The name stays empty if no
        // level loads.
        if (load.level->controlPoints().size() > bestCount) {
            bestCount = load.level->controlPoints().size();
            best = name;
        }
    }
    return best;
}

// The backend is built on the engine, so the engine must be declared first.
struct TracingSession {
    engine::Engine engine;
    HeadlessBackend backend{engine};
    BaseLevel* level = nullptr;
    engine::Node* root = nullptr;
    std::vector<engine::Vec3> path;
    size_t next = 0;

    void Start(const std::string& name) {
        // The old level is dropped and the finger lifted, then two frames run before the next
        // level is loaded.
        if (root) root->Destroy();
        backend.Release();
        backend.Step(2);
        LevelLoad load = LevelLoader::Load("Levels/" + name, engine.SceneRoot());
        root = load.root;
        level = load.level;
        root->SetActive(true);
        backend.Step();
        path.clear();
        // A hint length of 100 gives 13 points, from 0 to 96. The length must be above zero, as
        // the press below reads the first point unchecked.
        for (float len = 0; len < level->hintLength(); len += 8)
            path.push_back(level->GetHintWorldPosition(len));
        next = 0;
        backend.Press(backend.WorldToScreen(path[next++]));
        backend.Step();
    }
};

void BM_TracingFrame(benchmark::State& state) {
    QuietLog();
    const std::string name = LargestLevel();
    TracingSession session;
    session.Start(name);
    for (auto _ : state) {
        // Checked before the index is used, so it stays in range; 13 points give at most 12 timed
        // moves per session.
        if (session.next >= session.path.size() || session.level->complete) {
            state.PauseTiming();
            session.Start(name);
            state.ResumeTiming();
        }
        session.backend.Move(session.backend.WorldToScreen(session.path[session.next++]));
        session.backend.Step();
    }
    state.SetLabel(name + ", " + std::to_string(session.level->controlPoints().size()) +
                   " control points");
}
BENCHMARK(BM_TracingFrame);

// One frame of a brisk stroke on the same level: at 10,000 world units a second and 30 frames a
// second the finger passes about 42 of the path's points (8 units apart) between two frames, each
// reported as a sample, and the stroke walks all of them.
void BM_FastTracingFrame(benchmark::State& state) {
    QuietLog();
    const std::string name = LargestLevel();
    TracingSession session;
    session.Start(name);
    constexpr size_t SamplesPerFrame = 10000 / 30 / 8;
    for (auto _ : state) {
        if (session.next + SamplesPerFrame >= session.path.size() || session.level->complete) {
            state.PauseTiming();
            session.Start(name);
            state.ResumeTiming();
        }
        for (size_t i = 0; i < SamplesPerFrame; ++i)
            session.backend.Move(session.backend.WorldToScreen(session.path[session.next++]));
        session.backend.Step();
    }
    state.SetLabel(name + ", " + std::to_string(SamplesPerFrame) + " samples a frame");
}
BENCHMARK(BM_FastTracingFrame);

// One frame of a stroke reported seldom on the same level: one position a frame, 88 units on
// along the path, so the stroke goes round the corners between two of them.
void BM_SparseTracingFrame(benchmark::State& state) {
    QuietLog();
    const std::string name = LargestLevel();
    TracingSession session;
    session.Start(name);
    constexpr size_t Skipped = 11;  // path points 8 units apart
    for (auto _ : state) {
        if (session.next + Skipped >= session.path.size() || session.level->complete) {
            state.PauseTiming();
            session.Start(name);
            state.ResumeTiming();
        }
        session.next += Skipped;
        session.backend.Move(session.backend.WorldToScreen(session.path[session.next]));
        session.backend.Step();
    }
    state.SetLabel(name + ", one position a frame 88 units on");
}
BENCHMARK(BM_SparseTracingFrame);

void BM_BuildLevelFromFile(benchmark::State& state) {
    QuietLog();
    const std::string name = LargestLevel();
    engine::Engine engine;
    for (auto _ : state) {
        LevelLoad load = LevelLoader::Load("Levels/" + name, engine.SceneRoot());
        benchmark::DoNotOptimize(load.level);
        state.PauseTiming();
        load.root->Destroy();
        // A frame after Destroy, outside the timing, lets the engine finish with the old level
        // before the next load.
        engine.RunFrame(1.0f / 60);
        state.ResumeTiming();
    }
    state.SetLabel(name);
}
BENCHMARK(BM_BuildLevelFromFile);

// Building the control-point graph when the level starts.
void BM_GenerateControlPoints(benchmark::State& state) {
    QuietLog();
    const std::string name = LargestLevel();
    engine::Engine engine;
    for (auto _ : state) {
        // Loading is left out of the timing here, unlike in the benchmark above.
        state.PauseTiming();
        LevelLoad load = LevelLoader::Load("Levels/" + name, engine.SceneRoot());
        state.ResumeTiming();
        load.level->GenerateControlPoints();
        state.PauseTiming();
        load.root->Destroy();
        engine.RunFrame(1.0f / 60);
        state.ResumeTiming();
    }
    state.SetLabel(name);
}
BENCHMARK(BM_GenerateControlPoints);

}  // namespace
