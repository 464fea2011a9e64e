// How game code reaches the sound device: clips loaded by resource path and played on numbered
// channels. The desktop backend implements it with SDL2_mixer; without one the game is silent.
#pragma once

#include <string>

namespace unbroken {

class AudioPort {
  public:
    virtual ~AudioPort() = default;

    // A handle for the clip at a resource path ("Sounds/Tap1"), loaded once; -1 when it
    // cannot be read.
    virtual int LoadClip(const std::string& path) = 0;
    // Starts a clip on a channel from its beginning, cutting off what the channel played.
    virtual void Play(int channel, int clip, float volume, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual bool IsPlaying(int channel) const = 0;

    // The port in use: the one set last, else a silent one.
    static AudioPort& Current();
    // Sets the port in use; null restores the silent one. The caller keeps it alive.
    static void SetCurrent(AudioPort* port);
};

}  // namespace unbroken
