// Window, frame loop and input of the desktop game.
#include "platform/sdl/SdlBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "common/Platform.h"
#include "engine/Log.h"

namespace unbroken {

SdlBackend::SdlBackend(engine::Engine& engine) : _engine(engine) {}

// Runs in reverse order of creation: the wrapper draws through `_sdl`, and `_sdl` draws into the
// window. Either handle is still null if Open stopped early, hence the checks. The SDL libraries
// object is a member, so it goes only after this body.
SdlBackend::~SdlBackend() {
    _renderer.reset();
    if (_sdl) SDL_DestroyRenderer(_sdl);
    if (_window) SDL_DestroyWindow(_window);
}

bool SdlBackend::Open(int width, int height) {
    _libraries = std::make_unique<SdlLibraries>(false);
    if (!_libraries->ok()) {
        _error = _libraries->error();
        return false;
    }
    // Keep the portrait window inside the screen it opens on.
    SDL_Rect usable{};
    // Both sides take the same factor, so the proportions hold. With 1000 usable points, a window
    // asked for at 1000 by 1840 is limited to a height of 920, the factor is 0.5, and it opens at
    // about 500 by 920. If the bounds can't be read, the asked size stands.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h * 0.92f) {
        const float shrink = usable.h * 0.92f / height;
        width = static_cast<int>(width * shrink);
        height = static_cast<int>(height * shrink);
    }
    _window = SDL_CreateWindow("Unbroken", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        _error = std::string("Cannot open the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(_window, 270, 480);
    _sdl = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // This fallback asks for no vertical sync, so the delay in Run is what holds its frame rate
    // down.
    if (!_sdl) _sdl = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_sdl) {
        _error = std::string("Cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_sdl, &info);
    engine::Log::Info(std::string("Renderer ") + info.name);
    _renderer = std::make_unique<SdlRenderer>(_sdl);
    _renderer->fonts().SetLanguage(Platform::Current().systemLanguage);
    UpdateMapping();
    return true;
}

// Needs both the window and the renderer. The window size is kept at 1 or more because FromWindow
// divides by it. With a 540 by 960 window on 1080 by 1920 pixels, the mouse at (270, 240) maps to
// (540, 1440).
void SdlBackend::UpdateMapping() {
    SDL_GetWindowSize(_window, &_mapping.windowWidth, &_mapping.windowHeight);
    SDL_GetRendererOutputSize(_sdl, &_mapping.drawableWidth, &_mapping.drawableHeight);
    _mapping.windowWidth = std::max(_mapping.windowWidth, 1);
    _mapping.windowHeight = std::max(_mapping.windowHeight, 1);
    _engine.camera.SetScreenSize(_mapping.drawableWidth, _mapping.drawableHeight);
}

void SdlBackend::SetPointer(engine::Vec2 position, bool held) {
    _engine.input.SetPointer(position, held);
}

// Mouse cases only update `_mouse` and `_mouseHeld`, which the block after the switch passes on;
// finger cases report to the engine themselves and return.
void SdlBackend::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateMapping();
            break;
        case SDL_KEYDOWN:
            // Only a flag is set here, as the new frame isn't drawn yet; Frame saves the picture
            // after rendering. Ignoring key repeats gives one picture per press.
            if (e.key.keysym.sym == SDLK_SPACE && !e.key.repeat) _screenshotRequested = true;
            if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) &&
                !e.key.repeat)
                _engine.input.PressBack();
            break;
        case SDL_MOUSEMOTION:
            // SDL also turns touches into mouse events under this id. The finger cases handle the
            // touch itself, so the copy must not move `_mouse`.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            _mouse =
                _mapping.FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            const float notches = static_cast<float>(e.wheel.y);
            // A flipped wheel reports its values with the opposite sign, so negating them gives
            // one direction on every setup.
            _engine.input.AddScroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches
                                                                                : notches);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            _mouse =
                _mapping.FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            _mouseHeld = e.type == SDL_MOUSEBUTTONDOWN;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const engine::Vec2 p = _mapping.FromNormalized(e.tfinger.x, e.tfinger.y);
            auto it = _fingers.find(e.tfinger.fingerId);
            if (it == _fingers.end()) {
                // A finger not in the map can only enter with a press. One turned away as extra
                // gets no entry, so its later motion and release are dropped here too.
                if (e.type != SDL_FINGERDOWN || (_ignoreExtraFingers && !_fingers.empty())) break;
                // Takes the lowest free id, so the engine sees small, reused numbers: with 0, 1
                // and 2 down, lifting 1 lets the next finger take 1.
                int id = 0;
                while (std::any_of(_fingers.begin(), _fingers.end(),
                                   [&](auto& f) { return f.second == id; }))
                    ++id;
                it = _fingers.emplace(e.tfinger.fingerId, id).first;
                // Only a finger that lands alone becomes primary. If the primary lifts while
                // another stays down, no later finger takes over until all are up.
                if (!_hasPrimaryFinger && _fingers.size() == 1) {
                    _hasPrimaryFinger = true;
                    _primaryFinger = e.tfinger.fingerId;
                }
            }
            const bool down = e.type != SDL_FINGERUP;
            _engine.input.SetFinger(it->second, p, down);
            // The first finger down is also the primary pointer, so buttons and tracing answer
            // a touch screen the same way as the mouse.
            if (_hasPrimaryFinger && e.tfinger.fingerId == _primaryFinger) {
                // The extra points are fractions of the window and are fed in order, as held,
                // before the event's own position. A release adds none.
                if (fingerWay && e.type != SDL_FINGERUP)
                    for (const engine::Vec2 q : fingerWay(e.type == SDL_FINGERDOWN))
                        SetPointer(_mapping.FromNormalized(q.x, q.y), true);
                SetPointer(p, down);
                if (!down) _hasPrimaryFinger = false;
            }
            // Erased last, since `it` supplies the id for the release reported above.
            if (!down) _fingers.erase(it);
            return;
        }
        default:
            break;
    }
    if (e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
        // While a finger is down the mouse must not pull the pointer away from it.
        if (!_fingers.empty()) return;
        SetPointer(_mouse, _mouseHeld);
        // The mouse also drives finger 0, as the headless backend's finger does.
        _engine.input.SetFinger(0, _mouse, _mouseHeld);
    }
}

// Input comes first so the engine's step sees this frame's events, with the camera size refreshed
// in between. Returns false, drawing nothing, once a quit has arrived.
bool SdlBackend::Frame(float deltaTime) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    if (_quit) return false;
    UpdateMapping();
    _engine.RunDisplayedFrame(deltaTime, 1.0 / std::max(_engine.targetFrameRate, 1));
    _renderer->Render(_engine.drawList, background());
    // Read before presenting, because SDL leaves the back buffer's contents undefined afterwards.
    if (_screenshotRequested) {
        _screenshotRequested = false;
        const std::string file = SaveScreenshot(Platform::Current().persistentDataPath);
        if (!file.empty()) engine::Log::Info("Screenshot saved to " + file);
    }
    SDL_RenderPresent(_sdl);
    return true;
}

void SdlBackend::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    float deltaTime = 1.0f / std::max(_engine.targetFrameRate, 1);
    while (Frame(deltaTime)) {
        // Worked out anew each pass, so a changed target rate applies at once. At 60 frames a
        // second the budget is 16.7 ms; after 5 ms of work the delay is 11 ms, the fraction being
        // cut.
        const auto budget =
            std::chrono::duration<double>(1.0 / std::max(_engine.targetFrameRate, 1));
        const auto spent = Clock::now() - last;
        // Without vertical sync (software rendering, virtual displays) pace the loop ourselves.
        if (spent < budget)
            SDL_Delay(static_cast<Uint32>(
                std::chrono::duration<double, std::milli>(budget - spent).count()));
        // Taken after the delay, so the next step's time includes the waiting.
        const auto now = Clock::now();
        // A long stall (window dragged, machine asleep) must not fling the game forward.
        deltaTime = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, 0.1f);
        last = now;
    }
}

// Returns the written file's path, or an empty string on failure.
std::string SdlBackend::SaveScreenshot(const std::string& folder) {
    SDL_Surface* pixels = _renderer->ReadPixels();
    if (!pixels) {
        engine::Log::Error(std::string("Screenshot failed: ") + SDL_GetError());
        return {};
    }
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::error_code ec;
    // With an error code these calls don't throw; a folder that can't be made shows up as a failed
    // save below.
    std::filesystem::create_directories(folder, ec);
    std::string file =
        (std::filesystem::path(folder) / ("screenshot-" + std::string(stamp) + ".png")).string();
    // The stamp counts whole seconds, so a second picture within the same one gets "-2", the next
    // "-3", and none is overwritten.
    for (int n = 2; std::filesystem::exists(file, ec); ++n)
        file = (std::filesystem::path(folder) /
                ("screenshot-" + std::string(stamp) + "-" + std::to_string(n) + ".png"))
                   .string();
    const bool saved = IMG_SavePNG(pixels, file.c_str()) == 0;
    // Freed before the result is checked, so both outcomes release it.
    SDL_FreeSurface(pixels);
    if (!saved) {
        engine::Log::Error("Screenshot failed: " + file + ": " + IMG_GetError());
        return {};
    }
    return file;
}

}  // namespace unbroken
