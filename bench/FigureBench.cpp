// What the figures cost on the device: reading a share code (the rules and the search
// included), making the day's figure, and the editor's verdict slices on a figure the search
// cannot settle.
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

// A figure whose stroke the search cannot settle: a triangle cut into 25 small ones. The editor
// reads its code once a slice with the slice's budget (the argument, walks); the last is the
// reader's whole budget, what a friend's game spends on refusing it.
std::string CutTriangle() {
    Figure f;
    constexpr int Cuts = 5;
    const double side = 600, step = side / Cuts, rise = step * 0.8660254037844386;
    auto at = [&](int row, int col) {
        return Vec{-side / 2 + col * step + row * step / 2, -260 + row * rise};
    };
    for (int row = 0; row <= Cuts; ++row)
        for (int col = 0; col + row <= Cuts; ++col) {
            if (col + row < Cuts) f.Line(at(row, col), at(row, col + 1));
            if (row < Cuts && col + row < Cuts) f.Line(at(row, col), at(row + 1, col));
            if (row < Cuts && col > 0) f.Line(at(row, col), at(row + 1, col - 1));
        }
    return EncodeFigure(f);
}

void BM_EditorVerdictSlice(benchmark::State& state) {
    Quiet();
    const std::string code = CutTriangle();
    for (auto _ : state) benchmark::DoNotOptimize(DecodeFigure(code, state.range(0)).fault);
}
BENCHMARK(BM_EditorVerdictSlice)
    ->Unit(benchmark::kMillisecond)
    ->Arg(400)
    ->Arg(3200)
    ->Arg(CodeSolveBudget);

}  // namespace
