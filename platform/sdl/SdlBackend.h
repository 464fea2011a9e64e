// The desktop backend: a resizable portrait window, the frame loop (drawn frames at the engine's
// target rate, each one engine frame, or several while a load shows nothing new), mouse and
// touch input, and the draw list rasterised each frame. The space key saves a screenshot into the
// data folder.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/sdl/ScreenMapping.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlRenderer.h"

namespace unbroken {

class SdlBackend {
  public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    // What fills the window behind the scene, asked every frame (the game follows its theme).
    std::function<engine::Color()> background = [] { return engine::Color::Black(); };

    explicit SdlBackend(engine::Engine& engine);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens the window and its renderer; false with `error()` set when it cannot.
    bool Open(int width = DefaultWidth, int height = DefaultHeight);
    // Runs frames until the window closes.
    void Run();
    // One pass of the loop: events, the engine frames of one picture (`RunDisplayedFrame`),
    // drawing, presenting.
    // False once the player has asked to quit.
    bool Frame(float deltaTime);
    void HandleEvent(const SDL_Event& event);
    // Saves what the window shows now as a PNG; the path written, or empty on failure.
    std::string SaveScreenshot(const std::string& folder);

    // While one finger draws, other fingers are not passed on at all (the browser build, where
    // a palm or a second finger must not disturb the stroke). Off: every finger is a touch.
    void SetIgnoreExtraFingers(bool ignore) { _ignoreExtraFingers = ignore; }

    // Where the platform knows more of a finger's way than its motions tell (a browser hands
    // over one touch move a frame), the positions, as fractions of the window, the primary
    // finger passed before its next motion; `press` when it has just come down.
    std::function<std::vector<engine::Vec2>(bool press)> fingerWay;

    const std::string& error() const { return _error; }
    SdlRenderer& renderer() { return *_renderer; }
    const ScreenMapping& mapping() const { return _mapping; }

  private:
    void UpdateMapping();
    void SetPointer(engine::Vec2 position, bool held);

    engine::Engine& _engine;
    std::unique_ptr<SdlLibraries> _libraries;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdl = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    ScreenMapping _mapping;
    std::string _error;
    bool _quit = false;
    bool _screenshotRequested = false;
    bool _mouseHeld = false;
    engine::Vec2 _mouse;
    std::map<SDL_FingerID, int> _fingers;  // SDL finger -> the engine's small finger id
    SDL_FingerID _primaryFinger = 0;
    bool _hasPrimaryFinger = false;
    bool _ignoreExtraFingers = false;
};

}  // namespace unbroken
