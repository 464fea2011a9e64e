// One configured sound effect: its kind, the clips it chooses among and its volume.
#pragma once

#include <string>
#include <vector>

namespace unbroken {

enum class SoundTypes;

struct SoundSetting {
    SoundTypes soundTypes{};
    std::vector<std::string> clips;  // resource paths
    float volume = 1;

    // Plays a clip chosen at random (gameplay stream) on AudioSettings::currentAudioSource.
    void Play() const;
};

}  // namespace unbroken
