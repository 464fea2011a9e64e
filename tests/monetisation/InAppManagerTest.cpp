// Purchases: initialisation, the no-ads purchase and its outcomes, restores, prices, and the
// local store's confirmation overlay and purchases file.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/Log.h"
#include "monetisation/InAppManager.h"
#include "support/StoredProfile.h"
#include "tests/monetisation/ServicesFixture.h"

namespace unbroken::testing {
namespace {

// Fixture for the purchase tests. InstallStore starts the services with a fast local store and
// counts the three purchase events; the tests then buy or restore and compare the counters, the
// player's record and the files in the fixture's folder.
class InAppTest : public ServicesTest {
  protected:
    static LocalStoreSettings QuickStore() {
        LocalStoreSettings store;
        // Short, but not zero: there has to be a time in which the store is not ready, for the
        // tests of calls that come too early.
        store.initDelay = 0.2;
        store.price = 2.49;
        store.priceText = "2,49 €";
        store.currency = "EUR";
        return store;
    }

    // Installs the services; with `ready` steps until the store has initialised.
    void InstallStore(LocalStoreSettings store = QuickStore(), bool ready = true) {
        LocalServiceOptions options;
        options.eventsInMemory = true;
        options.store = store;
        LocalAdNetworkSettings network;
        network.initDelay = 0;
        network.loadDelay = 0.1;
        options.adNetwork = network;
        services = InstallServices(engine->PersistentRoot(), options);
        // This event marks the start of a purchase and not the readiness of the store: the counter
        // is still 0 once the store has initialised and becomes 1 with BuyProductID. The handlers
        // can be added only after the install, which creates the object they belong to.
        services.inApp->onPurchaseInit.Subscribe([this] { ++inits; });
        services.inApp->onPurchaseCompleted.Subscribe([this] { ++completed; });
        services.inApp->onPurchaseFailed.Subscribe([this] { ++failed; });
        if (!ready) return;
        // A failed ASSERT leaves this function alone; the calling test carries on with a store
        // that is not ready.
        ASSERT_TRUE(backend->StepUntil([] { return InAppManager::IsInitialized(); }, 40));
    }

    std::filesystem::path PurchasesFile() const {
        return folder / LocalServiceOptions::PurchasesFile;
    }
    // Reads the field from the saved file and not from the record in memory, so it proves that a
    // change was written to disk.
    std::optional<std::string> Stored(const std::string& field) const {
        return StoredUserField(folder / UserDBManager::UserDBFilename, field);
    }

    int inits = 0;
    int completed = 0;
    int failed = 0;
};

TEST_F(InAppTest, RefusesEverythingUntilTheStoreIsReady) {
    engine::LogCapture log;
    InstallStore(QuickStore(), false);
    services.inApp->BuyProductID("noads");
    services.inApp->RestorePurchases();
    EXPECT_TRUE(log.Contains("BuyProductID FAIL. Not initialized."));
    EXPECT_TRUE(log.Contains("RestorePurchases FAIL. Not initialized."));
    EXPECT_EQ(InAppManager::GetPrice("noads"), "");
    EXPECT_EQ(inits, 0);
    EXPECT_EQ(services.store->overlay(), nullptr);
    // A restore that is refused because the store is not ready must not leave the player marked as
    // restored.
    EXPECT_FALSE(User().restoredIap);

    ASSERT_TRUE(backend->StepUntil([] { return InAppManager::IsInitialized(); }, 40));
    EXPECT_TRUE(log.Contains("OnInitialized: Completed!"));
    // The price is the store's own text, passed on unchanged with its comma and currency sign, and
    // not formatted from the number 2.49. An unknown product gives an empty string, the same as a
    // store that is not ready.
    EXPECT_EQ(InAppManager::GetPrice("noads"), "2,49 €");
    EXPECT_EQ(InAppManager::GetPrice("coins"), "");
}

TEST_F(InAppTest, UnavailableStoreStaysUninitialisedAndSaysWhy) {
    engine::LogCapture log;
    auto store = QuickStore();
    store.available = false;
    InstallStore(store, false);
    // Ten times the store's start delay of 0.2 s, so a store that was going to become ready would
    // have done so.
    backend->StepSeconds(2);
    EXPECT_FALSE(InAppManager::IsInitialized());
    EXPECT_TRUE(
        log.Contains("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
    services.inApp->BuyProductID("noads");
    EXPECT_TRUE(log.Contains("BuyProductID FAIL. Not initialized."));
}

TEST_F(InAppTest, UnknownProductIsRefusedWithoutStartingAPurchase) {
    engine::LogCapture log;
    InstallStore();
    services.inApp->BuyProductID("coins");
    EXPECT_TRUE(
        log.Contains("BuyProductID: FAIL. Not purchasing product, either is not found or is not "
                     "available for purchase"));
    // The refusal comes before the event that marks the start of a purchase, so listeners have
    // nothing to undo.
    EXPECT_EQ(inits, 0);
    EXPECT_EQ(services.store->overlay(), nullptr);
}

// Declined means that the player presses Buy and the store then refuses the payment, so it takes
// the same button as Buy but ends like Cancel.
enum class Answer { Buy, Cancel, Declined };

struct PurchaseCase {
    const char* name;
    Answer answer;
    bool expectNoAds;
    int expectCompleted;
    int expectFailed;
};

class PurchaseOutcome : public InAppTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseOutcome, OnlyAConfirmedPurchaseRemovesTheAds) {
    const auto& c = GetParam();
    auto store = QuickStore();
    store.declinePayments = c.answer == Answer::Declined;
    InstallStore(store);
    engine::LogCapture log;

    services.inApp->BuyProductID("noads");
    EXPECT_TRUE(log.Contains("Purchasing product asychronously: 'noads'"));
    // The start event and the overlay are both there as soon as BuyProductID returns, without a
    // frame in between.
    EXPECT_EQ(inits, 1);
    ASSERT_NE(services.store->overlay(), nullptr);
    ASSERT_NE(services.store->overlay()->Find("Card/BuyButton"), nullptr);
    ASSERT_NE(services.store->overlay()->Find("Card/CancelButton"), nullptr);
    const char* button = c.answer == Answer::Cancel ? "Card/CancelButton" : "Card/BuyButton";
    ASSERT_TRUE(backend->Tap(*services.store->overlay()->Find(button)));
    // The outcome reaches the listeners through later frames, so the test steps before it checks.
    backend->Step(3);

    EXPECT_EQ(services.store->overlay(), nullptr);
    EXPECT_EQ(User().disableAds, c.expectNoAds);
    // The record in memory and the saved file must agree. The file holds booleans as the words
    // "True" and "False".
    EXPECT_EQ(Stored("disableAds"), c.expectNoAds ? std::optional<std::string>("True")
                                                  : std::optional<std::string>("False"));
    EXPECT_EQ(completed, c.expectCompleted);
    EXPECT_EQ(failed, c.expectFailed);
    EXPECT_EQ(log.Contains("ProcessPurchase: PASS. Product: 'noads'"), c.expectNoAds);
    EXPECT_EQ(std::filesystem::exists(PurchasesFile()), c.expectNoAds);

    const auto transactions = Events("transaction");
    if (c.expectNoAds) {
        ASSERT_EQ(transactions.size(), 1u);
        EXPECT_EQ(transactions[0]["inapp_id"], "noads");
        EXPECT_EQ(transactions[0]["inapp_type"], "noads");
        EXPECT_EQ(transactions[0]["currency"], "EUR");
        // The payer flag is already true in the event for this very purchase, so the no-ads flag
        // must be set before the transaction is reported. Reversing the two would send false.
        EXPECT_EQ(transactions[0]["payer"], true);
    } else {
        EXPECT_TRUE(transactions.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, PurchaseOutcome,
                         ::testing::Values(PurchaseCase{"Buy", Answer::Buy, true, 1, 0},
                                           PurchaseCase{"Cancel", Answer::Cancel, false, 0, 1},
                                           PurchaseCase{"Declined", Answer::Declined, false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second request fails on its own and leaves the open overlay alone. Confirming it afterwards
// still completes the first purchase, so a failure event does not mean that no purchase is
// pending.
TEST_F(InAppTest, ASecondPurchaseWhileOneIsAskedFailsAndLeavesTheFirstOpen) {
    InstallStore();
    services.inApp->BuyProductID("noads");
    services.inApp->BuyProductID("noads");
    backend->Step(2);
    EXPECT_EQ(failed, 1);
    ASSERT_NE(services.store->overlay(), nullptr);
    services.store->ConfirmPurchase();
    backend->Step(2);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(User().disableAds);
}

// The event is built by hand and passed straight to ProcessPurchase, because the store refuses to
// sell an unknown product. It is still completed and reported, with the id also used as the type,
// but the ads stay.
TEST_F(InAppTest, ConfirmedPurchaseOfAnotherProductReportsButKeepsTheAds) {
    InstallStore();
    PurchaseEvent purchase;
    purchase.purchasedProduct.definition.id = "NoAds";  // ids compare case-sensitively
    purchase.purchasedProduct.metadata = {0.99, "$0.99", "USD"};
    EXPECT_EQ(services.inApp->ProcessPurchase(purchase), PurchaseProcessingResult::Complete);
    EXPECT_FALSE(User().disableAds);
    EXPECT_EQ(completed, 1);
    const auto transactions = Events("transaction");
    ASSERT_EQ(transactions.size(), 1u);
    EXPECT_EQ(transactions[0]["inapp_id"], "NoAds");
    EXPECT_EQ(transactions[0]["inapp_type"], "NoAds");
    EXPECT_EQ(transactions[0]["currency"], "USD");
}

enum class Owned { Nothing, NoAds, Unreadable };

struct RestoreCase {
    const char* name;
    bool supportsRestore;
    Owned owned;  // what an earlier run left in the purchases file
    // Tells that a restore was carried out, not that something was found: it is true with nothing
    // owned as well.
    bool expectRestored;
    bool expectNoAds;
    const char* expectLog;
};

class RestoreOutcome : public InAppTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreOutcome, SetsTheFlagsFromWhatTheStoreHandsBack) {
    const auto& c = GetParam();
    if (c.owned != Owned::Nothing) {
        // Written before the services start, as if an earlier run had left it. For Owned::Nothing
        // there is no file at all, which must count as an empty list and not as an error.
        std::ofstream(PurchasesFile())
            << (c.owned == Owned::NoAds ? R"({"owned": ["noads"]})" : "{not json");
    }
    auto store = QuickStore();
    store.supportsRestore = c.supportsRestore;
    InstallStore(store);
    engine::LogCapture log;

    services.inApp->RestorePurchases();
    backend->Step(3);
    EXPECT_TRUE(log.Contains(c.expectLog)) << c.expectLog;
    EXPECT_EQ(User().restoredIap, c.expectRestored);
    EXPECT_EQ(Stored("restoredIap"),
              std::optional<std::string>(c.expectRestored ? "True" : "False"));
    EXPECT_EQ(User().disableAds, c.expectNoAds);
    // A product handed back by a restore goes through the same completion event as a purchase.
    EXPECT_EQ(completed, c.expectNoAds ? 1 : 0);
    EXPECT_EQ(services.store->overlay(), nullptr);  // a restore asks nothing
}

// The unreadable file is the one row that leaves the restored flag unset. Where the platform has
// no restore, the flag is set all the same, but the owned product is not handed back and the ads
// stay.
INSTANTIATE_TEST_SUITE_P(
    Stores, RestoreOutcome,
    ::testing::Values(
        RestoreCase{"OwnedNoAds", true, Owned::NoAds, true, true,
                    "RestorePurchases continuing: True. If no further messages, no purchases "
                    "available to restore."},
        RestoreCase{"NothingOwned", true, Owned::Nothing, true, false,
                    "RestorePurchases continuing: True."},
        RestoreCase{"UnreadableFile", true, Owned::Unreadable, false, false,
                    "RestorePurchases continuing: False."},
        RestoreCase{"NoRestoreOnPlatform", false, Owned::NoAds, true, false,
                    "RestorePurchases FAIL. Not supported on this platform. Current = "
                    "LinuxPlayer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InAppTest, PurchaseIsRestoredInALaterRun) {
    InstallStore();
    services.inApp->BuyProductID("noads");
    services.store->ConfirmPurchase();
    backend->Step(2);
    ASSERT_TRUE(User().disableAds);

    // A new install of the game on another device: same store account, fresh profile.
    services.node->Destroy();
    // Lets the destruction of the first set of services take effect before the second is
    // installed.
    backend->Step();
    User().disableAds = false;
    EXPECT_TRUE(UserDBManager::SaveRecord(User()));
    // Uses the same folder, so the purchases file of the first run is still there, while the flag
    // in the profile has been reset. What comes back can only come from that file.
    InstallStore();
    services.inApp->RestorePurchases();
    backend->Step(3);
    EXPECT_TRUE(User().disableAds);
    EXPECT_TRUE(User().restoredIap);
}

TEST_F(InAppTest, BuyingAnOwnedProductHandsItBackWithoutAsking) {
    std::ofstream(PurchasesFile()) << R"({"owned": ["noads"]})";
    InstallStore();
    services.inApp->BuyProductID("noads");
    // No overlay appears, since the product is already paid for. The result still arrives a little
    // later as an ordinary completed purchase, so callers need no separate path.
    EXPECT_EQ(services.store->overlay(), nullptr);
    backend->Step(2);
    EXPECT_TRUE(User().disableAds);
    EXPECT_EQ(completed, 1);
}

// The folder takes the name of the purchases file with ".tmp" added, so this test relies on the
// store writing under that name first.
TEST_F(InAppTest, PurchaseThatCannotBeRememberedFailsWhole) {
    InstallStore();
    // A folder where the file should be: nothing can be written there.
    std::filesystem::create_directories(PurchasesFile().string() + ".tmp");
    services.inApp->BuyProductID("noads");
    services.store->ConfirmPurchase();
    backend->Step(2);
    // A confirmed payment that cannot be saved ends as a failure: no flag, no completion and
    // nothing kept in the list of owned products. Otherwise the player would own something in this
    // run that the next one knew nothing about.
    EXPECT_FALSE(User().disableAds);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(services.store->owned().empty());
}

}  // namespace
}  // namespace unbroken::testing
