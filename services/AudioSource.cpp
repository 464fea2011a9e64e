// Audio sources over the audio port.
#include "services/AudioSource.h"

#include "services/AudioPort.h"

namespace unbroken {

// Drives one port channel per source: enabling plays when playOnAwake is set, disabling stops, and
// Play ignores a disabled source or an empty clip path.
void AudioSource::Play() {
    if (!isActiveAndEnabled() || clip.empty()) return;
    auto& port = AudioPort::Current();
    port.Play(_channel, port.LoadClip(clip), volume, loop);
}

void AudioSource::Stop() {
    AudioPort::Current().Stop(_channel);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace unbroken
