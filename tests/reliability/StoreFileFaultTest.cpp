// The store's purchases file under a failing disk. Every write and sync a no-ads purchase makes
// of that file is failed in turn: the purchase is either refused whole or kept, and the file on
// the disk always reads and holds what the store holds. An unreadable file is moved aside, never
// written over. In the game binary with the disk full from its first write, a purchase the
// player confirmed is not lost: the next run delivers it, or it was refused and nothing was kept.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "monetisation/InAppManager.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "platform/services/LocalStore.h"
#include "support/FaultVfs.h"
#include "support/GameHarness.h"
#include "support/ScriptSteps.h"
#include "support/StoredProfile.h"

namespace unbroken::testing {
namespace {

constexpr const char* GameSettingsButton = "Game/Canvas/Screens/GameWindow/TopPanel/SettingsButton";
constexpr const char* NoAdsButton = "Game/Canvas/Screens/SettingsWindow/NoAdsButton";
constexpr const char* BuyButton = "DontDestroyOnLoad/Services/StoreOverlay/Card/BuyButton";

// The purchases file as JSON; a discarded value when it does not read.
nlohmann::json ReadPurchases(const std::string& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

std::set<std::string> OwnedIn(const nlohmann::json& file) {
    std::set<std::string> owned;
    if (file.is_object() && file.contains("owned"))
        for (const auto& id : file["owned"]) owned.insert(id.get<std::string>());
    return owned;
}

// A new player in the game, with the store's confirmation of the no-ads purchase up.
class StorePurchase {
  public:
    StorePurchase() {
        ok = game.BootToGame() && game.Tap(GameSettingsButton) &&
             game.backend().StepUntil([] { return InAppManager::IsInitialized(); }, 300) &&
             game.Tap(NoAdsButton) &&
             game.backend().StepUntil([this] { return store().overlay() != nullptr; }, 30);
    }
    LocalStore& store() { return *game.services().store; }
    std::string File() const { return game.dataDir() + "/" + LocalServiceOptions::PurchasesFile; }
    // Confirms the purchase with the plan armed, then lets the game take it in.
    void Confirm(const FaultPlan& plan) {
        FaultVfs::Arm(plan);
        store().ConfirmPurchase();
        game.Step(3);
        FaultVfs::Disarm();
        game.Step(3);
    }

    GameHarness game;
    bool ok = false;
};

struct StoreFault {
    const char* name;
    FaultOp op;
    int errorCode;
};

TEST(StoreFileFaults, EveryFailedWriteOrSyncRefusesThePurchaseWholeAndTheFileStillReads) {
    // A clean purchase counts the operations on the store's file.
    int counts[2] = {0, 0};
    {
        StorePurchase clean;
        ASSERT_TRUE(clean.ok);
        clean.Confirm({FaultOp::Write, INT_MAX, 0, false, FaultFiles::Store});
        counts[0] = FaultVfs::Count(FaultOp::Write);
        counts[1] = FaultVfs::Count(FaultOp::Sync);
        EXPECT_TRUE(UserDBManager::user->Current().disableAds);
        EXPECT_EQ(OwnedIn(ReadPurchases(clean.File())), std::set<std::string>{"noads"});
    }
    EXPECT_GT(counts[0], 0) << "the purchase is written to the file";
    EXPECT_GT(counts[1], 0) << "and synced before it counts";

    const StoreFault faults[] = {
        {"write full", FaultOp::Write, SQLITE_FULL},
        {"write ioerr", FaultOp::Write, SQLITE_IOERR},
        {"sync ioerr", FaultOp::Sync, SQLITE_IOERR},
    };
    int points = 0;
    for (const StoreFault& fault : faults)
        for (int n = 1; n <= counts[fault.op == FaultOp::Write ? 0 : 1]; ++n) {
            const std::string label = std::string(fault.name) + " #" + std::to_string(n);
            StorePurchase purchase;
            ASSERT_TRUE(purchase.ok) << label;
            purchase.Confirm({fault.op, n, fault.errorCode, false, FaultFiles::Store});
            ASSERT_EQ(FaultVfs::Failures(), 1) << label;
            ++points;
            const auto file = ReadPurchases(purchase.File());
            const bool exists = std::filesystem::exists(purchase.File());
            EXPECT_TRUE(!exists || !file.is_discarded()) << label << ": the file does not read";
            EXPECT_EQ(OwnedIn(file), purchase.store().owned())
                << label << ": the file and the store disagree";
            // Not remembered, so not taken: the flag stays off and the offer can be bought again.
            EXPECT_FALSE(UserDBManager::user->Current().disableAds) << label;
            EXPECT_FALSE(std::filesystem::exists(purchase.File() + ".tmp")) << label;
            ASSERT_TRUE(purchase.game.Tap(NoAdsButton)) << label;
            ASSERT_TRUE(purchase.game.backend().StepUntil(
                [&] { return purchase.store().overlay() != nullptr; }, 30))
                << label;
            purchase.Confirm({FaultOp::Write, INT_MAX, 0, false, FaultFiles::Store});
            EXPECT_TRUE(UserDBManager::user->Current().disableAds) << label;
            EXPECT_EQ(OwnedIn(ReadPurchases(purchase.File())), std::set<std::string>{"noads"})
                << label;
        }
    EXPECT_GE(points, 2);
}

TEST(StoreFileFaults, AnUnreadableFileIsKeptAsideAndNeverWrittenOver) {
    const std::string garbage = "{\"owned\": [\"noads\"";  // cut off mid-write by someone else
    GameHarness game;
    const std::string file = game.dataDir() + "/" + LocalServiceOptions::PurchasesFile;
    std::ofstream(file) << garbage;
    ASSERT_TRUE(game.BootToGame());
    ASSERT_TRUE(game.Tap(GameSettingsButton));
    ASSERT_TRUE(game.backend().StepUntil([] { return InAppManager::IsInitialized(); }, 300));
    ASSERT_TRUE(game.Tap(NoAdsButton));
    ASSERT_TRUE(game.Tap(BuyButton));
    game.Step(5);
    EXPECT_TRUE(UserDBManager::user->Current().disableAds);

    std::ifstream kept(file + ".unreadable");
    ASSERT_TRUE(kept) << "the unreadable file is kept aside";
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
    EXPECT_EQ(OwnedIn(ReadPurchases(file)), std::set<std::string>{"noads"});
}

TEST(StoreFileFaultsInTheBinary, APurchaseOnAFullDiskIsNotLost) {
    TempDir data, scratch;
    // A first run collects the day's reward, so the next opens on the bare menu.
    ASSERT_EQ(EnterGameOnce(data.path(), scratch.File("enter.json")).status, 0);
    const std::string buy = scratch.File("buy.json");
    std::ofstream(buy) << nlohmann::json{
        {"steps",
         {{{"tap",
            "Game/Canvas/Screens/MenuWindow/TopPanel/"
            "SettingsButton"}},
          WaitStep(1),
          TapStep(NoAdsButton),
          TapStep(BuyButton),
          WaitStep(1)}}}.dump();
    RunOptions fullDisk;
    fullDisk.fault = "write 1 full from";
    const auto bought =
        RunGame({"--headless", "--data-dir", data.path(), "--script", buy}, fullDisk);
    ASSERT_EQ(bought.status, 0) << bought.output;
    const bool taken = bought.output.find("ProcessPurchase: PASS") != std::string::npos;
    const std::string file = data.File(LocalServiceOptions::PurchasesFile);
    EXPECT_TRUE(!std::filesystem::exists(file) || !ReadPurchases(file).is_discarded())
        << "the purchases file does not read:\n"
        << bought.output;

    // The next start, on a disk that takes writes again.
    const auto next = RunGame({"--headless", "--data-dir", data.path(), "--seconds", "3"});
    ASSERT_EQ(next.status, 0) << next.output;
    if (taken)
        EXPECT_EQ(StoredUserField(data.File("user.db"), "disableAds"), "True")
            << "a purchase the store took was lost:\n"
            << bought.output << "\n---\n"
            << next.output;
    else
        EXPECT_EQ(OwnedIn(ReadPurchases(file)), std::set<std::string>{})
            << "a purchase that was refused is not kept either";
}

}  // namespace
}  // namespace unbroken::testing
