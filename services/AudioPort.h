// How game code reaches the sound device: clips loaded by resource path and played on numbered
// channels. The desktop backend implements it with SDL2_mixer; without one the game is silent.
#pragma once

#include "engine/CurrentPort.h"

#include <string>

namespace unbroken {

// How the device mixes: output rate, speaker channels, and the mixing buffer in sample frames
// (the smaller it is, the sooner a tap is heard).
struct AudioConfiguration {
    int sampleRate = 44100;
    int speakerChannels = 2;
    int dspBufferSize = 1024;
    friend bool operator==(const AudioConfiguration&, const AudioConfiguration&) = default;
};

class AudioPort : public engine::CurrentPort<AudioPort> {
  public:
    virtual ~AudioPort() = default;

    // A handle for the clip at a resource path ("Sounds/Tap1"), loaded once; -1 when it
    // cannot be read.
    virtual int LoadClip(const std::string& path) = 0;
    // Starts a clip on a channel from its beginning, cutting off what the channel played.
    virtual void Play(int channel, int clip, float volume, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;

    // The configuration the device runs with (a silent port reports the defaults).
    virtual AudioConfiguration GetConfiguration() const { return {}; }
    // Opens the device again with `configuration`, or with the nearest the device takes; loaded
    // clips stay loaded. False when no device opens (the game then plays silent).
    virtual bool Reset(const AudioConfiguration&) { return false; }

    // The port in use: the one set last (SetCurrent; null restores the silent one), else a
    // silent one.
    static AudioPort& Current();
};

}  // namespace unbroken
