// The sound configuration ("Settings/AudioSettings"): which clips each kind of effect plays and
// how loud, and the pool of audio sources that effects take in turn, so effects overlap without
// any screen owning a source. Effects are silent while the player has switched sound off.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "services/AudioSource.h"
#include "services/SoundSetting.h"

namespace unbroken {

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

class AudioSettings {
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

    // The asset, loaded on first use; null when it is missing or malformed (logged).
    static AudioSettings* Instance();
    // Forgets the loaded asset and its pool, so the next Instance() starts afresh.
    static void Reset();
    // Parses the asset; throws std::runtime_error naming what is wrong.
    static std::unique_ptr<AudioSettings> FromJson(const nlohmann::json& json);

    static void PlaySound(SoundTypes soundType, AudioSource* audioSource = nullptr);
    static const char* Name(SoundTypes type);

    // The looping music source, made on first use on a node kept across scenes; its enabled
    // state is the music switch.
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
    static std::unique_ptr<AudioSettings> _instance;
};

}  // namespace unbroken
