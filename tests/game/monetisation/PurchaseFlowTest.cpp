// The no-ads purchase as the player makes it in the running game: from the settings screen and
// from the game screen's button, through the store's confirmation, to the hidden banner and
// offers; and the restore button.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "monetisation/AdsManager.h"
#include "monetisation/InAppManager.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "platform/services/LocalStore.h"
#include "screens/GameWindow.h"
#include "screens/WindowManager.h"
#include "services/SettingsWindow.h"
#include "support/FaultVfs.h"
#include "support/GameHarness.h"
#include "support/StoredProfile.h"

namespace unbroken::testing {
namespace {

// These strings are scene paths from the root node down. Find and Tap look nodes up by them, and
// In() appends a child name, so In(Settings, "NoAdsButton") gives
// "Game/Canvas/Screens/SettingsWindow/NoAdsButton".
constexpr const char* Settings = "Game/Canvas/Screens/SettingsWindow";
constexpr const char* SettingsButton = "Game/Canvas/Screens/GameWindow/TopPanel/SettingsButton";
constexpr const char* GameNoAds = "Game/Canvas/Screens/GameWindow/TopPanel/NoAdsButton";

// Each test boots a whole game, makes a purchase through taps, and then compares the places where
// its result must show: the user record in memory, user.db on disk, the banner, the offer buttons
// and the reported events. The usual order is OpenSettings, Tap, Answer, then a few frames for the
// result to spread.
class PurchaseFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // rely on a running game.
        ASSERT_TRUE(game.BootToGame());
        // Waiting for the banner matters as much as waiting for the purchase service. Later checks
        // that the banner is gone prove something only if it was up first.
        ASSERT_TRUE(game.backend().StepUntil(
            [this] { return InAppManager::IsInitialized() && Banner(); }, 300));
        // The counters are attached after start-up, so they count what the test itself causes.
        game.services().inApp->onPurchaseCompleted.Subscribe([this] { ++completed; });
        game.services().inApp->onPurchaseFailed.Subscribe([this] { ++failed; });
    }

    bool Banner() { return game.services().adNetwork->bannerShown(); }
    // A node that does not exist counts as inactive, just like one hidden by itself or by a
    // parent. A check that something is hidden is therefore best paired with an earlier one that
    // saw it active at the same path.
    bool Active(const std::string& path) {
        auto* node = game.Find(path);
        return node && node->activeInHierarchy();
    }
    std::string In(const char* screen, const std::string& child) {
        return std::string(screen) + "/" + child;
    }
    // A fatal assertion in a helper leaves only the helper, and the calling test runs on. The
    // tests assert their next tap themselves, which stops them if the screen did not open.
    void OpenSettings() {
        ASSERT_TRUE(game.Tap(SettingsButton));
        ASSERT_TRUE(game.backend().StepUntil([this] { return Active(Settings); }, 60));
    }
    // Answers the store's confirmation with one of its buttons.
    void Answer(const char* button) {
        // The confirmation may come some frames after the tap that asked for it, so its overlay is
        // awaited before its path is used.
        ASSERT_TRUE(game.backend().StepUntil(
            [this] { return game.services().store->overlay() != nullptr; }, 10));
        ASSERT_TRUE(game.Tap(game.services().store->overlay()->Path() + "/Card/" + button));
    }
    // This is a reference to the live record. Writing through it changes memory only, and the
    // database follows when SaveRecord is called.
    UserRecord& User() { return UserDBManager::user->Current(); }
    // The event list grows through the whole test, so this is a running total. A count that still
    // reads 1 after a second grant means that grant added no event.
    size_t Transactions() const {
        const auto names = game.EventNames();
        return std::count(names.begin(), names.end(), "transaction");
    }
    // Revenue as the install-attribution service received it.
    size_t AttributedPurchases() const {
        // Each record is searched as its JSON text and adds at most one, however often the name
        // occurs inside it.
        size_t count = 0;
        for (const auto& record : game.attribution().records)
            count += record.dump().find("af_purchase") != std::string::npos;
        return count;
    }
    // With exceptions turned off, a missing or unreadable file yields a discarded JSON value
    // instead of a throw from parse.
    nlohmann::json PurchasesFile() {
        std::ifstream in(game.dataDir() + "/purchases.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
    // The same store account on a fresh profile, which shows the banner and the offers again.
    void ForgetTheFlag() {
        // Both flags are cleared because a restore sets restoredIap as well as disableAds. The
        // record is saved so that disk and memory agree. The banner is brought back by hand, and
        // callers close and reopen the settings screen before they look for the offers.
        User().disableAds = false;
        User().restoredIap = false;
        ASSERT_TRUE(UserDBManager::SaveRecord(User()));
        game.services().ads->ShowBanner();
    }
    void CloseSettings() {
        WindowManager::GetWindow<SettingsWindow>()->OnButtonBackClicked();
        game.Step(2);
    }

    GameHarness game;
    // The framework builds a new fixture for each test, so both counters start from zero.
    int completed = 0;
    int failed = 0;
};

TEST_F(PurchaseFlow, BuyingFromSettingsSavesTheFlagAndHidesBannerAndOffer) {
    OpenSettings();
    // The offer is seen active here, so that its absence after the purchase is a real change.
    ASSERT_TRUE(Active(In(Settings, "NoAdsButton")));
    ASSERT_TRUE(game.Tap(In(Settings, "NoAdsButton")));
    Answer("BuyButton");
    game.Step(3);
    EXPECT_TRUE(User().disableAds);
    // This reads the database file and not the live record, so it shows that the grant reached the
    // disk. The flag is stored as the text "True" or "False".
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
    // The dialog has to be open before the settings screen closes, so the wait is made here and
    // not left to Answer.
    ASSERT_TRUE(game.backend().StepUntil(
        [this] { return game.services().store->overlay() != nullptr; }, 10));
    WindowManager::GetWindow<SettingsWindow>()->OnButtonBackClicked();
    game.Step(2);
    ASSERT_FALSE(Active(Settings));
    Answer("BuyButton");
    game.Step(3);
    EXPECT_FALSE(Banner());
    // The screen is closed, so Active would be false whatever state the button is in. Only the
    // button's own activeSelf shows that the purchase switched it off.
    EXPECT_FALSE(game.Find(In(Settings, "NoAdsButton"))->activeSelf());
}

TEST_F(PurchaseFlow, CancelledOrDeclinedPurchaseChangesNothing) {
    // The first round presses CancelButton. The second presses BuyButton with the store set to
    // decline the payment. Both must leave the same state behind.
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
        // The screen is closed so that the next round can open it again from the game screen.
        WindowManager::GetWindow<SettingsWindow>()->OnButtonBackClicked();
        game.Step(2);
    }
    // One failure comes from each round, so a cancelled purchase is reported as failed just like a
    // declined one.
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(completed, 0);
}

TEST_F(PurchaseFlow, GameScreenButtonGivesItsPlaceBackToTheSettingsButton) {
    // Hidden at start-up; shown here as a store build that offers it on the game screen would.
    EXPECT_FALSE(Active(GameNoAds));
    auto* gameWindow = WindowManager::GetWindow<GameWindow>();
    // The two buttons are swapped by hand, so the purchase has to undo both changes: hide the
    // offer and bring the settings button back.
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
    EXPECT_TRUE(UserDBManager::SaveRecord(User()));
    game.services().ads->ShowBanner();
    // The banner must be up again here, or its absence at the end would only be left over from the
    // purchase.
    ASSERT_TRUE(Banner());
    WindowManager::GetWindow<SettingsWindow>()->OnButtonBackClicked();
    game.Step(2);
    OpenSettings();
    // The restore button may appear later than the screen itself, so it gets a wait of its own.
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

TEST_F(PurchaseFlow, OnlyANewPurchaseIsRevenueNotARestoreOrARebuy) {
    OpenSettings();
    ASSERT_TRUE(game.Tap(In(Settings, "NoAdsButton")));
    Answer("BuyButton");
    game.Step(3);
    ASSERT_TRUE(User().disableAds);
    EXPECT_EQ(Transactions(), 1u);
    EXPECT_EQ(AttributedPurchases(), 1u);

    // A restore hands the purchase back.
    ForgetTheFlag();
    // Closing and reopening the screen lets it show its offers for the cleared flags.
    CloseSettings();
    OpenSettings();
    ASSERT_TRUE(
        game.backend().StepUntil([this] { return Active(In(Settings, "RestoreButton")); }, 60));
    ASSERT_TRUE(game.Tap(In(Settings, "RestoreButton")));
    game.Step(4);
    ASSERT_TRUE(User().disableAds);
    // Buying a product already owned: the store hands it back without a charge.
    ForgetTheFlag();
    CloseSettings();
    OpenSettings();
    // No Answer follows this tap: for an owned product the flag is expected back within three
    // frames, with no confirmation to press.
    ASSERT_TRUE(game.Tap(In(Settings, "NoAdsButton")));
    game.Step(3);
    ASSERT_TRUE(User().disableAds);
    // The purchase, the restore and the repeated purchase each complete, which makes three, while
    // the revenue counts below stay at the one real charge.
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(Transactions(), 1u);
    EXPECT_EQ(AttributedPurchases(), 1u);
}

TEST_F(PurchaseFlow, RestoreOfferGoesInTheFrameAPurchaseLands) {
    OpenSettings();
    const std::string restore = In(Settings, "RestoreButton");
    ASSERT_TRUE(game.backend().StepUntil([&] { return Active(restore); }, 60));
    ASSERT_TRUE(game.Tap(In(Settings, "NoAdsButton")));
    Answer("BuyButton");
    // StepUntil stops at the first frame in which the flag is set. The next check runs with no
    // frame between, so a button hidden one frame late would fail it.
    ASSERT_TRUE(game.backend().StepUntil([this] { return User().disableAds; }, 10));
    // The frame that took the purchase in has already taken the offer away.
    EXPECT_FALSE(Active(restore));
    // The tap must find nothing to press. Had it started a restore, the completed count below
    // could rise above one.
    EXPECT_FALSE(game.Tap(restore, 0.5));
    game.Step(3);
    EXPECT_EQ(Transactions(), 1u);
    EXPECT_EQ(completed, 1);
}

TEST_F(PurchaseFlow, RestoreTappedTwiceStartsOneRestore) {
    OpenSettings();
    const std::string restore = In(Settings, "RestoreButton");
    ASSERT_TRUE(game.backend().StepUntil([&] { return Active(restore); }, 60));
    ASSERT_TRUE(game.Tap(restore));
    // The second tap fails because the first already took the button away. This test buys nothing
    // beforehand, so restoredIap records the restore itself and not a returned purchase.
    EXPECT_FALSE(game.Tap(restore, 0.5));
    EXPECT_TRUE(User().restoredIap);
}

// Purchases whose grant meets a disk that takes no writes.
class PurchaseFlowOnAFullDisk : public PurchaseFlow {
  protected:
    // This runs once, before the first fixture of the suite is built, so the file layer is in
    // place before any of its games opens a database.
    static void SetUpTestSuite() { FaultVfs::Install(); }
    // TearDown also runs after a failed assertion and before the game is destroyed, so an armed
    // fault reaches neither the shutdown nor the next test.
    void TearDown() override { FaultVfs::Disarm(); }
};

TEST_F(PurchaseFlowOnAFullDisk, AGrantThatCannotBeSavedStaysPendingAndIsDeliveredAgain) {
    int told = 0;
    // The subscription is declared after the counter it captures by reference, so it is destroyed
    // first.
    const engine::Subscription<const std::string&> saveFailed(UserDBManager::onSaveFailed,
                                                              [&](const std::string&) { ++told; });
    OpenSettings();
    ASSERT_TRUE(game.Tap(In(Settings, "NoAdsButton")));
    ASSERT_TRUE(game.backend().StepUntil(
        [this] { return game.services().store->overlay() != nullptr; }, 10));
    // The fault is armed between the dialog's appearance and the tap, which is why Answer is not
    // used here. Whatever was saved earlier went through normally, and only the grant meets the
    // failing disk.
    FaultVfs::Arm({FaultOp::Write, 1, 0, true});
    ASSERT_TRUE(game.Tap(game.services().store->overlay()->Path() + "/Card/BuyButton"));
    game.Step(3);
    // Writes work again from here on, which the second delivery below depends on.
    FaultVfs::Disarm();

    // Not granted, not counted, not lost: the store keeps it, in memory and in its file.
    EXPECT_GE(told, 1);
    EXPECT_TRUE(Active("DontDestroyOnLoad/SaveNotice/Card"));
    EXPECT_FALSE(User().disableAds);
    EXPECT_EQ(StoredUserField(game.dataDir() + "/user.db", "disableAds"), "False");
    EXPECT_TRUE(Banner());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Transactions(), 0u);
    EXPECT_EQ(game.services().store->pending(), std::vector<std::string>{"noads"});
    EXPECT_EQ(PurchasesFile()["pending"], nlohmann::json::array({"noads"}));
    {
        // A store of the next run reads it back from the file.
        LocalStore nextRun({}, game.dataDir() + "/purchases.json");
        // The second store shares nothing with the running one but the file, so what it lists as
        // pending can only have been read from there.
        nextRun.Initialize(*game.services().inApp, {});
        EXPECT_EQ(nextRun.pending(), std::vector<std::string>{"noads"});
    }

    // The store's next start (the game's next run) delivers it again; the disk takes it now.
    game.services().store->Initialize(*game.services().inApp,
                                      {{InAppManager::NoAds, ProductType::NonConsumable, {}}});
    ASSERT_TRUE(game.backend().StepUntil([this] { return User().disableAds; }, 120));
    game.Step(3);
    EXPECT_EQ(StoredUserField(game.dataDir() + "/user.db", "disableAds"), "True");
    EXPECT_FALSE(Banner());
    // The failed attempt added nothing, so this one completion belongs to the second delivery.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Transactions(), 1u);  // counted once, now that it is granted
    EXPECT_EQ(AttributedPurchases(), 1u);
    EXPECT_TRUE(game.services().store->pending().empty());
    // The key itself is gone from the file once the grant is saved, and not left behind as an
    // empty list.
    EXPECT_FALSE(PurchasesFile().contains("pending"));
}

}  // namespace
}  // namespace unbroken::testing
