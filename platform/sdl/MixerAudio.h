// Sound through SDL2_mixer: the audio port (clips by resource path on mixer channels, the long
// ones and every Ogg file streamed from their files) and the system volume (the mixer's master
// volume). When no audio device opens, the game stays silent and playing; one log line says why.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "services/AudioPort.h"
#include "services/SystemVolumePort.h"

namespace unbroken {

class MixerAudio final : public AudioPort, public SystemVolumePort {
  public:
    static constexpr int ChannelCount = 16;  // the effect pool's 15 and the music

    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Largest mixing buffer tried when smaller ones are refused, in sample frames.
    static constexpr int LargestBufferSize = 4096;

    // Opens the device; false (and silent from then on) when it cannot.
    bool Open();
    bool opened() const { return _opened; }

    AudioConfiguration GetConfiguration() const override { return _configuration; }
    bool Reset(const AudioConfiguration& configuration) override;

    // The smallest buffer from `wanted` up (doubling, up to LargestBufferSize) that `open`
    // takes, starting at the smallest this platform can take at all; 0 when none is taken.
    static int OpenSmallestBuffer(int wanted, const std::function<bool(int)>& open);

    // With `later` set before the clips are loaded, a short clip is only named when loaded and
    // decoded when first played or by DecodeNext(), whichever comes first: decoding every clip
    // (and converting it to the device's rate) took a quarter of a slow phone's start-up.
    void DecodeLater(bool later) { _decodeLater = later; }
    // Decodes the next clip still waiting; false once none is.
    bool DecodeNext();

    int LoadClip(const std::string& path) override;
    void Play(int channel, int clip, float volume, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    // Whether the channel (or the music stream on it) sounds now; what the tests read.
    bool IsPlaying(int channel) const;

    bool Available() const override { return _opened; }
    int MusicStream() const override { return 3; }
    int MaxVolume(int stream) const override;
    int Volume(int stream) const override;
    void SetVolume(int stream, int volume, int flags) override;

  private:
    bool OpenDevice(const AudioConfiguration& wanted);
    // The clip at `index`, decoded now if it is still waiting; null when it cannot be read.
    Mix_Chunk* Decoded(size_t index);

    bool _opened = false;
    AudioConfiguration _configuration;
    std::vector<Mix_Chunk*> _chunks;
    // The file of each chunk still to decode (empty once decoded or failed).
    std::vector<std::string> _waiting;
    bool _decodeLater = false;
    // Long clips (the music) are streamed from their files; their handles start at
    // StreamHandles. The mixer plays one stream at a time, on the channel that last played it.
    static constexpr int StreamHandles = 1 << 20;
    std::vector<Mix_Music*> _streams;
    int _streamChannel = -1;
    std::map<std::string, int> _handles;
};

}  // namespace unbroken
