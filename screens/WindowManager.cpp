// Window registry, switching rules and the start-up of the game scene.
#include "screens/WindowManager.h"

#include <algorithm>
#include <utility>

#include "core/TaskHost.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "flow/GameController.h"
#include "persistence/UserDBManager.h"
#include "screens/GameWindow.h"

namespace unbroken {

// Switches between the windows of the game scene and restores the open one after the scene is
// rebuilt. Start registers the manager through Init and picks the first screen; ShowWindow then
// does the switching, with the last entry of the opened list as the current window. The list, the
// type map and the back and reopen requests are function-local statics, so RebuildScene can record
// what was open, load the scene and leave the next Start to bring it back. ShowWindow and
// GetWindowInstance also work before Start, since EnsureInstance looks the manager up in the
// scene.
WindowManager* WindowManager::instance = nullptr;

std::vector<engine::Ref<BaseWindow>>& WindowManager::OpenedWindows() {
    static std::vector<engine::Ref<BaseWindow>> opened;
    return opened;
}

std::map<std::type_index, engine::Ref<BaseWindow>>& WindowManager::WindowDict() {
    static std::map<std::type_index, engine::Ref<BaseWindow>> dict;
    return dict;
}

std::optional<std::type_index>& WindowManager::PrevWindow() {
    static std::optional<std::type_index> prev;
    return prev;
}

std::optional<std::type_index>& WindowManager::ReopenAfterRebuild() {
    static std::optional<std::type_index> reopen;
    return reopen;
}

std::optional<std::type_index>& WindowManager::ReopenBelow() {
    static std::optional<std::type_index> below;
    return below;
}

std::vector<BaseWindow*> WindowManager::openedWindows() {
    std::vector<BaseWindow*> out;
    for (auto& ref : OpenedWindows())
        if (ref) out.push_back(ref.Get());
    return out;
}

BaseWindow* WindowManager::CurrentWindow() {
    auto& opened = OpenedWindows();
    // Entries whose window was destroyed with its scene are dropped first, so back() is a live
    // window or the list is empty.
    std::erase_if(opened, [](const engine::Ref<BaseWindow>& w) { return !w; });
    return opened.empty() ? nullptr : opened.back().Get();
}

engine::Vec3 WindowManager::HidePosition() {
    // Computed on first use; a zero vector stands for "not computed yet". The result lies one
    // reference screen width along x.
    if (_hidePosition == engine::Vec3{})
        _hidePosition = {engine::Camera::ReferenceResolution.x, 0, 0};
    return _hidePosition;
}

void WindowManager::Init(WindowManager* windowManager) {
    // The first manager wins: later calls change nothing until OnDestroy clears the instance, so
    // Start may call this again after EnsureInstance already has.
    if (instance || !windowManager) return;
    instance = windowManager;
    RegisterTaskHost(*windowManager);
    for (BaseWindow* window : windowManager->windows) {
        // Keyed by the dynamic type of the window. Assigning through [] replaces the dead
        // reference that a previous scene's window of the same type left behind.
        WindowDict()[typeid(*window)] = window;
        window->node().SetActive(false);
    }
}

bool WindowManager::EnsureInstance() {
    if (!instance)
        if (auto* engine = engine::Engine::Current())
            Init(engine->SceneRoot().GetComponentInChildren<WindowManager>(true));
    return instance != nullptr;
}

BaseWindow* WindowManager::GetWindowInstance(std::type_index type) {
    if (!EnsureInstance()) return nullptr;
    // Only an exact type matches, not a base class, which is what makes the static_cast in
    // GetWindow valid.
    for (BaseWindow* window : instance->windows)
        if (std::type_index(typeid(*window)) == type) return window;
    return nullptr;
}

void WindowManager::RemoveFromOpened(BaseWindow* window) {
    auto& opened = OpenedWindows();
    std::erase_if(opened,
                  [window](const engine::Ref<BaseWindow>& w) { return !w || w.Get() == window; });
}

void WindowManager::ShowWindow(std::type_index window, bool closeOther, bool force,
                               const std::any& showParams) {
    if (!EnsureInstance()) return;
    auto isListed = [](BaseWindow* w) {
        auto& opened = OpenedWindows();
        return std::any_of(opened.begin(), opened.end(),
                           [w](const engine::Ref<BaseWindow>& r) { return r.Get() == w; });
    };
    if (BaseWindow* current = CurrentWindow(); current && closeOther) {
        PrevWindow() = std::type_index(typeid(*current));
        // Asking for the window already on top only activates it again with the new parameters;
        // nothing is closed and the list stays as it is.
        if (std::type_index(typeid(*current)) == window) {
            current->OnWindowActivate(showParams);
            return;
        }
        current->Close();
        RemoveFromOpened(current);
    }
    // Opening on top: the other windows stay as they are and the type to go back to is not
    // changed. A window already listed keeps its place and is not added twice.
    if (!closeOther) {
        auto it = WindowDict().find(window);
        if (it == WindowDict().end() || !it->second) return;
        BaseWindow* target = it->second.Get();
        target->Show(showParams);
        if (!isListed(target)) OpenedWindows().emplace_back(target);
        return;
    }
    // Permanent windows are never added to the opened list here, and they stay open behind the
    // target unless force is set.
    for (BaseWindow* w : instance->windows) {
        if (std::type_index(typeid(*w)) == window) {
            w->Show(showParams);
            if (!w->isPermanent && !isListed(w)) OpenedWindows().emplace_back(w);
        } else if (!w->isPermanent || force) {
            w->Close();
            RemoveFromOpened(w);
        }
    }
}

void WindowManager::CloseCurrentWindow(const std::any& closeParam) {
    if (BaseWindow* current = CurrentWindow()) {
        current->Close(closeParam);
        RemoveFromOpened(current);
    }
}

void WindowManager::RemoveWindowFromOpenedList(BaseWindow*) {
    // Every caller passes the current window, which is the last entry.
    auto& opened = OpenedWindows();
    if (!opened.empty()) opened.pop_back();
}

void WindowManager::OnBackButtonClicked() {
    if (PrevWindow()) ShowWindow(*PrevWindow(), true, false);
}

void WindowManager::RebuildScene() {
    auto* engine = engine::Engine::Current();
    if (!engine) return;
    if (BaseWindow* current = CurrentWindow()) {
        // Both types go into statics because this manager and its windows do not outlive the
        // scene; Start of the new scene reads them.
        ReopenAfterRebuild() = typeid(*current);
        ReopenBelow() = PrevWindow();
    }
    if (GameController* controller = GameController::instance) {
        const GameWindow* game = GetWindow<GameWindow>();
        controller->KeepLevelForRebuild(game && game->HintAdsShowed());
    }
    engine->LoadScene(engine->activeSceneIndex());
}

void WindowManager::Start() {
    if (!UserDBManager::WasInited()) {
        engine::Engine::Current()->LoadScene(0);
        return;
    }
    Init(this);
    // Taking the request also clears it, so a later ordinary start of the scene is not mistaken
    // for a rebuild.
    const auto reopen = std::exchange(ReopenAfterRebuild(), std::nullopt);
    // A rebuilt scene comes back in place of the old one, without the entry's white cover.
    if (auto* game = GetWindow<GameWindow>(); game && !reopen) game->ActivateWhiteShroud();
    if (!reopen) {
        ShowWindow(firstWindow.value_or(typeid(GameWindow)));
        return;
    }
    // The screen the reopened one was opened from comes first, so that going back from it
    // returns there as it did before the rebuild.
    const std::type_index below =
        std::exchange(ReopenBelow(), std::nullopt).value_or(typeid(GameWindow));
    // Going back must not lead to the reopened window itself, so if both types are equal the game
    // screen goes underneath. If window A was opened from window B, B is shown here and Reopen
    // then shows A, which makes ShowWindow record B as the previous type again. If the window
    // shown here is already the wanted one, no task is needed.
    ShowWindow(*reopen == below ? typeid(GameWindow) : below);
    if (*reopen != CurrentWindowType()) StartTask(Reopen(*reopen));
}

std::optional<std::type_index> WindowManager::CurrentWindowType() {
    BaseWindow* current = CurrentWindow();
    if (!current) return std::nullopt;
    return std::type_index(typeid(*current));
}

engine::Task WindowManager::Reopen(std::type_index window) {
    // Covering the game screen before its start-up has placed the level would stop that
    // start-up half-way.
    co_await engine::Until([] {
        // The wait also ends when there is no controller or when another window is current, since
        // then there is no game start-up to protect.
        const GameController* controller = GameController::instance;
        return !controller || controller->currentLevel ||
               CurrentWindowType() != std::type_index(typeid(GameWindow));
    });
    ShowWindow(window);
}

void WindowManager::OnDestroy() {
    // Init refuses a new manager while an instance is set, so clearing it lets the next scene's
    // manager register.
    if (instance == this) instance = nullptr;
    UnregisterTaskHost(*this);
}

}  // namespace unbroken
