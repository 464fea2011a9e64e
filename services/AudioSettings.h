// The sound configuration ("Settings/AudioSettings"): which clips each kind of effect plays and
// how loud, and the pool of audio sources that effects take in turn, so effects overlap without
// any screen owning a source. Effects are silent while the player has switched sound off.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/SettingsAsset.h"
#include "services/AudioSource.h"
#include "services/SoundSetting.h"

namespace unbroken {

template <typename T>
struct JsonFields;

enum class SoundTypes {
    TapButton = 0,
    FillElement = 1,
    WarningElement = 2,
    LineFill = 3,
    ErrorElement = 4,
    HintFillElement = 5,
    Victory = 6,
    ZeroLife = 7,
    SwipeWindow = 8,
    HintPopup = 9,
    PreComplete = 10,
};

class AudioSettings : public engine::SettingsAsset<AudioSettings> {
  public:
    using SoundTypes = unbroken::SoundTypes;

    static constexpr int MaxAudioSourceCount = 15;
    static constexpr const char* SETTINGS_ASSET_PATH = "Settings/AudioSettings";
    // The channel of the background music, after the effect pool's.
    static constexpr int MusicChannel = MaxAudioSourceCount;

    std::vector<SoundSetting> soundSettings;
    std::vector<engine::Ref<AudioSource>> universalAudioSource;
    static AudioSource* currentAudioSource;
    // The background music clip and volume (asset data).
    std::string musicClip;
    float musicVolume = 1;

    // Run by Instance() on the record it keeps, and by Reset() (engine/SettingsAsset.h): the
    // kept record makes its pool and reads its clips; Reset() forgets the source last used.
    void OnInstance();
    static void OnReset();

    static void PlaySound(SoundTypes soundType, AudioSource* audioSource = nullptr);
    static const char* Name(SoundTypes type);

    // The looping music source, made on first use on a node kept across scenes; its enabled
    // state is the music switch. None when no music clip is configured.
    AudioSource* Music();
    int currentAudioSourceIndex() const { return _currentAudioSourceIndex; }
    const SoundSetting* Find(SoundTypes type) const;

  private:
    // Makes the pool's node and sources when there are none (first use, or a new engine).
    void EnsurePool();
    // Reads every effect's clip once, when the asset loads, so that no clip is read and decoded
    // in the frame that first plays it (the victory's frame is the busiest of a level).
    void LoadClips() const;

    int _currentAudioSourceIndex = 0;
    std::map<SoundTypes, size_t> _soundSettingsDict;  // index into soundSettings
    engine::Ref<AudioSource> _music;

    friend struct JsonFields<AudioSettings>;
};

}  // namespace unbroken

extern template class engine::SettingsAsset<unbroken::AudioSettings>;
