// SDL2_mixer playback.
#include "platform/sdl/MixerAudio.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace unbroken {
namespace {

// Maps 0..1 to SDL_mixer's 0..128, so 0.5 gives 64. The clamp also matters because SDL_mixer reads
// a negative volume as a query and would change nothing.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A clip file larger than this is streamed: decoded whole, the music loop alone took 11 MB.
constexpr std::uintmax_t StreamedFileBytes = 256 * 1024;

// The smallest mixing buffer the platform takes: the browser's audio processing node takes powers
// of two from 256 samples and stops the page on anything smaller.
#ifdef __EMSCRIPTEN__
constexpr int SmallestPlatformBuffer = 256;
#else
constexpr int SmallestPlatformBuffer = 1;
#endif

}  // namespace

int MixerAudio::OpenSmallestBuffer(int wanted, const std::function<bool(int)>& open) {
    int size = std::max(wanted, 1);
    if (size < SmallestPlatformBuffer) size = SmallestPlatformBuffer;
    for (; size <= LargestBufferSize; size *= 2)
        if (open(size)) return size;
    return 0;
}

MixerAudio::MixerAudio() {
#ifdef __EMSCRIPTEN__
    // The page opens its device once, already with the smallest buffer the browser takes, so the
    // boot's reset keeps it instead of opening it again.
    _configuration.dspBufferSize = SmallestPlatformBuffer;
#endif
}

MixerAudio::~MixerAudio() {
    if (!_opened) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Mix_Chunk* chunk : _chunks)
        if (chunk) Mix_FreeChunk(chunk);
    for (Mix_Music* stream : _streams) Mix_FreeMusic(stream);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::Open() {
    if (_opened) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Error(std::string("No audio device, the game plays silent: ") +
                           SDL_GetError());
        return false;
    }
    if (!OpenDevice(_configuration)) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool MixerAudio::Reset(const AudioConfiguration& configuration) {
    AudioConfiguration taken = configuration;
    taken.dspBufferSize = std::max(taken.dspBufferSize, SmallestPlatformBuffer);
    if (_opened && taken == _configuration) {
        engine::Log::Info("Audio: mixing buffer of " + std::to_string(taken.dspBufferSize) +
                          " samples kept (asked " + std::to_string(configuration.dspBufferSize) +
                          ")");
        return true;
    }
    if (!_opened) {
        _configuration = configuration;
        return Open();
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    _streamChannel = -1;
    Mix_CloseAudio();
    _opened = false;
    // The clips were converted to the device's format when loaded; the device is opened with no
    // changes allowed, so that format stays and they play on.
    if (OpenDevice(configuration)) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

bool MixerAudio::OpenDevice(const AudioConfiguration& wanted) {
    std::string refused;
    const int size = OpenSmallestBuffer(wanted.dspBufferSize, [&](int samples) {
        if (Mix_OpenAudioDevice(wanted.sampleRate, AUDIO_S16SYS, wanted.speakerChannels, samples,
                                nullptr, 0) == 0)
            return true;
        refused = Mix_GetError();
        engine::Log::Info("Audio: a mixing buffer of " + std::to_string(samples) +
                          " samples is refused: " + refused);
        return false;
    });
    if (size == 0) {
        engine::Log::Error("No audio device, the game plays silent: " + refused);
        return false;
    }
    engine::Log::Info("Audio: mixing buffer of " + std::to_string(size) + " samples (asked " +
                      std::to_string(wanted.dspBufferSize) + ")");
    Mix_AllocateChannels(ChannelCount);
    _configuration = wanted;
    _configuration.dspBufferSize = size;
    _opened = true;
    return true;
}

int MixerAudio::LoadClip(const std::string& path) {
    if (auto it = _handles.find(path); it != _handles.end()) return it->second;
    int handle = -1;
    if (_opened) {
        // A compressed copy (the web page's music) is taken before the plain one.
        const std::string file = engine::Resources::Exists(path, ".ogg")
                                     ? engine::Resources::FileFor(path, ".ogg")
                                     : engine::Resources::FileFor(path, ".wav");
        // An Ogg file is streamed whatever its size: decoded whole, the web page's music loop
        // took a quarter of a slow phone's start-up.
        std::error_code unknown;
        const bool compressed = file.ends_with(".ogg");
        if (compressed ||
            (std::filesystem::file_size(file, unknown) > StreamedFileBytes && !unknown)) {
            if (Mix_Music* stream = Mix_LoadMUS(file.c_str())) {
                _streams.push_back(stream);
                handle = StreamHandles + static_cast<int>(_streams.size()) - 1;
            } else {
                engine::Log::Error("Cannot read sound " + file + ": " + Mix_GetError());
            }
        } else if (_decodeLater) {
            _chunks.push_back(nullptr);
            _waiting.push_back(file);
            handle = static_cast<int>(_chunks.size()) - 1;
        } else if (Mix_Chunk* chunk = Mix_LoadWAV(file.c_str())) {
            _chunks.push_back(chunk);
            _waiting.emplace_back();
            handle = static_cast<int>(_chunks.size()) - 1;
        } else {
            engine::Log::Error("Cannot read sound " + file + ": " + Mix_GetError());
        }
    }
    _handles[path] = handle;
    return handle;
}

Mix_Chunk* MixerAudio::Decoded(size_t index) {
    if (_chunks[index] || _waiting[index].empty()) return _chunks[index];
    const std::string file = std::exchange(_waiting[index], std::string());
    _chunks[index] = Mix_LoadWAV(file.c_str());
    if (!_chunks[index]) engine::Log::Error("Cannot read sound " + file + ": " + Mix_GetError());
    return _chunks[index];
}

bool MixerAudio::DecodeNext() {
    for (size_t i = 0; i < _waiting.size(); ++i)
        if (!_waiting[i].empty()) {
            Decoded(i);
            return true;
        }
    return false;
}

void MixerAudio::Play(int channel, int clip, float volume, bool loop) {
    if (!_opened || channel < 0 || channel >= ChannelCount) return;
    const int stream = clip - StreamHandles;
    if (stream >= 0 && stream < static_cast<int>(_streams.size())) {
        // A channel plays one thing: what it played before stops, as does the stream elsewhere.
        Mix_HaltChannel(channel);
        Mix_VolumeMusic(MixerVolume(volume));
        Mix_PlayMusic(_streams[static_cast<size_t>(stream)], loop ? -1 : 1);
        _streamChannel = channel;
        return;
    }
    if (clip < 0 || clip >= static_cast<int>(_chunks.size())) return;
    Mix_Chunk* chunk = Decoded(static_cast<size_t>(clip));
    if (!chunk) return;
    if (channel == _streamChannel) Stop(channel);
    Mix_Volume(channel, MixerVolume(volume));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void MixerAudio::Stop(int channel) {
    if (!_opened || channel < 0 || channel >= ChannelCount) return;
    if (channel == _streamChannel) {
        Mix_HaltMusic();
        _streamChannel = -1;
    }
    Mix_HaltChannel(channel);
}

void MixerAudio::SetVolume(int channel, float volume) {
    if (!_opened || channel < 0 || channel >= ChannelCount) return;
    if (channel == _streamChannel) Mix_VolumeMusic(MixerVolume(volume));
    Mix_Volume(channel, MixerVolume(volume));
}

bool MixerAudio::IsPlaying(int channel) const {
    if (!_opened || channel < 0 || channel >= ChannelCount) return false;
    return (channel == _streamChannel && Mix_PlayingMusic() != 0) || Mix_Playing(channel) != 0;
}

int MixerAudio::MaxVolume(int) const {
    return MIX_MAX_VOLUME;
}

int MixerAudio::Volume(int) const {
    // Passing -1 reads the master volume without changing it.
    return _opened ? Mix_MasterVolume(-1) : 0;
}

void MixerAudio::SetVolume(int, int volume, int) {
    // This one master level applies on top of the per-channel volumes; the other two arguments are
    // ignored.
    if (_opened) Mix_MasterVolume(std::clamp(volume, 0, MIX_MAX_VOLUME));
}

}  // namespace unbroken
