// The sound configuration, its source pool and PlaySound.
#include "services/AudioSettings.h"

#include <array>
#include <stdexcept>

#include "common/JsonField.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SettingsAsset.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "services/AudioPort.h"

namespace unbroken {
namespace {

constexpr std::array<const char*, 11> TypeNames{
    "TapButton", "FillElement", "WarningElement", "LineFill",  "ErrorElement", "HintFillElement",
    "Victory",   "ZeroLife",    "SwipeWindow",    "HintPopup", "PreComplete"};

SoundTypes ParseType(const nlohmann::json& j) {
    if (j.is_number_integer()) {
        const int64_t v = JsonGet<int64_t>(j);
        if (v < 0 || v >= static_cast<int64_t>(TypeNames.size()))
            throw std::runtime_error("soundTypes " + std::to_string(v) + " is not a sound kind");
        return static_cast<SoundTypes>(v);
    }
    if (j.is_string())
        for (size_t i = 0; i < TypeNames.size(); ++i)
            if (j.get<std::string>() == TypeNames[i]) return static_cast<SoundTypes>(i);
    throw std::runtime_error("soundTypes " + j.dump() + " is not a sound kind");
}

bool SoundIsOn() {
    // Before the profile is read the first-start default (on) holds.
    return !UserDBManager::user || UserDBManager::user->Current().isSound;
}

}  // namespace

AudioSource* AudioSettings::currentAudioSource = nullptr;
std::unique_ptr<AudioSettings> AudioSettings::_instance;

const char* AudioSettings::Name(SoundTypes type) {
    const auto i = static_cast<size_t>(type);
    return i < TypeNames.size() ? TypeNames[i] : "Unknown";
}

std::unique_ptr<AudioSettings> AudioSettings::FromJson(const nlohmann::json& json) {
    auto s = std::make_unique<AudioSettings>();
    if (!json.is_object()) throw std::runtime_error("the asset is not a JSON object");
    const auto list = json.find("soundSettings");
    if (list != json.end() && !list->is_array())
        throw std::runtime_error("field 'soundSettings': not an array");
    for (const auto& entry : list != json.end() ? *list : nlohmann::json::array()) {
        SoundSetting setting;
        if (!entry.is_object()) throw std::runtime_error("a sound setting is not an object");
        if (!entry.contains("soundTypes"))
            throw std::runtime_error("a sound setting has no soundTypes");
        setting.soundTypes = ParseType(entry["soundTypes"]);
        std::vector<nlohmann::json> clips;
        ReadJsonField(entry, "clips", clips);
        for (const auto& clip : clips) {
            if (!clip.is_string())
                throw std::runtime_error(std::string("a clip of ") + Name(setting.soundTypes) +
                                         " is not a path");
            setting.clips.push_back(clip.get<std::string>());
        }
        ReadJsonField(entry, "volume", setting.volume);
        s->soundSettings.push_back(std::move(setting));
    }
    if (json.contains("music")) {
        const auto& music = json["music"];
        if (!music.is_object()) throw std::runtime_error("field 'music': not an object");
        ReadJsonField(music, "clip", s->musicClip);
        ReadJsonField(music, "volume", s->musicVolume);
    }
    for (size_t i = 0; i < s->soundSettings.size(); ++i)
        s->_soundSettingsDict[s->soundSettings[i].soundTypes] = i;
    return s;
}

AudioSettings* AudioSettings::Instance() {
    const bool loaded = _instance != nullptr;
    AudioSettings* settings =
        engine::LoadSettingsAsset(_instance, SETTINGS_ASSET_PATH, "AudioSettings");
    if (settings && !loaded) {
        settings->EnsurePool();
        settings->LoadClips();
    }
    return settings;
}

void AudioSettings::Reset() {
    _instance.reset();
    currentAudioSource = nullptr;
}

void AudioSettings::EnsurePool() {
    auto* engine = engine::Engine::Current();
    if (!engine) return;
    if (universalAudioSource.size() == MaxAudioSourceCount && universalAudioSource.front()) return;
    universalAudioSource.clear();
    engine::Node& node = engine->PersistentRoot().AddChild("AudioSource");
    for (int i = 0; i < MaxAudioSourceCount; ++i) {
        auto& source = node.AddComponent<AudioSource>();
        source.SetChannel(i);
        source.loop = false;
        source.playOnAwake = false;
        universalAudioSource.emplace_back(&source);
    }
}

void AudioSettings::LoadClips() const {
    auto& port = AudioPort::Current();
    for (const SoundSetting& setting : soundSettings)
        for (const std::string& clip : setting.clips) port.LoadClip(clip);
}

AudioSource* AudioSettings::Music() {
    if (_music) return _music.Get();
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
    AudioSettings* settings = Instance();
    if (!settings) return;
    settings->EnsurePool();
    settings->_currentAudioSourceIndex =
        (settings->_currentAudioSourceIndex + 1) % MaxAudioSourceCount;
    if (audioSource)
        currentAudioSource = audioSource;
    else if (settings->_currentAudioSourceIndex <
             static_cast<int>(settings->universalAudioSource.size()))
        currentAudioSource =
            settings->universalAudioSource[settings->_currentAudioSourceIndex].Get();
    else
        currentAudioSource = nullptr;
    const SoundSetting* setting = settings->Find(soundType);
    if (!setting) {
        engine::Log::Error(std::string("No sound configured for ") + Name(soundType));
        return;
    }
    setting->Play();
}

}  // namespace unbroken
