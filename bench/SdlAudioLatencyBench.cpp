// From a tap's sound being started to its first samples leaving the mixer, on SDL's dummy audio
// driver, for several mixing buffers: the part of the tap-to-sound delay the mixing buffer sets.
// The device's own output buffering comes after this and is not seen here.
#include <benchmark/benchmark.h>

#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "platform/sdl/MixerAudio.h"

namespace unbroken {
namespace {

using Clock = std::chrono::steady_clock;

// Written by the mixer's thread after each buffer it mixes.
std::atomic<int64_t> g_heardAt{0};  // when the first buffer with sound was mixed, 0 until then
std::atomic<bool> g_silent{false};  // the last buffer mixed held only silence

void AfterMix(void*, Uint8* stream, int length) {
    const auto* samples = reinterpret_cast<const int16_t*>(stream);
    bool sound = false;
    for (int i = 0; i < length / 2 && !sound; ++i) sound = samples[i] != 0;
    g_silent = !sound;
    if (sound && g_heardAt.load() == 0) g_heardAt = Clock::now().time_since_epoch().count();
}

void BM_TapToMixedSound(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    MixerAudio audio;
    AudioConfiguration configuration;
    configuration.dspBufferSize = static_cast<int>(state.range(0));
    if (!audio.Reset(configuration)) {
        state.SkipWithError("no audio device");
        return;
    }
    const int clip = audio.LoadClip("Sounds/Tap1");
    if (clip < 0) {
        state.SkipWithError("no tap sound");
        return;
    }
    Mix_SetPostMix(AfterMix, nullptr);
    double total = 0;
    for (auto _ : state) {
        g_heardAt = 0;
        const auto tapped = Clock::now();
        audio.Play(0, clip, 1.0f, false);
        while (g_heardAt.load() == 0) std::this_thread::yield();
        const auto heard = Clock::time_point(Clock::duration(g_heardAt.load()));
        const double seconds = std::chrono::duration<double>(heard - tapped).count();
        total += seconds;
        state.SetIterationTime(seconds);
        audio.Stop(0);
        g_silent = false;
        while (!g_silent.load()) std::this_thread::yield();
    }
    Mix_SetPostMix(nullptr, nullptr);
    const AudioConfiguration taken = audio.GetConfiguration();
    state.counters["buffer"] = taken.dspBufferSize;
    // The reference: one buffer's length, the longest a sound started between two mixes waits.
    state.counters["buffer_ms"] = 1000.0 * taken.dspBufferSize / taken.sampleRate;
    state.counters["latency_ms"] = 1000.0 * total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TapToMixedSound)
    ->Arg(64)
    ->Arg(256)
    ->Arg(1024)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

}  // namespace
}  // namespace unbroken
