// The level tool on one core: figures drawn, checked, solved and graded per second (refused ones
// included, as the generator meets them), and the grader alone on the largest shipped level.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "core/figure/Families.h"
#include "core/figure/Grade.h"
#include "core/figure/Loaded.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "tools/level/Generate.h"

namespace {

using namespace unbroken::leveltool;

void BM_GenerateAndGrade(benchmark::State& state) {
    LevelWriter writer;
    // The fixed seed makes every run draw from the same random sequence, so timings of two builds
    // compare like work.
    std::mt19937 random(1);
    Choices choices(random);
    size_t made = 0, tried = 0;
    for (auto _ : state) {
        // Families take turns by try, not by success: with 3 families, tries 0, 1, 2, 3 draw from
        // families 0, 1, 2, 0, so a refused figure still moves on to the next.
        const Family& family = Families()[tried % Families().size()];
        Figure figure = family.draw(choices);
        figure.title = family.name + " / " + figure.shape;
        std::string reason;
        Grade grade;
        // An empty result means the figure was refused; it counts as tried but not as made.
        if (!writer.Make(figure, reason, &grade).empty()) ++made;
        ++tried;
    }
    state.counters["figures_per_s"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kIsRate);
    state.counters["tries_per_s"] =
        benchmark::Counter(static_cast<double>(tried), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GenerateAndGrade)->Unit(benchmark::kMillisecond)->MinTime(5.0);

std::filesystem::path LargestLevel() {
    std::filesystem::path best;
    size_t most = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(engine::Resources::Root()) / "Levels")) {
        std::ifstream in(entry.path());
        // With exceptions off, a malformed file gives a discarded value, which the next line
        // skips.
        const auto json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded() || !json.contains("lines")) continue;
        // The strict comparison keeps the first of equals: for 3, 7 and 7 lines the first 7 stays.
        // With no usable level the returned path is empty.
        if (json["lines"].size() > most) most = json["lines"].size(), best = entry.path();
    }
    return best;
}

void BM_GradeLargestLevel(benchmark::State& state) {
    std::string error;
    const auto file = LargestLevel();
    auto loaded = LoadLevelFile(file.string(), error);
    if (!loaded) {
        state.SkipWithError(error.c_str());
        return;
    }
    Grade grade;
    // Loading stays outside the loop, so only the grading is timed.
    for (auto _ : state) grade = Measure(*loaded);
    state.counters["lines"] = grade.lines;
    state.counters["grade"] = grade.grade;
    state.SetLabel(file.filename().string());
}
BENCHMARK(BM_GradeLargestLevel)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
