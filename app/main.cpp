// The game binary: the desktop game, or with --headless the scripted run used by tests, tools
// and anyone checking the game.
#include <fstream>
#include <iostream>

#include "app/Autoplay.h"
#include "app/GameServices.h"
#include "app/Options.h"
#include "app/Scenes.h"
#include "app/StartupCheck.h"
#include "common/Platform.h"
#include "common/URandom.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneDump.h"
#include "menus/DailyFigurePlay.h"
#include "menus/FiguresWindow.h"
#include "persistence/UserDBManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/services/DesktopAppearance.h"
#include "platform/services/DesktopFolders.h"
#include "platform/services/LocalHaptics.h"
#include "platform/services/LoggingBrightness.h"
#include "platform/services/RecordingAudio.h"
#include "platform/services/SystemLanguage.h"
#include "platform/services/XdgUrlOpener.h"
#include "services/AudioPort.h"
#include "services/BrightnessPort.h"
#include "services/HapticsPort.h"
#include "services/SystemVolumePort.h"
#include "services/Theme.h"
#include "services/ThemePreference.h"
#include "services/UrlOpener.h"
#ifdef UNBROKEN_HAS_SDL
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/StartupNotice.h"
#endif

using namespace unbroken;

namespace {

// Draws the engine's last frame through the real renderer on the offscreen driver.
int SaveScreenshot(const engine::Engine& engine, const std::string& file) {
#ifdef UNBROKEN_HAS_SDL
    OffscreenCanvas canvas(engine.camera.screenWidth(), engine.camera.screenHeight());
    if (canvas.ok() && canvas.SavePng(engine.drawList, Theme::Current().background, file)) return 0;
    std::cerr << "unbroken: --screenshot: " << canvas.error() << "\n";
#else
    std::cerr << "unbroken: --screenshot needs the SDL backend, which this build leaves out ("
              << file << ")\n";
#endif
    return 1;
}

// Puts the local services in place for as long as it lives.
struct LocalPorts {
    LocalHaptics haptics;
    LoggingBrightness brightness;
    XdgUrlOpener opener;
    explicit LocalPorts(bool openAddresses) {
        HapticsPort::SetCurrent(&haptics);
        BrightnessPort::SetCurrent(&brightness);
        if (openAddresses) UrlOpener::SetCurrent(&opener);
    }
    ~LocalPorts() {
        HapticsPort::SetCurrent(nullptr);
        BrightnessPort::SetCurrent(nullptr);
        UrlOpener::SetCurrent(nullptr);
    }
};

int RunHeadless(const Options& options) {
    // Scripted runs play no sound and open no browser; what was asked for is logged.
    LocalPorts ports(false);
    RecordingAudio audio;
    AudioPort::SetCurrent(&audio);
    struct ResetAudio {
        ~ResetAudio() { AudioPort::SetCurrent(nullptr); }
    } resetAudio;
    engine::Engine engine;
    if (options.size) engine.camera.SetScreenSize(options.size->first, options.size->second);
    InstallGameServices(engine);
    RegisterScenes(engine);
    engine.LoadScene(0);
    HeadlessBackend backend(engine);
    int status = 0;
    if (!options.scriptFile.empty()) {
        // The runner logs what failed; the log reaches standard error.
        if (!ScriptRunner(backend).RunFile(options.scriptFile)) status = 1;
    }
    if (options.autoplay && !Autoplay(backend).Run(*options.autoplay, std::cout)) status = 1;
    if (options.frames) backend.Step(static_cast<int>(*options.frames));
    if (options.seconds) backend.StepSeconds(*options.seconds);
    if (options.scriptFile.empty() && !options.frames && !options.seconds && !options.autoplay)
        backend.Step(1);
    if (!options.dumpFile.empty()) {
        std::ofstream out(options.dumpFile);
        if (!out) {
            std::cerr << options.dumpFile << ": cannot write the dump\n";
            return 1;
        }
        auto dump = engine::DumpScene(engine);
        // The profile holds whatever was stored, which need not be UTF-8: such bytes are written
        // as U+FFFD rather than refusing the whole dump.
        constexpr auto replace = nlohmann::json::error_handler_t::replace;
        dump["profile"] =
            UserDBManager::WasInited()
                ? nlohmann::json::parse(UserDBManager::ExportToJSON().dump(-1, ' ', false, replace))
                : nlohmann::json();
        out << dump.dump(2, ' ', false, replace) << "\n";
    }
    if (!options.screenshotFile.empty() && SaveScreenshot(engine, options.screenshotFile) != 0)
        status = 1;
    return status;
}

int RunDesktop([[maybe_unused]] const Options& options) {
#ifdef UNBROKEN_HAS_SDL
    LocalPorts ports(true);
    MixerAudio audio;
    audio.Open();
    AudioPort::SetCurrent(&audio);
    SystemVolumePort::SetCurrent(&audio);
    struct ResetAudio {
        ~ResetAudio() {
            AudioPort::SetCurrent(nullptr);
            SystemVolumePort::SetCurrent(nullptr);
        }
    } resetAudio;
    engine::Engine engine;
    SdlBackend backend(engine);
    backend.background = [] { return Theme::Current().background; };
    if (!backend.Open()) {
        std::cerr << "unbroken: " << backend.error() << "\n";
        return 1;
    }
    SdlClipboard clipboard;
    engine::Clipboard::Install(&clipboard);
    struct ResetClipboard {
        ~ResetClipboard() { engine::Clipboard::Install(nullptr); }
    } resetClipboard;
    InstallGameServices(engine);
    RegisterScenes(engine);
    engine.LoadScene(0);
    backend.Run();
    return 0;
#else
    std::cerr << "unbroken: this build has no window (built without SDL); running headless\n";
    return RunHeadless(options);
#endif
}

// The player learns what is missing from a message box where there is a display, and from the
// console line in any case.
int ReportMissingFiles(const std::string& message, [[maybe_unused]] bool desktop) {
    std::cerr << "unbroken: cannot start. " << message << "\n";
#ifdef UNBROKEN_HAS_SDL
    if (desktop) ShowStartupNotice("Unbroken cannot start", message);
#endif
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = Options::Parse(argc, argv, error);
    if (!options) {
        std::cerr << "unbroken: " << error << "\n" << Options::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << Options::Usage();
        return 0;
    }
    if (!options->assetsDir.empty()) engine::Resources::SetRoot(options->assetsDir);
    const bool scripted = options->headless || !options->screenshotFile.empty();
    if (auto missing = MissingStartupFiles()) return ReportMissingFiles(*missing, !scripted);
    if (!DesktopFolders::Apply(options->dataDir.empty() ? DefaultDataDir() : options->dataDir,
                               engine::Resources::Root(), error)) {
        std::cerr << "unbroken: " << error << "\n";
        return 1;
    }
    Platform::Current().systemLanguage = SystemLanguage::FromEnvironment();
    if (options->seed) URandom::Init(*options->seed);
    if (!options->figureCode.empty()) FiguresWindow::SetStartCode(options->figureCode);
    DailyFigurePlay::SetDay(options->dailyDay);
    // The start scene follows the system; the profile's choice applies once it is loaded.
    Platform::Current().prefersDarkScheme = DesktopAppearance::PrefersDark();
    ThemePreference::Apply(nullptr);
    return scripted ? RunHeadless(*options) : RunDesktop(*options);
}
