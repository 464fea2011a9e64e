// The back action while the system's own overlays cover the game: an advertisement takes it (and
// closes once it may be closed), the store's sheet cancels the purchase; the screen below stays.
#include <gtest/gtest.h>

#include "app/BackNavigation.h"
#include "core/BaseLevel.h"
#include "flow/GameController.h"
#include "monetisation/AdsSettings.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "screens/GameWindow.h"
#include "screens/WindowManager.h"
#include "services/SettingsWindow.h"
#include "support/GameHarness.h"

namespace unbroken {
namespace {

using testing::GameHarness;

constexpr const char* Game = "Game/Canvas/Screens/GameWindow";
constexpr const char* Settings = "Game/Canvas/Screens/SettingsWindow";

class BackOverSystemOverlays : public ::testing::Test {
  protected:
    // Ads that stay up until closed, with the interstitial's close button a second late.
    static LocalAdNetworkSettings SlowToCloseAds() {
        LocalAdNetworkSettings ads = GameHarness::FastAds();
        ads.adDuration = 5;
        ads.interstitialCloseDelay = 1;
        ads.autoClose = false;
        return ads;
    }

    void SetUp() override {
        ASSERT_TRUE(game.BootToGame());
        ASSERT_TRUE(game.WaitForRewardedAd());
        ASSERT_TRUE(game.backend().StepUntil(
            [this] { return game.services().adNetwork->IsInterstitialReady(Interstitial()); },
            600));
    }

    void Back() {
        BackNavigation::Back();
        game.Step(2);
    }
    static const std::string& Interstitial() {
        return AdsSettings::Instance().InterstitialAdUnitId;
    }
    bool GameScreenCurrent() const {
        return dynamic_cast<GameWindow*>(WindowManager::CurrentWindow()) != nullptr;
    }
    engine::Node* AdOverlay() { return game.services().adNetwork->overlay(); }

    GameHarness game{SlowToCloseAds()};
};

TEST_F(BackOverSystemOverlays, ARewardedAdClosesWithoutItsRewardAndTheLevelStays) {
    GameController::instance->LoadLevel(3);  // past the tutorial, the hint is paid for
    game.Step(2);
    GameWindow* window = GameWindowOf(*GameController::instance);
    window->OnShowHintButtonClicked();
    game.Step(2);
    ASSERT_NE(AdOverlay(), nullptr);
    Back();
    EXPECT_EQ(AdOverlay(), nullptr);
    EXPECT_TRUE(GameScreenCurrent());
    game.StepSeconds(6);
    EXPECT_FALSE(window->HintAdsShowed()) << "closed early, the hint is not paid";
    EXPECT_FALSE(GameController::instance->currentLevel->hintTask.has_value());
}

TEST_F(BackOverSystemOverlays, AnInterstitialTakesTheBackActionAndClosesOnceItMay) {
    game.services().adNetwork->ShowInterstitial(Interstitial());
    game.Step(2);
    ASSERT_NE(AdOverlay(), nullptr);
    Back();
    EXPECT_NE(AdOverlay(), nullptr) << "its close button is not shown yet";
    EXPECT_TRUE(GameScreenCurrent()) << "the back action reached the game below the ad";
    game.StepSeconds(1.2);
    Back();
    EXPECT_EQ(AdOverlay(), nullptr);
    EXPECT_TRUE(GameScreenCurrent());
}

TEST_F(BackOverSystemOverlays, TheStoreSheetCancelsThePurchaseAndTheSettingsStay) {
    ASSERT_TRUE(game.Tap(std::string(Game) + "/TopPanel/SettingsButton"));
    ASSERT_TRUE(game.Tap(std::string(Settings) + "/NoAdsButton"));
    ASSERT_TRUE(game.backend().StepUntil(
        [this] { return game.services().store->overlay() != nullptr; }, 120));
    Back();
    EXPECT_EQ(game.services().store->overlay(), nullptr);
    EXPECT_NE(dynamic_cast<SettingsWindow*>(WindowManager::CurrentWindow()), nullptr);
    game.StepSeconds(1);
    EXPECT_FALSE(UserDBManager::user->Current().disableAds);
    EXPECT_TRUE(game.services().store->owned().empty());
    // With nothing over it the settings screen takes the next one.
    Back();
    game.StepSeconds(1);
    EXPECT_TRUE(GameScreenCurrent());
}

}  // namespace
}  // namespace unbroken
