// The web game: the browser calls one frame per animation frame. The player's folder is read
// back from IndexedDB before the game boots, and written out after every frame that changed it.
#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>

#include "app/GameServices.h"
#include "app/PageProbe.h"
#include "app/Scenes.h"
#include "common/Platform.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/DesktopFolders.h"
#include "platform/services/LocalHaptics.h"
#include "platform/services/SystemLanguage.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/BrowserUrlOpener.h"
#include "platform/web/IdbfsProfile.h"
#include "services/AudioPort.h"
#include "services/HapticsPort.h"
#include "services/SystemVolumePort.h"
#include "services/ThemePreference.h"
#include "services/UrlOpener.h"

using namespace unbroken;

namespace {

constexpr const char* ProfileFolder = "/profile";
constexpr const char* AssetsFolder = "/assets";

// Everything the frames use lives here, on the heap: the browser's loop outlives main().
struct WebGame {
    IdbfsProfile profile{ProfileFolder};
    LocalHaptics haptics;
    BrowserUrlOpener opener;
    MixerAudio audio;
    engine::Engine engine;
    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<PageProbe> probe;
    bool started = false;
    bool failed = false;
    double lastFrame = 0;
};

bool Start(WebGame& game) {
    std::string error;
    if (!DesktopFolders::Apply(ProfileFolder, AssetsFolder, error)) {
        std::cerr << "unbroken: " << error << "\n";
        return false;
    }
    // The browser's list of languages read as a LANGUAGE priority list, its first entry as the
    // locale: the first language the game has a table for wins.
    const std::string tags = BrowserPage::LanguageTags();
    Platform::Current().systemLanguage =
        SystemLanguage::FromVariables({tags, "", "", tags.substr(0, tags.find(':'))});
    // The start scene follows the browser; the profile's choice applies once it is loaded.
    Platform::Current().prefersDarkScheme = BrowserPage::PrefersDarkScheme();
    ThemePreference::Apply(nullptr);
    HapticsPort::SetCurrent(&game.haptics);
    UrlOpener::SetCurrent(&game.opener);
    // The browser keeps the sound suspended until the first touch; SDL resumes it then.
    game.audio.Open();
    AudioPort::SetCurrent(&game.audio);
    SystemVolumePort::SetCurrent(&game.audio);
    game.backend = std::make_unique<SdlBackend>(game.engine);
    game.backend->SetIgnoreExtraFingers(true);
    int width = 0, height = 0;
    BrowserPage::CanvasSize(width, height);
    if (!game.backend->Open(std::max(width, 1), std::max(height, 1))) {
        std::cerr << "unbroken: " << game.backend->error() << "\n";
        return false;
    }
    game.probe = std::make_unique<PageProbe>(game.engine, game.backend->mapping());
    InstallGameServices(game.engine);
    RegisterScenes(game.engine);
    game.engine.LoadScene(0);
    return true;
}

void Frame(void* data) {
    WebGame& game = *static_cast<WebGame*>(data);
    if (game.failed) return;
    const double now = emscripten_get_now();
    if (!game.started) {
        if (!game.profile.Loaded()) return;
        game.started = true;
        game.lastFrame = now;
        if (!Start(game)) {
            game.failed = true;
            emscripten_cancel_main_loop();
        }
        return;
    }
    // A tab in the background gets no frames; coming back must not fling the game forward.
    const float deltaTime =
        std::clamp(static_cast<float>((now - game.lastFrame) / 1000.0), 0.0f, 0.1f);
    game.lastFrame = now;
    game.backend->Frame(deltaTime);
    game.profile.SyncIfChanged();
}

WebGame* g_game = nullptr;

// Keeps the answer alive until the page has copied it out.
const char* Answer(std::string text) {
    static std::string answer;
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

// The page's automation calls (Module.ccall), answered once the game has started.
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* unbroken_probe_node(const char* path) {
    return Answer(g_game && g_game->probe ? g_game->probe->Node(path) : "{\"found\":false}");
}
EMSCRIPTEN_KEEPALIVE const char* unbroken_probe_level(float spacing) {
    return Answer(g_game && g_game->probe ? g_game->probe->Level(spacing) : "{\"position\":0}");
}
}

int main() {
    engine::Resources::SetRoot(AssetsFolder);
    auto* game = g_game = new WebGame();
    game->profile.Mount();
    emscripten_set_main_loop_arg(Frame, game, 0, 1);
    return 0;
}
