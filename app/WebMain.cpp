// The web game: the browser calls one frame per animation frame. The player's folder is read
// back from IndexedDB before the game boots, and written out after every frame that changed it;
// where the browser keeps nothing, the game plays in memory and says so once the menu shows.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/GameServices.h"
#include "app/PageProbe.h"
#include "app/Scenes.h"
#include "common/Platform.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "menus/FigureSharePort.h"
#include "menus/FiguresWindow.h"
#include "menus/MenuWindow.h"
#include "monetisation/AnalyticsService.h"
#include "persistence/UserDBManager.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/DesktopFolders.h"
#include "platform/services/SystemLanguage.h"
#include "platform/web/BrowserFigureLink.h"
#include "platform/web/BrowserFonts.h"
#include "platform/web/BrowserHaptics.h"
#include "platform/web/BrowserLog.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/BrowserUrlOpener.h"
#include "platform/web/IdbfsProfile.h"
#include "platform/web/TouchWay.h"
#include "screens/SaveNotice.h"
#include "screens/WindowManager.h"
#include "services/AudioPort.h"
#include "services/HapticsPort.h"
#include "services/LocaleService.h"
#include "services/SystemVolumePort.h"
#include "services/Theme.h"
#include "services/ThemePreference.h"
#include "services/UrlOpener.h"

using namespace unbroken;

namespace {

constexpr const char* ProfileFolder = "/profile";
constexpr const char* AssetsFolder = "/assets";
constexpr const char* FontsFolder = "/assets/Fonts";
// The game's sounds, the music loop among them, are recorded at this rate in one channel: mixed
// so, nothing is resampled or spread to two channels while it plays.
constexpr int SoundsRate = 22050;
constexpr int SoundsChannels = 1;
// The frames the menu has to itself before the sound clips are decoded.
constexpr int ClipsAfterFrames = 30;

// Everything the frames use lives here, on the heap: the browser's loop outlives main().
struct WebGame {
    IdbfsProfile profile{ProfileFolder};
    BrowserHaptics haptics;
    BrowserUrlOpener opener;
    BrowserFigureLink figureLink;
    MixerAudio audio;
    engine::Engine engine;
    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<PageProbe> probe;
    bool started = false;
    bool failed = false;
    // The start-up's steps marked so far (MarkStartUp), and the frames since the menu was built.
    int marked = 0;
    int framesSinceMenu = 0;
    // The notice that nothing is kept is still to show.
    bool notKeptDue = false;
    // The language the page's turn-upright notice and the fonts follow, the scheme its colours
    // are.
    std::string language;
    int pageScheme = -1;
    double lastFrame = 0;
};

std::string CssColour(engine::Color c) {
    char text[8];
    auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

SaveNotice* Notice(engine::Engine& engine) {
    engine::Node* node = engine.PersistentRoot().Find("SaveNotice");
    return node ? node->GetComponent<SaveNotice>() : nullptr;
}

// What the page shows beside the game: the notice that progress is not kept (once, when the menu
// first shows), the failed writes of the profile (as failed saves), the connectivity the browser
// reports and the turn-upright text in the current language.
void FollowPage(WebGame& game) {
    if (game.profile.TakeFailedWrite())
        UserDBManager::onSaveFailed.Invoke("The profile could not be written to IndexedDB");
    if (BrowserPage::TakeOnlineChange()) AnalyticsService::isInternet = BrowserPage::IsOnline();
    if (const int dark = Theme::IsDark() ? 1 : 0; dark != game.pageScheme) {
        game.pageScheme = dark;
        const auto& theme = Theme::Current();
        BrowserPage::SetPageColours(CssColour(theme.background), CssColour(theme.textPrimary));
    }
    LocaleService* locale = LocaleService::Existing();
    if (!locale) return;
    SdlRenderer& renderer = game.backend->renderer();
    if (locale->CurrentLanguage() != game.language) {
        game.language = locale->CurrentLanguage();
        BrowserPage::SetTurnUprightText(locale->GetString("rotate_phone_text"));
        BrowserFonts::Fetch(BrowserFonts::FilesFor(game.language), FontsFolder);
        // The shared ideographs take the new language's forms.
        renderer.fonts().SetLanguage(game.language);
        renderer.texts().Clear();
    }
    if (BrowserFonts::TakeArrived()) {
        renderer.fonts().Rescan();
        renderer.texts().Clear();
    }
    if (game.notKeptDue) {
        auto* menu = WindowManager::GetWindow<MenuWindow>();
        SaveNotice* notice = Notice(game.engine);
        if (notice && menu && menu->node().activeInHierarchy()) {
            notice->ShowText(SaveNotice::NotKeptTextId, SaveNotice::NotKeptSeconds);
            game.notKeptDue = false;
        }
    }
}

// The start-up's steps after the game was built, in the page's timeline: the first frame (the
// title), the profile opened, the frame that built the menu's scene.
void MarkStartUp(WebGame& game) {
    if (game.marked == 0) {
        game.marked = 1;
        BrowserPage::Mark("unbroken-first-frame");
    }
    if (game.marked == 1 && UserDBManager::WasInited()) {
        game.marked = 2;
        BrowserPage::Mark("unbroken-profile-open");
    }
    if (game.marked == 2 && game.engine.activeSceneIndex() == 1) {
        game.marked = 3;
        BrowserPage::Mark("unbroken-menu-built");
    }
}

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
    Platform::Current().profileInOneFile = true;
    ThemePreference::Apply(nullptr);
    HapticsPort::SetCurrent(&game.haptics);
    UrlOpener::SetCurrent(&game.opener);
    // A link to a figure opens it; sharing one offers such a link.
    FigureSharePort::SetCurrent(&game.figureLink);
    FiguresWindow::SetStartCode(BrowserFigureLink::CodeInAddress());
    // The browser keeps the sound suspended until the player's first activation.
    BrowserPage::PrepareAudioOutput(SoundsRate);
    // The mixing buffer stays the one the device was made for, which the boot keeps (opening
    // the device again would cost the start-up a new audio context).
    AudioConfiguration format = game.audio.GetConfiguration();
    format.sampleRate = SoundsRate;
    format.speakerChannels = SoundsChannels;
    game.audio.Reset(format);
    // The short clips are decoded once the menu shows, not before it.
    game.audio.DecodeLater(true);
    BrowserPage::KeepAudioRunning();
    AudioPort::SetCurrent(&game.audio);
    SystemVolumePort::SetCurrent(&game.audio);
    game.backend = std::make_unique<SdlBackend>(game.engine);
    game.backend->SetIgnoreExtraFingers(true);
    // A brisk stroke is followed along every position the screen sensed, not only the one
    // touch move a frame the browser hands over.
    TouchWay::Listen();
    game.backend->fingerWay = TouchWay::Take;
    // Cleared to the scheme's own background, the backdrop costs no full-screen pass.
    game.backend->background = [] { return Theme::Current().background; };
    int width = 0, height = 0;
    BrowserPage::CanvasSize(width, height);
    if (!game.backend->Open(std::max(width, 1), std::max(height, 1))) {
        std::cerr << "unbroken: " << game.backend->error() << "\n";
        return false;
    }
    game.probe = std::make_unique<PageProbe>(game.engine, game.backend->mapping());
    LocalServices services = InstallGameServices(game.engine);
    // The browser knows whether it is online; a request to find out is not needed.
    if (services.analytics) services.analytics->isOnline = BrowserPage::IsOnline;
    AnalyticsService::isInternet = BrowserPage::IsOnline();
    game.notKeptDue = game.profile.storage() != IdbfsProfile::Storage::Kept;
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
        BrowserPage::Mark("unbroken-profile-read");
        game.started = true;
        game.lastFrame = now;
        if (!Start(game)) {
            game.failed = true;
            emscripten_cancel_main_loop();
        }
        BrowserPage::Mark("unbroken-engine-ready");
        BrowserLog::Flush();
        return;
    }
    // A tab in the background gets no frames; coming back must not fling the game forward.
    const float deltaTime =
        std::clamp(static_cast<float>((now - game.lastFrame) / 1000.0), 0.0f, 0.1f);
    game.lastFrame = now;
    game.backend->Frame(deltaTime);
    game.profile.SyncIfChanged();
    FollowPage(game);
    MarkStartUp(game);
    // One clip a frame, from a moment after the menu shows (a clip played before is decoded
    // when played).
    if (game.marked == 3 && ++game.framesSinceMenu > ClipsAfterFrames) game.audio.DecodeNext();
    BrowserLog::FrameEnded(now);
    BrowserPage::RecordFrameWork(emscripten_get_now() - now);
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
EMSCRIPTEN_KEEPALIVE const char* unbroken_probe_figure(float spacing) {
    return Answer(g_game && g_game->probe ? g_game->probe->Figure(spacing) : "{\"shown\":false}");
}
EMSCRIPTEN_KEEPALIVE const char* unbroken_probe_play(double position) {
    return Answer(g_game && g_game->probe ? g_game->probe->PlayLevel(position)
                                          : "{\"loaded\":false}");
}
EMSCRIPTEN_KEEPALIVE const char* unbroken_probe_daily_date(const char* date) {
    return Answer(g_game && g_game->probe ? g_game->probe->SetDailyDate(date) : "{\"day\":null}");
}
}

int main() {
    BrowserPage::Mark("unbroken-main");
    BrowserLog::Install();
    engine::Resources::SetRoot(AssetsFolder);
    auto* game = g_game = new WebGame();
    game->profile.Mount();
    emscripten_set_main_loop_arg(Frame, game, 0, 1);
    return 0;
}
