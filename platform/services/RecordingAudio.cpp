// The recording audio port.
#include "platform/services/RecordingAudio.h"

#include <algorithm>

#include "engine/Resources.h"

namespace unbroken {

// Hands out clip numbers as indices into a path list that only grows, so a number stays valid and
// a repeated path gets the same one. Play records the path behind the number and marks the channel
// as playing until Stop.
int RecordingAudio::LoadClip(const std::string& path) {
    auto it = std::find(_clips.begin(), _clips.end(), path);
    if (it != _clips.end()) return static_cast<int>(it - _clips.begin());
    if (!engine::Resources::Exists(path, ".wav")) return -1;
    _clips.push_back(path);
    return static_cast<int>(_clips.size()) - 1;
}

void RecordingAudio::Play(int channel, int clip, float volume, bool loop) {
    // The -1 of a failed load is recorded with an empty path and leaves the channel not playing.
    const bool known = clip >= 0 && clip < static_cast<int>(_clips.size());
    _played.push_back(
        {channel, known ? _clips[static_cast<size_t>(clip)] : std::string(), volume, loop});
    _playing[channel] = known;
}

void RecordingAudio::Stop(int channel) {
    _playing[channel] = false;
}

void RecordingAudio::SetVolume(int, float) {}

bool RecordingAudio::IsPlaying(int channel) const {
    auto it = _playing.find(channel);
    return it != _playing.end() && it->second;
}

}  // namespace unbroken
