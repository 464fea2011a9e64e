// The no-ads purchase as the player makes it in the running game: from the settings screen and
// from the game screen's button, through the store's confirmation, to the hidden banner and
// offers; and the restore button.
#include <gtest/gtest.h>

#include <algorithm>

#include "monetisation/AdsManager.h"
#include "monetisation/InAppManager.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "screens/GameWindow.h"
#include "screens/WindowManager.h"
#include "services/SettingsWindow.h"
#include "support/GameHarness.h"
#include "support/StoredProfile.h"

namespace unbroken::testing {
namespace {

// Plays the no-ads purchase by tapping buttons of a booted game and answering the store's
// confirmation, then looks for the result in the user record, the saved user.db, the banner and
// the buttons. The fixture boots the game and counts the purchase callbacks in completed and
// failed. A test taps an offer, lets Answer wait for the store's overlay and press one of its
// buttons, and steps a few frames before it checks anything. Window objects are called directly to
// close the settings screen or to arrange the game screen's buttons.
constexpr const char* Settings = "Game/Canvas/Screens/SettingsWindow";
constexpr const char* SettingsButton = "Game/Canvas/Screens/GameWindow/TopPanel/SettingsButton";
constexpr const char* GameNoAds = "Game/Canvas/Screens/GameWindow/TopPanel/NoAdsButton";

class PurchaseFlow : public ::testing::Test {
  protected:
    // Waits until the store is initialised and the banner is up, because the tests read a purchase
    // from the banner going away: without a banner at the start, that check would pass with
    // nothing bought. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(game.BootToGame());
        ASSERT_TRUE(game.backend().StepUntil(
            [this] { return InAppManager::IsInitialized() && Banner(); }, 300));
        game.services().inApp->onPurchaseCompleted.Subscribe([this] { ++completed; });
        game.services().inApp->onPurchaseFailed.Subscribe([this] { ++failed; });
    }

    bool Banner() { return game.services().adNetwork->bannerShown(); }
    // A path that finds no node counts as inactive, so a mistyped path would satisfy an
    // EXPECT_FALSE. That is why a button is first asserted active before a test expects it gone.
    bool Active(const std::string& path) {
        auto* node = game.Find(path);
        return node && node->activeInHierarchy();
    }
    std::string In(const char* screen, const std::string& child) {
        return std::string(screen) + "/" + child;
    }
    void OpenSettings() {
        ASSERT_TRUE(game.Tap(SettingsButton));
        ASSERT_TRUE(game.backend().StepUntil([this] { return Active(Settings); }, 60));
    }
    // Answers the store's confirmation with one of its buttons.
    void Answer(const char* button) {
        // The overlay is awaited rather than expected straight after the tap, and its own Path()
        // gives the prefix of the button.
        ASSERT_TRUE(game.backend().StepUntil(
            [this] { return game.services().store->overlay() != nullptr; }, 10));
        ASSERT_TRUE(game.Tap(game.services().store->overlay()->Path() + "/Card/" + button));
    }
    UserRecord& User() { return UserDBManager::user->Current(); }
    // Counts every "transaction" event sent since the start, so a purchase reported twice would
    // give 2.
    size_t Transactions() const {
        const auto names = game.EventNames();
        return std::count(names.begin(), names.end(), "transaction");
    }

    GameHarness game;
    int completed = 0;
    int failed = 0;
};

TEST_F(PurchaseFlow, BuyingFromSettingsSavesTheFlagAndHidesBannerAndOffer) {
    OpenSettings();
    ASSERT_TRUE(Active(In(Settings, "NoAdsButton")));
    ASSERT_TRUE(game.Tap(In(Settings, "NoAdsButton")));
    Answer("BuyButton");
    game.Step(3);
    EXPECT_TRUE(User().disableAds);
    // Read from the file as well, since a flag set only in memory would pass the line above.
    EXPECT_EQ(StoredUserField(game.dataDir() + "/user.db", "disableAds"), "True");
    EXPECT_FALSE(Banner());
    EXPECT_FALSE(Active(In(Settings, "NoAdsButton")));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Transactions(), 1u);
    // The offer stays hidden when the screen opens again.
    WindowManager::GetWindow<SettingsWindow>()->OnButtonBackClicked();
    game.Step(2);
    OpenSettings();
    EXPECT_FALSE(Active(In(Settings, "NoAdsButton")));
}

TEST_F(PurchaseFlow, PurchaseFinishedAfterTheScreenClosedStillHidesTheOffer) {
    OpenSettings();
    ASSERT_TRUE(game.Tap(In(Settings, "NoAdsButton")));
    // The confirmation must be open before the screen closes, so that the purchase is still
    // undecided when its window goes away.
    ASSERT_TRUE(game.backend().StepUntil(
        [this] { return game.services().store->overlay() != nullptr; }, 10));
    WindowManager::GetWindow<SettingsWindow>()->OnButtonBackClicked();
    game.Step(2);
    ASSERT_FALSE(Active(Settings));
    Answer("BuyButton");
    game.Step(3);
    EXPECT_FALSE(Banner());
    // Checks the button's own flag: under a closed window activeInHierarchy is false for any
    // child, which would prove nothing.
    EXPECT_FALSE(game.Find(In(Settings, "NoAdsButton"))->activeSelf());
}

TEST_F(PurchaseFlow, CancelledOrDeclinedPurchaseChangesNothing) {
    // The first pass presses CancelButton, the second presses BuyButton with payments declined.
    // The callback counters run across both passes, hence 2 failures at the end.
    for (const bool declined : {false, true}) {
        game.services().store->settings().declinePayments = declined;
        OpenSettings();
        ASSERT_TRUE(game.Tap(In(Settings, "NoAdsButton")));
        Answer(declined ? "BuyButton" : "CancelButton");
        game.Step(3);
        EXPECT_FALSE(User().disableAds);
        EXPECT_EQ(StoredUserField(game.dataDir() + "/user.db", "disableAds"), "False");
        EXPECT_TRUE(Banner());
        EXPECT_TRUE(Active(In(Settings, "NoAdsButton")));
        EXPECT_EQ(Transactions(), 0u);
        WindowManager::GetWindow<SettingsWindow>()->OnButtonBackClicked();
        game.Step(2);
    }
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(completed, 0);
}

TEST_F(PurchaseFlow, GameScreenButtonGivesItsPlaceBackToTheSettingsButton) {
    // Hidden at start-up; shown here as a store build that offers it on the game screen would.
    EXPECT_FALSE(Active(GameNoAds));
    auto* gameWindow = WindowManager::GetWindow<GameWindow>();
    // Puts the offer in the place of the settings button; the purchase has to undo both changes.
    gameWindow->topPanel.buttonSettings->SetActive(false);
    gameWindow->topPanel.buttonDisableAds->SetActive(true);
    ASSERT_TRUE(game.Tap(GameNoAds));
    Answer("BuyButton");
    game.Step(3);
    EXPECT_TRUE(User().disableAds);
    EXPECT_FALSE(Active(GameNoAds));
    EXPECT_TRUE(Active(SettingsButton));
    EXPECT_FALSE(Banner());
    EXPECT_EQ(Transactions(), 1u);
}

TEST_F(PurchaseFlow, RestoreFromSettingsBringsBackAnEarlierPurchase) {
    OpenSettings();
    ASSERT_TRUE(game.Tap(In(Settings, "NoAdsButton")));
    Answer("BuyButton");
    game.Step(3);
    // The same store account on a fresh profile.
    User().disableAds = false;
    User().Save();
    // The earlier purchase took the banner down, so it is shown again; its absence at the end can
    // then only come from the restore.
    game.services().ads->ShowBanner();
    ASSERT_TRUE(Banner());
    WindowManager::GetWindow<SettingsWindow>()->OnButtonBackClicked();
    game.Step(2);
    OpenSettings();
    ASSERT_TRUE(
        game.backend().StepUntil([this] { return Active(In(Settings, "RestoreButton")); }, 60));
    ASSERT_TRUE(game.Tap(In(Settings, "RestoreButton")));
    game.Step(4);
    EXPECT_TRUE(User().restoredIap);
    EXPECT_TRUE(User().disableAds);
    EXPECT_EQ(StoredUserField(game.dataDir() + "/user.db", "restoredIap"), "True");
    EXPECT_FALSE(Active(In(Settings, "RestoreButton")));
    EXPECT_FALSE(Active(In(Settings, "NoAdsButton")));
    EXPECT_FALSE(Banner());
}

}  // namespace
}  // namespace unbroken::testing
