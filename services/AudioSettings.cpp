// The sound configuration, its source pool and PlaySound.
#include "services/AudioSettings.h"

#include <array>
#include <stdexcept>
#include <string>
#include <tuple>

#include "common/JsonRecord.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SettingsLoader.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "services/AudioPort.h"

namespace unbroken {
namespace {

// Loads the sound configuration and plays effects by kind. The JSON readers turn kinds into enum
// values and index the settings by kind; OnInstance then builds the source pool and loads the
// clips. PlaySound advances through the pool, leaves the chosen source in currentAudioSource and
// hands over to the setting found for the kind. Music sits apart, on its own node and channel. The
// order of the names below must follow SoundTypes, because the position in the array is the enum
// value in both directions.
constexpr std::array<const char*, 11> TypeNames{
    "TapButton", "FillElement", "WarningElement", "LineFill",  "ErrorElement", "HintFillElement",
    "Victory",   "ZeroLife",    "SwipeWindow",    "HintPopup", "PreComplete"};

bool SoundIsOn() {
    // Before the profile is read the first-start default (on) holds.
    return !UserDBManager::user || UserDBManager::user->Current().isSound;
}

}  // namespace

// A sound kind is written as its number or its name.
void from_json(const nlohmann::json& j, SoundTypes& type) {
    if (j.is_number()) {
        const int v = JsonGet<int>(j);
        // The range is checked before the cast, so a number without a name never becomes a kind:
        // with 11 names, 10 is accepted and 11 throws.
        if (v < 0 || v >= static_cast<int>(TypeNames.size()))
            throw std::out_of_range(std::to_string(v) + " is not a sound kind");
        type = static_cast<SoundTypes>(v);
        return;
    }
    if (!j.is_string())
        throw std::invalid_argument(std::string("must be a number or a name, not ") +
                                    j.type_name());
    // The match is exact, including case.
    for (size_t i = 0; i < TypeNames.size(); ++i)
        if (j.get<std::string>() == TypeNames[i]) {
            type = static_cast<SoundTypes>(i);
            return;
        }
    throw std::out_of_range("not the name of a sound kind");
}

template <>
struct JsonFields<SoundSetting> {
    static constexpr auto fields =
        std::tuple{Required("soundTypes", &SoundSetting::soundTypes),
                   Field("clips", &SoundSetting::clips), Field("volume", &SoundSetting::volume)};
};

template <>
struct JsonFields<AudioSettings> {
    using S = AudioSettings;
    static constexpr auto fields =
        std::tuple{Field("soundSettings", &S::soundSettings),
                   Group("music", Field("clip", &S::musicClip), Field("volume", &S::musicVolume))};

    static void Check(AudioSettings& s) {
        // When two settings name the same kind, the later one wins. Positions are stored instead
        // of pointers, so they still fit if the record is copied or moved together with its list.
        for (size_t i = 0; i < s.soundSettings.size(); ++i)
            s._soundSettingsDict[s.soundSettings[i].soundTypes] = i;
    }
};

AudioSource* AudioSettings::currentAudioSource = nullptr;

const char* AudioSettings::Name(SoundTypes type) {
    // A negative value turns into a huge size_t, so this one comparison catches both ends of the
    // range.
    const auto i = static_cast<size_t>(type);
    return i < TypeNames.size() ? TypeNames[i] : "Unknown";
}

void AudioSettings::OnInstance() {
    EnsurePool();
    LoadClips();
}

void AudioSettings::OnReset() {
    currentAudioSource = nullptr;
}

void AudioSettings::EnsurePool() {
    auto* engine = engine::Engine::Current();
    if (!engine) return;
    // The sources share one node and go away together, so a live first entry vouches for the rest.
    // If it is dead, the list is emptied and the pool is built anew.
    if (universalAudioSource.size() == MaxAudioSourceCount && universalAudioSource.front()) return;
    universalAudioSource.clear();
    engine::Node& node = engine->PersistentRoot().AddChild("AudioSource");
    for (int i = 0; i < MaxAudioSourceCount; ++i) {
        auto& source = node.AddComponent<AudioSource>();
        // Sources take channels 0 to 14, which leaves 15 for MusicChannel.
        source.SetChannel(i);
        source.loop = false;
        source.playOnAwake = false;
        universalAudioSource.emplace_back(&source);
    }
}

void AudioSettings::LoadClips() const {
    auto& port = AudioPort::Current();
    // The handles are not kept: AudioSource::Play asks for the clip by path again, and the port
    // has it loaded by then.
    for (const SoundSetting& setting : soundSettings)
        for (const std::string& clip : setting.clips) port.LoadClip(clip);
}

AudioSource* AudioSettings::Music() {
    // The weak reference turns empty once the source is destroyed, and the next call then builds a
    // new one.
    if (_music) return _music.Get();
    if (musicClip.empty()) return nullptr;
    auto* engine = engine::Engine::Current();
    if (!engine) return nullptr;
    engine::Node& node = engine->PersistentRoot().AddChild("Music");
    // Made inactive so the clip is set before the first OnEnable can start it.
    node.SetActive(false);
    auto& music = node.AddComponent<AudioSource>();
    music.SetChannel(MusicChannel);
    music.clip = musicClip;
    music.volume = musicVolume;
    music.loop = true;
    music.playOnAwake = true;
    node.SetActive(true);
    _music = &music;
    return &music;
}

const SoundSetting* AudioSettings::Find(SoundTypes type) const {
    auto it = _soundSettingsDict.find(type);
    return it == _soundSettingsDict.end() ? nullptr : &soundSettings[it->second];
}

void AudioSettings::PlaySound(SoundTypes soundType, AudioSource* audioSource) {
    if (!SoundIsOn()) return;
    AudioSettings& settings = Instance();
    settings.EnsurePool();
    // Starting from 0, the first effect takes source 1, and after 14 the index wraps to 0. The
    // sixteenth effect therefore lands on the first one's channel and cuts off whatever still
    // plays there. The index also advances when the caller brings its own source.
    settings._currentAudioSourceIndex =
        (settings._currentAudioSourceIndex + 1) % MaxAudioSourceCount;
    // The source is chosen before setting->Play(), which is passed none. Without an engine the
    // pool may be empty, and the current source is then null.
    if (audioSource)
        currentAudioSource = audioSource;
    else if (settings._currentAudioSourceIndex <
             static_cast<int>(settings.universalAudioSource.size()))
        currentAudioSource = settings.universalAudioSource[settings._currentAudioSourceIndex].Get();
    else
        currentAudioSource = nullptr;
    const SoundSetting* setting = settings.Find(soundType);
    if (!setting) {
        engine::Log::Error(std::string("No sound configured for ") + Name(soundType));
        return;
    }
    setting->Play();
}

}  // namespace unbroken

// The header declares this instantiation extern, so other source files link to this one. It
// belongs here, where the JsonFields specialisation is visible.
template class engine::SettingsAsset<unbroken::AudioSettings>;
