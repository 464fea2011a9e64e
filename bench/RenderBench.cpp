// The desktop frame loop at phone size on the software renderer: one engine frame, its draw
// list and the rasterising, while a stroke grows along the largest shipped level. Also the time
// from nothing to the first drawn frame of the game, and the peak memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/Scenes.h"
#include "config/GameSettings.h"
#include "core/GameLine.h"
#include "core/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/Text.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "services/Theme.h"

namespace {

using namespace unbroken;

constexpr int Width = 540, Height = 960;

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The level file with the most lines.
std::filesystem::path LargestLevel() {
    std::filesystem::path best;
    size_t most = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(engine::Resources::Root()) / "Levels")) {
        std::ifstream in(entry.path());
        const auto json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded() || !json.contains("lines")) continue;
        if (json["lines"].size() > most) most = json["lines"].size(), best = entry.path();
    }
    return best;
}

void BM_TraceLargestLevel(benchmark::State& state) {
    engine::Engine engine;
    engine.camera.SetScreenSize(Width, Height);
    auto& canvas = engine.SceneRoot().AddChild("Canvas");
    canvas.Stretch();
    const auto file = LargestLevel();
    auto load = LevelLoader::LoadFile(file.string(), canvas);
    if (!load.root) {
        state.SkipWithError(("no level to trace: " + load.error).c_str());
        return;
    }
    load.root->SetActive(true);
    engine.RunFrame(1.0f / 60);
    // The path the finger takes: every line's samples in world space, one after another.
    std::vector<engine::Vec2> path;
    std::vector<GameLine*> lines;
    load.root->GetComponentsInChildren(lines, true);
    // Resampled every 6 units, as dense as a finger's stroke at 60 frames per second.
    for (GameLine* line : lines) {
        const auto& samples = line->Samples();
        for (size_t i = 0; i + 1 < samples.size(); ++i) {
            const engine::Vec2 a = line->node().TransformPoint(samples[i]).xy();
            const engine::Vec2 b = line->node().TransformPoint(samples[i + 1]).xy();
            const int steps = std::max(1, static_cast<int>(engine::Vec2::Distance(a, b) / 6));
            for (int k = 0; k < steps; ++k)
                path.push_back(engine::Vec2::Lerp(a, b, static_cast<float>(k) / steps));
        }
    }
    auto& strokeNode = canvas.AddChild("Stroke");
    auto& stroke = strokeNode.AddComponent<engine::Polyline>();
    stroke.color = GameSettings::Instance().Colors().line;
    stroke.thickness = 26;
    // A top panel's worth of text.
    auto& caption = canvas.AddChild("Caption");
    caption.SetSize({800, 120});
    caption.rect().anchoredPosition = {0, 820};
    auto& text = caption.AddComponent<engine::Text>();
    text.font = "NotoSans-Bold";
    text.fontSize = 72;
    OffscreenCanvas output(Width, Height);
    if (!output.ok()) {
        state.SkipWithError(output.error().c_str());
        return;
    }
    size_t step = 0;
    for (auto _ : state) {
        const size_t n = path.empty() ? 0 : step % path.size() + 1;
        stroke.points.assign(path.begin(), path.begin() + static_cast<long>(n));
        text.text = "Level " + std::to_string(12 + static_cast<int>(step / 120 % 3));
        engine.RunFrame(1.0f / 60);
        output.Draw(engine.drawList, Theme::Light.background);
        SDL_RenderPresent(output.renderer().sdl());
        ++step;
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["path_points"] = static_cast<double>(path.size());
    state.counters["draw_commands"] = static_cast<double>(engine.drawList.commands.size());
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_TraceLargestLevel)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// From an empty process state to the first frame of the game drawn: engine, scenes, the
// renderer with its fonts, and one frame.
void BM_FirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine engine;
        engine.camera.SetScreenSize(Width, Height);
        RegisterScenes(engine);
        engine.LoadScene(0);
        engine.RunFrame(1.0f / 60);
        OffscreenCanvas output(Width, Height);
        output.Draw(engine.drawList, Theme::Light.background);
        benchmark::DoNotOptimize(output.Capture());
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
