// Playing one configured effect.
#include "services/SoundSetting.h"

#include <sstream>

#include "common/URandom.h"
#include "engine/Log.h"
#include "services/AudioSettings.h"

namespace unbroken {

// Puts a randomly drawn clip and the volume on the shared current source before starting it, and
// returns before the draw when clips or source are missing, so the gameplay random stream does not
// advance.
void SoundSetting::Play() const {
    AudioSource* source = AudioSettings::currentAudioSource;
    if (clips.empty() || !source) return;
    const int index = URandom::gameplay().Range(0, static_cast<int>(clips.size()));
    source->clip = clips[static_cast<size_t>(index)];
    source->volume = volume;
    source->Play();
    std::ostringstream line;
    line << "Play sound = " << AudioSettings::Name(soundTypes) << " volume = " << volume;
    engine::Log::Info(line.str());
}

}  // namespace unbroken
