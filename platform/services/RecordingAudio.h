// An audio port for headless runs and tests: plays nothing and records every call, with clips
// "loaded" when their file exists under the assets folder.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "services/AudioPort.h"

namespace unbroken {

class RecordingAudio final : public AudioPort {
  public:
    struct Played {
        int channel;
        std::string clip;
        float volume;
        bool loop;
    };

    int LoadClip(const std::string& path) override;
    void Play(int channel, int clip, float volume, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    // Whether the channel's last call was a play not stopped since (what the tests read).
    bool IsPlaying(int channel) const;

    const std::vector<Played>& played() const { return _played; }
    void Clear() { _played.clear(); }

  private:
    std::vector<std::string> _clips;
    std::map<int, bool> _playing;
    std::vector<Played> _played;
};

}  // namespace unbroken
