// Window switching rules: opened list, previous window, permanent windows and the hooks called.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "screens/WindowManager.h"

using namespace unbroken;

namespace {

// Counts the calls to each window hook, so a test can tell a fresh show from a reactivation and a
// real close from a call that changed nothing. The fixture puts three such windows in a small
// scene and registers them with a WindowManager; the tests then switch windows through its static
// calls and compare the counts, the nodes' active state and the opened list.
struct CountingWindow : BaseWindow {
    int shows = 0, activates = 0, closes = 0;
    void OnWindowShow(const std::any&) override { ++shows; }
    void OnWindowActivate(const std::any&) override { ++activates; }
    void OnWindowClose() override { ++closes; }
};
// The types add nothing but their identity: windows are asked for by type, so each needs its own.
// Unregistered is never added to the scene and stands for a failed lookup.
struct GameLike : CountingWindow {};
struct SettingsLike : CountingWindow {};
struct Overlay : CountingWindow {};
struct Unregistered : CountingWindow {};

// Member order matters: engine comes first because screens, and then the windows under it, are
// initialised from it.
struct WindowFixture : ::testing::Test {
    engine::Engine engine;
    engine::Node& screens = engine.SceneRoot().AddChild("Screens");
    GameLike& game = screens.AddChild("Game").AddComponent<GameLike>();
    SettingsLike& settings = screens.AddChild("Settings").AddComponent<SettingsLike>();
    Overlay& overlay = screens.AddChild("Overlay").AddComponent<Overlay>();
    WindowManager* manager = nullptr;

    void SetUp() override {
        overlay.isPermanent = true;
        // The manager is registered by hand: its start-up needs a loaded profile.
        manager = &screens.AddChild("Manager").AddComponent<WindowManager>();
        manager->windows = {&game, &settings, &overlay};
        WindowManager::Init(manager);
    }
};

}  // namespace

TEST_F(WindowFixture, InitHidesEveryRegisteredWindow) {
    EXPECT_EQ(WindowManager::instance, manager);
    for (auto* w : manager->windows) EXPECT_FALSE(w->node().activeSelf());
    EXPECT_EQ(WindowManager::CurrentWindow(), nullptr);
    EXPECT_EQ(WindowManager::GetWindow<SettingsLike>(), &settings);
    EXPECT_EQ(WindowManager::GetWindowInstance(typeid(Unregistered)), nullptr);
}

TEST_F(WindowFixture, SwitchingClosesTheOtherAndRemembersThePrevious) {
    // The history outlives a scene (it survives a rebuild), so it may hold an earlier scene's
    // window here; what matters is that a window shown over none leaves it as it was.
    const auto before = WindowManager::prevWindow();
    WindowManager::ShowWindow<GameLike>();
    EXPECT_EQ(game.shows, 1);
    EXPECT_EQ(WindowManager::CurrentWindow(), &game);
    EXPECT_EQ(WindowManager::prevWindow(), before);  // empty list: nothing to remember

    WindowManager::ShowWindow<SettingsLike>();
    EXPECT_FALSE(game.node().activeSelf());
    EXPECT_EQ(game.closes, 1);
    EXPECT_EQ(WindowManager::openedWindows(), std::vector<BaseWindow*>{&settings});
    ASSERT_TRUE(WindowManager::prevWindow());
    // The history holds a type, not a pointer, so it is compared with a type_index.
    EXPECT_EQ(*WindowManager::prevWindow(), std::type_index(typeid(GameLike)));

    WindowManager::OnBackButtonClicked();
    EXPECT_EQ(WindowManager::CurrentWindow(), &game);
    EXPECT_EQ(game.shows, 2);
    EXPECT_EQ(settings.closes, 1);
}

TEST_F(WindowFixture, ShowingTheCurrentWindowOnlyReactivatesIt) {
    WindowManager::ShowWindow<GameLike>();
    WindowManager::ShowWindow<GameLike>();
    EXPECT_EQ(game.shows, 1);
    EXPECT_EQ(game.activates, 1);
    EXPECT_EQ(game.closes, 0);
    EXPECT_EQ(WindowManager::openedWindows().size(), 1u);
    // The first call finds nothing open and records nothing; the second finds GameLike itself
    // open, so the window becomes its own previous one.
    EXPECT_EQ(*WindowManager::prevWindow(), std::type_index(typeid(GameLike)));
}

TEST_F(WindowFixture, PermanentWindowStaysUnlessForcedAndIsNeverListed) {
    WindowManager::ShowWindow<Overlay>();
    EXPECT_TRUE(overlay.node().activeSelf());
    EXPECT_TRUE(WindowManager::openedWindows().empty());
    WindowManager::ShowWindow<GameLike>();
    EXPECT_TRUE(overlay.node().activeSelf());
    WindowManager::ShowWindow<Overlay>();  // already visible: activated, not shown again
    EXPECT_EQ(overlay.shows, 1);
    EXPECT_EQ(overlay.activates, 1);
    // The first flag closes the other windows and the second extends that to permanent ones, which
    // the plain switch to GameLike above left visible.
    WindowManager::ShowWindow(typeid(SettingsLike), true, true);
    EXPECT_FALSE(overlay.node().activeSelf());
    EXPECT_EQ(overlay.closes, 1);
}

TEST_F(WindowFixture, CloseOfHiddenWindowCallsNoHookAndEmptyListIsHarmless) {
    // Init has already hidden settings, so this Close has nothing to close and must not reach the
    // hook.
    settings.Close();
    EXPECT_EQ(settings.closes, 0);
    WindowManager::CloseCurrentWindow();
    EXPECT_EQ(WindowManager::CurrentWindow(), nullptr);
    EXPECT_EQ(game.shows + settings.shows, 0);
}

TEST_F(WindowFixture, ShowWithoutClosingOthersKeepsThemOpen) {
    WindowManager::ShowWindow<GameLike>();
    WindowManager::ShowWindow(typeid(SettingsLike), false);
    EXPECT_TRUE(game.node().activeSelf());
    EXPECT_TRUE(settings.node().activeSelf());
    EXPECT_EQ(WindowManager::openedWindows(), (std::vector<BaseWindow*>{&game, &settings}));
    // Screens has four children, the three windows and the manager, so the shown window must end
    // up at index 3.
    EXPECT_EQ(settings.node().GetSiblingIndex(), screens.childCount() - 1);  // drawn on top
}

TEST_F(WindowFixture, DestroyedManagerClearsItsInstanceAndRegistryForgetsDeadWindows) {
    WindowManager::ShowWindow<GameLike>();
    // Takes the windows and the manager with it, so the fixture's references and its manager
    // pointer must not be used after the frame below; only the static calls are checked.
    screens.Destroy();
    engine.RunFrame(0.016f);
    EXPECT_EQ(WindowManager::instance, nullptr);
    EXPECT_EQ(WindowManager::CurrentWindow(), nullptr);
}
