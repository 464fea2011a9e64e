// SDL2_mixer playback.
#include "platform/sdl/MixerAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace unbroken {
namespace {

// Maps 0..1 to SDL_mixer's 0..128, so 0.5 gives 64. The clamp also matters because SDL_mixer reads
// a negative volume as a query and would change nothing.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerAudio::~MixerAudio() {
    if (!_opened) return;
    // Channels stop first because they may still be reading the chunks, and the chunks are freed
    // before the mixer that loaded them closes.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : _chunks)
        if (chunk) Mix_FreeChunk(chunk);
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
    // A small mixing buffer keeps taps in step with the finger.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        engine::Log::Error(std::string("No audio device, the game plays silent: ") +
                           Mix_GetError());
        // Balances the SDL_InitSubSystem above. `_opened` stays false, so playback calls do
        // nothing, the destructor has nothing to undo, and Open may be called again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(ChannelCount);
    _opened = true;
    return true;
}

// A handle is an index into `_chunks`, which only grows, so handles stay valid for the object's
// lifetime.
int MixerAudio::LoadClip(const std::string& path) {
    if (auto it = _handles.find(path); it != _handles.end()) return it->second;
    int handle = -1;
    if (_opened) {
        const std::string file = engine::Resources::FileFor(path, ".wav");
        if (Mix_Chunk* chunk = Mix_LoadWAV(file.c_str())) {
            _chunks.push_back(chunk);
            handle = static_cast<int>(_chunks.size()) - 1;
        } else {
            engine::Log::Error("Cannot read sound " + file + ": " + Mix_GetError());
        }
    }
    // Failures are remembered as -1, which Play ignores. This includes clips requested before Open
    // succeeds, so Open has to come first for a clip to be heard.
    _handles[path] = handle;
    return handle;
}

void MixerAudio::Play(int channel, int clip, float volume, bool loop) {
    if (!_opened || clip < 0 || clip >= static_cast<int>(_chunks.size()) || channel < 0 ||
        channel >= ChannelCount)
        return;
    // Set before playback starts, so the clip does not begin at the level left by the channel's
    // previous sound.
    Mix_Volume(channel, MixerVolume(volume));
    Mix_PlayChannel(channel, _chunks[static_cast<size_t>(clip)], loop ? -1 : 0);
}

void MixerAudio::Stop(int channel) {
    // The range check also keeps out -1, which SDL_mixer takes to mean every channel.
    if (_opened && channel >= 0 && channel < ChannelCount) Mix_HaltChannel(channel);
}

void MixerAudio::SetVolume(int channel, float volume) {
    if (_opened && channel >= 0 && channel < ChannelCount) Mix_Volume(channel, MixerVolume(volume));
}

bool MixerAudio::IsPlaying(int channel) const {
    return _opened && channel >= 0 && channel < ChannelCount && Mix_Playing(channel) != 0;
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
