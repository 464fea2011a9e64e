// The configuration assets, read and then used. Every asset's reader takes the input (each reads
// it or refuses it with an exception, which the settings loader catches and logs; nothing else may
// escape); then the input becomes every file of Settings/ in a copy of the shipped assets (the
// local ad network reads its part of the advertising file there), and
// the game itself boots on that copy with a fresh profile: the start scene, the menu, the day's
// reward collected and the first level placed, so each value the input sets reaches the code
// that uses it. Each reader takes the members it knows, so the shipped files seed each asset.
//
// Reading takes microseconds, a boot a tenth of a second, so the game boots only for what it has
// not seen yet: what the game sees is which readers took the input and, when any did or the
// input has the local ad network's member, the parsed value (its text written any other way reads
// the same); every reader refusing it, or text that does not parse, leaves the defaults, booted
// once. At exit the target prints how many inputs booted.
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>

#include "FuzzSupport.h"
#include "app/GameServices.h"
#include "app/Scenes.h"
#include "common/Platform.h"
#include "config/ApplicationSettings.h"
#include "config/GameSettings.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "menus/IQLevelSettings.h"
#include "menus/ShopSettings.h"
#include "monetisation/AdsSettings.h"
#include "monetisation/AnalyticsSettings.h"
#include "persistence/DBManager.h"
#include "persistence/UserDBManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/ScriptRunner.h"
#include "services/AudioSettings.h"
#include "services/LocaleService.h"

using namespace unbroken;

namespace {

// Whether the reader took the input; a refusal is what the loader would log.
template <typename Read>
bool Took(Read read) {
    try {
        read();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The frames of a boot are most of its cost; at ten a second the script still waits for the same
// screens and the game's timers still run out, in a sixth of the frames.
constexpr float FrameTime = 0.1f;

fuzz::StageCounts counts("settings", {"booted the game"});

const char* const SettingsFiles[] = {"GameSettings",     "ApplicationSettings", "ShopSettings",
                                     "AudioSettings",    "IQLevelSettings",     "AdsSettings",
                                     "AnalyticsSettings"};

// The shipped assets with a Settings folder of this process's own; returns that folder.
std::filesystem::path AssetsCopy() {
    static const std::filesystem::path settings = [] {
        const auto root = fuzz::ScratchFolder("settings") / "assets";
        std::filesystem::create_directories(root / "Settings");
        for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::Root()))
            if (entry.path().filename() != "Settings")
                std::filesystem::create_directory_symlink(std::filesystem::absolute(entry.path()),
                                                          root / entry.path().filename());
        engine::Resources::SetRoot(root.string());
        return root / "Settings";
    }();
    return settings;
}

void ResetAssets() {
    GameSettings::Reset();
    ApplicationSettings::Reset();
    ShopSettings::Reset();
    AudioSettings::Reset();
    IQLevelSettings::Reset();
    AdsSettings::Reset();
    AnalyticsSettings::Reset();
    LocaleService::Reset();
}

// A new player's first seconds on the settings: boot, collect the day's reward, enter a level.
void Play() {
    const auto data = fuzz::ScratchFolder("settings") / "data";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Platform::Current().persistentDataPath = data.string();
    ResetAssets();
    {
        engine::Engine engine;
        LocalServiceOptions options;
        options.dataFolder = data.string();
        options.eventsInMemory = true;
        // What the game was given lives as long as its engine.
        [[maybe_unused]] const LocalServices services = InstallGameServices(engine, options);
        RegisterScenes(engine);
        engine.LoadScene(0);
        HeadlessBackend backend(engine, FrameTime);
        static const nlohmann::json script = {
            {"steps",
             {{{"tap", "Game/Canvas/Screens/MenuWindow/DailyReward/Card/CollectButton"},
               {"optional", true},
               {"timeout", 3}},
              {{"wait", 1.5}}}}};
        ScriptRunner(backend).Run(script);
    }
    UserDBManager::Unload();
    DBManager::Unload();
    ResetAssets();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = (fuzz::SilenceLog(), true);
    (void)started;
    counts.Input();
    const auto parsed = engine::Resources::ParseJson(fuzz::Text(data, size), "Settings.json");
    // One letter per reader, '+' when it took the input.
    std::string seen(std::size(SettingsFiles), '-');
    if (parsed.value) {
        const auto& json = *parsed.value;
        const std::function<void()> readers[] = {
            [&] { GameSettings::FromJson(json); },     [&] { ApplicationSettings::FromJson(json); },
            [&] { ShopSettings::FromJson(json); },     [&] { AudioSettings::FromJson(json); },
            [&] { IQLevelSettings::FromJson(json); },  [&] { AdsSettings::FromJson(json); },
            [&] { AnalyticsSettings::FromJson(json); }};
        bool any = false;
        for (size_t i = 0; i < seen.size(); ++i)
            if (Took(readers[i])) seen[i] = '+', any = true;
        // The local ad network reads only this member of the advertising file, whether or not
        // the game's own reader takes the file.
        if (json.is_object() && json.contains("localNetwork") && !json["localNetwork"].is_null())
            seen += 'n', any = true;
        if (any) seen += json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    static std::unordered_set<size_t> booted;
    if (!booted.insert(std::hash<std::string>{}(seen)).second) return 0;
    counts.Reached(0);
    // Unreadable text too: the loaders must refuse it and the game start on its defaults.
    const auto folder = AssetsCopy();
    for (const char* name : SettingsFiles)
        fuzz::WriteFile(folder / (std::string(name) + ".json"), data, size);
    Play();
    return 0;
}
