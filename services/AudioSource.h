// An audio source: one channel of the sound device with a clip, a volume and a loop flag. While
// disabled it is silent; enabling a source that plays on creation starts it again, which is how
// the background music follows the player's music switch.
#pragma once

#include <string>

#include "engine/Component.h"

namespace unbroken {

class AudioSource : public engine::Component {
  public:
    std::string clip;  // resource path of the clip
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    void SetChannel(int channel) { _channel = channel; }
    int channel() const { return _channel; }

    void Play();
    void Stop();

    void OnEnable() override;
    void OnDisable() override;

  private:
    int _channel = 0;
};

}  // namespace unbroken
