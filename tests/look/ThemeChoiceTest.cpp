// Which scheme the game shows: the desktop's GTK_THEME value read the way GTK programs read it,
// the stored choice over the system's preference, and the settings switch that keeps the
// player's choice in the profile and builds the screens again in the new colours, the level in
// play going on where it was.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "common/Platform.h"
#include "config/GameSettings.h"
#include "core/BaseLevel.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "flow/GameController.h"
#include "look/LookSupport.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "platform/services/DesktopAppearance.h"
#include "screens/GameWindow.h"
#include "services/Switcher.h"
#include "services/Theme.h"
#include "services/ThemePreference.h"
#include "support/GameHarness.h"
#include "support/RunBinary.h"
#include "support/ScriptSteps.h"
#include "support/StoredProfile.h"

namespace unbroken::testing {
namespace {

struct GtkCase {
    const char* name;
    const char* value;
    bool dark;
};

class GtkTheme : public ::testing::TestWithParam<GtkCase> {};

TEST_P(GtkTheme, DarkVariantOrDarkThemeAsksForDarkColours) {
    EXPECT_EQ(DesktopAppearance::PrefersDark(GetParam().value), GetParam().dark);
}

INSTANTIATE_TEST_SUITE_P(
    Values, GtkTheme,
    ::testing::Values(GtkCase{"Empty", "", false}, GtkCase{"Plain", "Adwaita", false},
                      GtkCase{"DarkVariant", "Adwaita:dark", true},
                      GtkCase{"UpperCaseVariant", "Adwaita:DARK", true},
                      GtkCase{"DarkTheme", "Adwaita-dark", true},
                      GtkCase{"LightVariantOfDarkName", "Adwaita-dark:light", false},
                      GtkCase{"DarkInsideName", "Darkroom", false}),
    [](const auto& info) { return std::string(info.param.name); });

class ThemeChoice : public ::testing::Test {
  protected:
    void TearDown() override {
        Platform::Current().prefersDarkScheme = false;
        Theme::SetDark(false);
    }
    UserRecord& User() { return UserDBManager::user->Current(); }
    GameHarness game;
};

struct StoredCase {
    const char* name;
    bool systemDark;
    const char* stored;
    bool dark;
};

class StoredChoice : public ThemeChoice, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredChoice, ChoiceWinsOverTheSystem) {
    ASSERT_TRUE(game.BootToGame());
    Platform::Current().prefersDarkScheme = GetParam().systemDark;
    User().theme = GetParam().stored;
    ThemePreference::Apply(&User());
    EXPECT_EQ(Theme::IsDark(), GetParam().dark);
}

INSTANTIATE_TEST_SUITE_P(Profiles, StoredChoice,
                         ::testing::Values(StoredCase{"NoChoiceLightSystem", false, "", false},
                                           StoredCase{"NoChoiceDarkSystem", true, "", true},
                                           StoredCase{"DarkOnLightSystem", false, "Dark", true},
                                           StoredCase{"LightOnDarkSystem", true, "Light", false},
                                           StoredCase{"UnknownFollowsSystem", true, "Blue", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThemeChoice, SwitchStoresTheChoiceAndRebuildsTheScreensInItsColours) {
    constexpr const char* Settings = "Game/Canvas/Screens/SettingsWindow";
    ASSERT_TRUE(game.BootToGame());
    EXPECT_EQ(User().theme, std::nullopt);  // a new profile follows the system
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "to dark" : "to light");
        ASSERT_TRUE(game.Tap("Game/Canvas/Screens/GameWindow/TopPanel/SettingsButton"));
        ASSERT_TRUE(game.Tap(std::string(Settings) + "/DarkTheme"));
        EXPECT_EQ(
            StoredUserField(std::filesystem::path(game.dataDir()) / UserDBManager::UserDBFilename,
                            "theme"),
            dark ? "Dark" : "Light");
        EXPECT_EQ(Theme::IsDark(), dark);
        // The new scene opens the settings screen again once its level is placed.
        game.StepSeconds(2);
        const engine::Node* screen = game.Find(Settings);
        ASSERT_TRUE(screen && screen->activeInHierarchy());
        EXPECT_EQ(screen->GetComponent<engine::Image>()->color,
                  (dark ? Theme::Dark : Theme::Light).background);
        EXPECT_EQ(
            game.Find(std::string(Settings) + "/DarkTheme/Switch")->GetComponent<Switcher>()->state,
            dark);
        ASSERT_TRUE(GameController::instance && GameController::instance->currentLevel);
        const auto* line =
            GameController::instance->currentLevel->node().GetComponentInChildren<engine::Polyline>(
                true);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->color, GameSettings::Instance().Colors().figure);
        EXPECT_EQ(
            GameSettings::Instance().Colors().figure,
            dark ? GameSettings::Instance().darkFigureColor : GameSettings::Instance().figureColor);
        ASSERT_TRUE(game.Tap(std::string(Settings) + "/BackButton"));
        game.StepSeconds(1);
    }
}

// A switch of scheme in the middle of a level is no new start of it: the lives lost, the mistakes,
// the hint paid for by a video and the play time stay, and no second start is reported. The next
// level starts afresh.
TEST_F(ThemeChoice, TheLevelInPlayGoesOnThroughTheRebuild) {
    constexpr const char* Settings = "Game/Canvas/Screens/SettingsWindow";
    ASSERT_TRUE(game.BootToGame());
    GameController* controller = GameController::instance;
    controller->LoadLevel(3);
    game.Step(2);
    ASSERT_TRUE(game.WaitForRewardedAd());
    controller->ReportMistake(MistakeReason::DeadEnd);
    GameWindowOf(*controller)->OnShowHintButtonClicked();
    ASSERT_TRUE(
        game.backend().StepUntil([&] { return GameWindowOf(*controller)->HintAdsShowed(); }, 600));
    ASSERT_TRUE(game.backend().StepUntil(
        [this] { return game.services().adNetwork->overlay() == nullptr; }, 600));
    const int lives = controller->LifeCount();
    const float played = controller->gameTime;
    const double clock = game.engine().time.time;
    const auto starts = [this] {
        const auto names = game.EventNames();
        return std::count(names.begin(), names.end(), "level_start");
    };
    const auto startsBefore = starts();
    ASSERT_EQ(lives, GameSettings::Instance().lifeCount - 1);

    ASSERT_TRUE(game.Tap("Game/Canvas/Screens/GameWindow/TopPanel/SettingsButton"));
    ASSERT_TRUE(game.Tap(std::string(Settings) + "/DarkTheme"));
    game.StepSeconds(2);
    ASSERT_TRUE(game.Tap(std::string(Settings) + "/BackButton"));
    game.StepSeconds(1);

    controller = GameController::instance;
    ASSERT_TRUE(controller && controller->currentLevel);
    ASSERT_TRUE(Theme::IsDark()) << "the scene was not built again";
    EXPECT_EQ(controller->CurrentLevelIndex(), 3);
    EXPECT_EQ(controller->LifeCount(), lives);
    EXPECT_EQ(controller->errorCount, 1);
    EXPECT_EQ(controller->hintUsed, 1);
    // Counted on from where it was, through the seconds the settings were open.
    EXPECT_NEAR(controller->gameTime, played + (game.engine().time.time - clock), 0.1);
    EXPECT_TRUE(GameWindowOf(*controller)->HintAdsShowed());
    EXPECT_FALSE(GameWindowOf(*controller)->hintButtonLooks.hintButtonAdsIcon->activeSelf());
    EXPECT_EQ(starts(), startsBefore);

    controller->LoadLevel(4);
    game.Step(2);
    EXPECT_EQ(controller->LifeCount(), GameSettings::Instance().lifeCount);
    EXPECT_EQ(controller->errorCount, 0);
    EXPECT_EQ(controller->hintUsed, 0);
    EXPECT_FALSE(GameWindowOf(*controller)->HintAdsShowed());
    EXPECT_EQ(starts(), startsBefore + 1);
}

// Leaving the settings screen at once still builds the screens again in the chosen colours.
TEST_F(ThemeChoice, BackRightAfterTheSwitchStillRebuilds) {
    ASSERT_TRUE(game.BootToGame());
    ASSERT_TRUE(game.Tap("Game/Canvas/Screens/GameWindow/TopPanel/SettingsButton"));
    ASSERT_TRUE(game.Tap("Game/Canvas/Screens/SettingsWindow/DarkTheme"));
    ASSERT_TRUE(game.Tap("Game/Canvas/Screens/SettingsWindow/BackButton"));
    game.StepSeconds(2);
    const engine::Node* screen = game.Find("Game/Canvas/Screens/GameWindow");
    ASSERT_TRUE(screen && screen->activeInHierarchy());
    EXPECT_FALSE(game.Find("Game/Canvas/Screens/SettingsWindow")->activeInHierarchy());
    EXPECT_EQ(game.Find("Game/Canvas/Screens/SettingsWindow")->GetComponent<engine::Image>()->color,
              Theme::Dark.background);
}

// Under a desktop that asks for dark colours, the player picks the light scheme; the next start
// shows it again, although the desktop still asks for dark.
TEST(ThemeAtStart, StoredChoiceWinsOverTheDesktopOnTheNextStart) {
    std::optional<ScopedGtkTheme> gtk(std::in_place, "Adwaita:dark");
    TempDir dir;
    const std::string script = dir.File("choose-light.json");
    std::ofstream(script) << R"({"steps": [{"wait": 2},
        {"tap": "Game/Canvas/Screens/MenuWindow/TopPanel/SettingsButton"}, {"wait": 1},
        {"tap": "Game/Canvas/Screens/SettingsWindow/DarkTheme"}, {"wait": 2}]})";
    const std::string before = dir.File("before.png"), after = dir.File("after.png");
    // The first run collects day one's reward and goes into the game, as a new player does;
    // the next runs open on the menu, whose day is done.
    const auto first = EnterGameOnce(dir.path(), dir.File("enter.json"), {"--screenshot", before});
    const auto choose = RunGame({"--headless", "--data-dir", dir.path(), "--script", script});
    const auto next =
        RunGame({"--headless", "--data-dir", dir.path(), "--seconds", "2", "--screenshot", after});
    gtk.reset();
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(choose.status, 0) << choose.output;
    ASSERT_EQ(next.status, 0) << next.output;
    EXPECT_EQ(
        StoredUserField(std::filesystem::path(dir.path()) / UserDBManager::UserDBFilename, "theme"),
        "Light");
    // The middle of the left edge shows the background on every screen.
    const Picture dark(IMG_Load(before.c_str())), light(IMG_Load(after.c_str()));
    ASSERT_TRUE(dark.ok() && light.ok()) << IMG_GetError();
    EXPECT_EQ(ContrastRatio(dark.AtWorld(-536, 0), Of(Theme::Dark.background)), 1.0);
    EXPECT_EQ(ContrastRatio(light.AtWorld(-536, 0), Of(Theme::Light.background)), 1.0);
}

}  // namespace
}  // namespace unbroken::testing
