// What the figures cost on the device: reading a share code (the rules and the search
// included), making the day's figure, and the editor's verdict for a small figure.
#include <benchmark/benchmark.h>

#include "config/GameSettings.h"
#include "core/figure/DailyFigure.h"
#include "core/figure/FigureCode.h"
#include "engine/Log.h"

namespace {

using namespace unbroken::figures;

constexpr const char* House = "AQcM2M4AzijOKArYCgDsADwAEAQgCDAMQBAAAFAIUAxQEFAQYBgwACw0HVc";

void Quiet() {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
}

void BM_ReadShareCode(benchmark::State& state) {
    Quiet();
    for (auto _ : state) benchmark::DoNotOptimize(DecodeFigure(House).fault);
}
BENCHMARK(BM_ReadShareCode)->Unit(benchmark::kMillisecond);

// A damaged code is refused at its checksum, before anything is built.
void BM_RefuseDamagedCode(benchmark::State& state) {
    std::string damaged = House;
    damaged[10] = damaged[10] == 'A' ? 'B' : 'A';
    for (auto _ : state) benchmark::DoNotOptimize(DecodeFigure(damaged).fault);
}
BENCHMARK(BM_RefuseDamagedCode);

// One day's figure from the first frame of the day's visit: the shipped set's forms are read
// on the first run only, as in the game.
void BM_DailyFigure(benchmark::State& state) {
    Quiet();
    ShippedForms shipped;
    int day = DayNumber(2027, 1, 1);
    for (auto _ : state) {
        const DailyFigure daily = MakeDailyFigure(
            day++, [&](const auto& form, int p, int l) { return shipped.Contains(form, p, l); });
        state.counters["attempts"] = daily.attempts;
        benchmark::DoNotOptimize(daily.ok);
    }
}
BENCHMARK(BM_DailyFigure)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
