// Registers the game scene's windows by type, shows and hides them, remembers the opened ones
// and the one before the last switch. Its single instance is also the host of waiting tasks
// that must outlive the widget that starts them.
#pragma once

#include <any>
#include <map>
#include <optional>
#include <typeindex>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "screens/BaseWindow.h"

namespace unbroken {

class WindowManager : public engine::Component {
  public:
    static WindowManager* instance;

    std::vector<BaseWindow*> windows;  // set by the scene, in a fixed order
    // The window shown when the scene starts; none: the game screen.
    std::optional<std::type_index> firstWindow;

    static BaseWindow* CurrentWindow();
    engine::Vec3 HidePosition();
    static void Init(WindowManager* windowManager);
    static BaseWindow* GetWindowInstance(std::type_index type);
    template <typename T>
    static T* GetWindow() {
        return static_cast<T*>(GetWindowInstance(typeid(T)));
    }
    static void ShowWindow(std::type_index window, bool closeOther = true, bool force = false,
                           const std::any& showParams = {});
    template <typename T>
    static void ShowWindow(bool closeOther = true, bool force = false) {
        ShowWindow(typeid(T), closeOther, force);
    }
    static void CloseCurrentWindow(const std::any& closeParam = {});
    static void RemoveWindowFromOpenedList(BaseWindow* baseWindow);
    static void OnBackButtonClicked();
    // Builds the scene again on the next frame, so that every screen takes the colours shown
    // now, and opens the current window again once the new scene's screens have started, over
    // the screen it was opened from (the game screen starts as it does on entry, with its
    // current level).
    static void RebuildScene();

    // The opened windows, oldest first, and the type current before the last switch.
    static std::vector<BaseWindow*> openedWindows();
    static std::optional<std::type_index> prevWindow() { return PrevWindow(); }

    void Start() override;
    void OnDestroy() override;

  private:
    // The registry lives for the process; weak references keep a destroyed scene's windows from
    // being reached through it.
    static std::vector<engine::Ref<BaseWindow>>& OpenedWindows();
    static std::map<std::type_index, engine::Ref<BaseWindow>>& WindowDict();
    static std::optional<std::type_index>& PrevWindow();
    static std::optional<std::type_index>& ReopenAfterRebuild();
    // The window the reopened one was opened from.
    static std::optional<std::type_index>& ReopenBelow();
    static std::optional<std::type_index> CurrentWindowType();
    engine::Task Reopen(std::type_index window);
    static bool EnsureInstance();
    static void RemoveFromOpened(BaseWindow* window);

    engine::Vec3 _hidePosition;
};

}  // namespace unbroken
