// unbroken-synth: renders the game's sound effects and its background music loop from small
// recipes (sine partials, envelopes, a little noise) and writes them as mono 16-bit WAV files.
// Usage: unbroken-synth [OUTPUT_FOLDER]   (default: assets/Sounds beside the working folder)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int SampleRate = 22050;
constexpr double Pi = 3.14159265358979323846;

using Samples = std::vector<double>;

// Equal temperament: twelve semitones double the frequency, so 0 gives 440 Hz, 12 gives 880 and
// -12 gives 220.
double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A plucked or struck tone: a few harmonics with their own decays and a soft attack.
void AddTone(Samples& out, double start, double frequency, double length, double gain, double decay,
             std::vector<double> harmonics = {1.0, 0.35, 0.12}, bool wrap = false) {
    const int first = static_cast<int>(start * SampleRate);
    const int count = static_cast<int>(length * SampleRate);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        // The gain climbs from zero over the first 4 ms, about 88 samples, and falls back over the
        // last 20 ms, so a tone neither starts nor stops with a jump.
        const double attack = std::min(1.0, t / 0.004);
        const double release = std::min(1.0, (length - t) / 0.02);
        double v = 0;
        // Entry h sounds at h + 1 times the base frequency and fades faster the higher it is: the
        // third decays 2.6 times as fast as the first, so the tone grows duller as it rings.
        for (size_t h = 0; h < harmonics.size(); ++h)
            v += harmonics[h] * std::sin(2 * Pi * frequency * (h + 1) * t) *
                 std::exp(-t * decay * (1 + h * 0.8));
        int index = first + i;
        // Wrapping carries the tail round to the start of the buffer. Without it, samples past the
        // end are dropped by the check below.
        if (wrap) index %= static_cast<int>(out.size());
        if (index >= 0 && index < static_cast<int>(out.size()))
            out[index] += gain * attack * release * v;
    }
}

// A slow pad: detuned sines with a long rise and fall, for the music.
void AddPad(Samples& out, double start, double frequency, double length, double gain) {
    const int first = static_cast<int>(start * SampleRate);
    const int count = static_cast<int>(length * SampleRate);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        // Applied twice below, so the gain follows a squared sine: zero at both ends, one half at
        // a quarter of the length and full in the middle.
        const double envelope = std::sin(Pi * t / length);
        // The second sine is 0.3% sharp and drifts against the first, a slow beat of about 0.66 Hz
        // on a 220 Hz note.
        const double v = std::sin(2 * Pi * frequency * t) +
                         0.6 * std::sin(2 * Pi * frequency * 1.003 * t + 1.0) +
                         0.25 * std::sin(2 * Pi * frequency * 2.0 * t);
        const int n = static_cast<int>(out.size());
        // Pads always wrap, and the second modulo handles negative starts: in Music the first
        // chord begins at -0.6 s, index -13230, which lands on 339570 of 352800, or 15.4 s.
        out[static_cast<size_t>(((first + i) % n + n) % n)] += gain * envelope * envelope * v;
    }
}

// The seed is fixed by the caller, so repeated runs give the same noise. The start must not be
// negative, as only the upper end of the buffer is checked.
void AddNoise(Samples& out, double start, double length, double gain, double decay, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> noise(-1, 1);
    double low = 0;
    for (int i = 0; i < static_cast<int>(length * SampleRate); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        // Each step moves 35% of the way to the new random value: two ones in a row give 0.35,
        // then 0.5775.
        low += 0.35 * (noise(random) - low);  // softened: a tap, not a hiss
        const int index = static_cast<int>(start * SampleRate) + i;
        if (index < static_cast<int>(out.size())) out[index] += gain * low * std::exp(-t * decay);
    }
}

Samples Silence(double seconds) {
    return Samples(static_cast<size_t>(seconds * SampleRate), 0.0);
}

// Scales to a peak of `peak` and fades the last few milliseconds so no clip ends in a click.
void Finish(Samples& s, double peak, bool loop = false) {
    // Gains in the recipes are only relative, since this scaling sets the final level; it
    // therefore has to come after the last Add call.
    double max = 0;
    for (double v : s) max = std::max(max, std::abs(v));
    // An all-silent clip has no peak to divide by and is left as it is.
    if (max > 0)
        for (double& v : s) v *= peak / max;
    // A fade here would leave a dip at the seam on each repeat.
    if (loop) return;
    const size_t fade = std::min<size_t>(s.size(), SampleRate / 100);
    // Runs backwards from the end: the last sample becomes zero, and the gain rises to 219/220 at
    // the start of a 220-sample fade.
    for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / fade;
}

bool WriteWav(const std::filesystem::path& file, const Samples& samples) {
    std::ofstream out(file, std::ios::binary);
    // Both helpers write the machine's own byte order, while WAV fields are little-endian, so this
    // relies on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36.
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVE", 4);
    // In order: chunk size, PCM, one channel, sample rate, bytes per second, bytes per frame, bits
    // per sample.
    out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(SampleRate), u32(SampleRate * 2), u16(2),
        u16(16);
    out.write("data", 4), u32(bytes);
    for (double v : samples) {
        // The clamp keeps the value inside 16 bits; full scale maps to 32767 and -32767.
        const auto s = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
        u16(static_cast<uint16_t>(s));
    }
    // A failed open leaves the stream in a failed state that the writes don't clear, so one check
    // at the end catches it.
    return static_cast<bool>(out);
}

Samples Tap(int pitch, unsigned seed) {
    Samples s = Silence(0.09);
    AddTone(s, 0, Note(pitch), 0.09, 1.0, 55, {1.0, 0.2});
    AddNoise(s, 0, 0.012, 0.25, 400, seed);
    Finish(s, 0.55);
    return s;
}

Samples Error() {
    Samples s = Silence(0.32);
    AddTone(s, 0.0, Note(-14), 0.16, 1.0, 9, {1.0, 0.5, 0.3, 0.15});
    // The lower second tone enters 30 ms before the first ends and finishes with the buffer at
    // 0.32 s.
    AddTone(s, 0.13, Note(-18), 0.19, 1.0, 9, {1.0, 0.5, 0.3, 0.15});
    Finish(s, 0.6);
    return s;
}

Samples Victory() {
    Samples s = Silence(1.3);
    const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    // Each note starts 0.11 s later and is shorter by the same amount, so all of them end together
    // at 1.3 s.
    for (int i = 0; i < 4; ++i)
        AddTone(s, i * 0.11, Note(notes[i]), 1.3 - i * 0.11, 1.0, 3.2, {1.0, 0.3, 0.18, 0.05});
    AddTone(s, 0.44, Note(22), 0.86, 0.35, 4, {1.0, 0.2});  // a high bell on top
    Finish(s, 0.62);
    return s;
}

Samples PreComplete() {
    Samples s = Silence(0.55);
    AddTone(s, 0.0, Note(10), 0.55, 1.0, 6, {1.0, 0.25, 0.08});   // G5
    AddTone(s, 0.09, Note(17), 0.46, 0.9, 6, {1.0, 0.25, 0.08});  // D6
    Finish(s, 0.5);
    return s;
}

Samples Switch() {
    Samples s = Silence(0.06);
    AddTone(s, 0, 1568, 0.06, 1.0, 90, {1.0});
    AddTone(s, 0.012, 2093, 0.048, 0.6, 110, {1.0});
    AddNoise(s, 0, 0.008, 0.3, 600, 7);
    Finish(s, 0.45);
    return s;
}

Samples KeyLanding() {
    Samples s = Silence(0.3);
    // The zero holds the second harmonic's place, so 0.3 applies to the third.
    AddTone(s, 0.0, Note(14), 0.3, 0.8, 14, {1.0, 0.0, 0.3});    // B5
    AddTone(s, 0.06, Note(19), 0.24, 1.0, 12, {1.0, 0.0, 0.3});  // E6
    Finish(s, 0.5);
    return s;
}

// Sixteen seconds of slow chords with a soft arpeggio, written as a seamless loop: every tone
// that runs past the end continues at the start.
Samples Music() {
    const double bar = 4.0;
    Samples s = Silence(4 * bar);
    // Cmaj7, Am7, Fmaj7, G6, as semitones from A4.
    const std::vector<std::vector<int>> chords{{-21, -9, -5, -2, 2},
                                               {-24, -12, -9, -5, -2},
                                               {-28, -16, -12, -9, -5},
                                               {-26, -14, -10, -7, -5}};
    for (size_t c = 0; c < chords.size(); ++c) {
        const double start = c * bar;
        // Each pad starts 0.6 s early and ends 0.6 s late, so neighbouring chords cross-fade. The
        // test below -20 picks out the bass note of each chord and makes it louder.
        for (int n : chords[c]) AddPad(s, start - 0.6, Note(n), bar + 1.2, n < -20 ? 0.22 : 0.12);
        const std::vector<int>& ch = chords[c];
        // Indexes into the chord that skip its bass note; a chord needs at least five notes.
        const int pattern[] = {1, 2, 3, 4, 3, 2, 3, 4};
        // Notes come every half second but last 1.2 s. The final one starts at 15.5 s and rings
        // 0.7 s into the start of the loop.
        for (int k = 0; k < 8; ++k)
            AddTone(s, start + k * (bar / 8), Note(ch[pattern[k]] + 12), 1.2, 0.09, 3.5,
                    {1.0, 0.15}, true);
    }
    Finish(s, 0.42, true);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "assets/Sounds";
    // With an error code the call doesn't throw; a folder that can't be made shows up as a failed
    // write below.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::vector<std::pair<std::string, std::function<Samples()>>> clips{
        {"Tap1", [] { return Tap(12, 1); }},
        {"Tap2", [] { return Tap(14, 2); }},
        {"Tap3", [] { return Tap(16, 3); }},
        {"Error", Error},
        {"Victory", Victory},
        {"PreComplete", PreComplete},
        {"Switch", Switch},
        {"KeyLanding", KeyLanding},
        {"MusicLoop", Music}};
    // One failed clip doesn't stop the others, but it makes the exit code 1.
    int failures = 0;
    for (const auto& [name, make] : clips) {
        const auto file = folder / (name + ".wav");
        const Samples samples = make();
        if (!WriteWav(file, samples)) {
            std::cerr << "unbroken-synth: cannot write " << file.string() << "\n";
            ++failures;
            continue;
        }
        std::printf("%-12s %6.2f s  %s\n", name.c_str(),
                    static_cast<double>(samples.size()) / SampleRate, file.string().c_str());
    }
    return failures ? 1 : 0;
}
