// Fault injection below SQLite: for each kind of save the running game makes (a key change, a
// completion, a settings switch, a purchase grant), every write, sync and lock of the profile's
// files, and every write and sync of the store's purchases file, that the save does is failed in
// turn, once each, with the error a full or broken disk gives. After each: the file passes SQLite's
// check and its hashes verify, the game holds in memory what the file holds, the game still runs,
// and a failed save was shown to the player.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "config/GameSettings.h"
#include "flow/GameController.h"
#include "monetisation/InAppManager.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "platform/services/LocalStore.h"
#include "screens/GameWindow.h"
#include "screens/WindowManager.h"
#include "support/FaultVfs.h"
#include "support/GameHarness.h"
#include "support/ProfileCheck.h"

namespace unbroken::testing {
namespace {

constexpr const char* SettingsButton = "Game/Canvas/Screens/GameWindow/TopPanel/SettingsButton";
constexpr const char* Settings = "Game/Canvas/Screens/SettingsWindow";
constexpr const char* NoticeCard = "DontDestroyOnLoad/SaveNotice/Card";

struct FaultKind {
    const char* name;
    FaultOp op;
    int errorCode;
};

const FaultKind Faults[] = {
    {"write full", FaultOp::Write, SQLITE_FULL},
    {"write ioerr", FaultOp::Write, SQLITE_IOERR_WRITE},
    {"sync ioerr", FaultOp::Sync, SQLITE_IOERR_FSYNC},
    {"lock ioerr", FaultOp::Lock, SQLITE_IOERR_LOCK},
    {"lock busy", FaultOp::Lock, SQLITE_BUSY},
};

// Points tried, saves that failed and points whose checks failed, for the figure line.
struct Totals {
    int points = 0;
    int failedSaves = 0;
    int failures = 0;
};

struct SaveKind {
    const char* name;
    // Brings the game to where the save is one action away; runs with no fault armed.
    std::function<void(GameHarness&)> prepare;
    // The player's action that saves.
    std::function<void(GameHarness&)> act;
};

bool Active(GameHarness& game, const std::string& path) {
    auto* node = game.Find(path);
    return node && node->activeInHierarchy();
}

void OpenSettings(GameHarness& game) {
    if (Active(game, Settings)) return;
    ASSERT_TRUE(game.Tap(SettingsButton));
    ASSERT_TRUE(game.backend().StepUntil([&] { return Active(game, Settings); }, 120));
}

const SaveKind Kinds[] = {
    {"KeyChange", [](GameHarness&) {},
     [](GameHarness&) { WindowManager::GetWindow<GameWindow>()->AddKey(1); }},
    {"Completion",
     [](GameHarness& game) {
         // The level at the player's progress, while there is one, so that the completion adds
         // a record and raises the count; then replays of the last one.
         const int count = static_cast<int>(GameSettings::Instance().levelOrders.size());
         const int done = UserDBManager::user->Current().levelCompleteCount.GetValue();
         GameController::instance->LoadLevel(std::min(done + 1, count));
         game.StepSeconds(0.5);
     },
     [](GameHarness&) {
         // Each completion takes its own time, so even a replay has a row to write.
         static float playTime = 10;
         GameController::instance->gameTime = playTime += 1.5f;
         GameController::instance->LevelComplete();
     }},
    {"SettingsSwitch", [](GameHarness& game) { OpenSettings(game); },
     [](GameHarness& game) { game.Tap(std::string(Settings) + "/Music/Switch"); }},
    {"PurchaseGrant",
     [](GameHarness& game) {
         auto& user = UserDBManager::user->Current();
         if (user.disableAds) {
             user.disableAds = false;
             UserDBManager::SaveRecord(user);
         }
         OpenSettings(game);
         game.StepSeconds(0.2);
         game.backend().StepUntil([] { return InAppManager::IsInitialized(); }, 120);
         // The first purchase asks for a confirmation; once owned, the store hands it back.
         if (!game.services().store->owned().count(InAppManager::NoAds)) {
             game.services().inApp->BuyProductID(InAppManager::NoAds);
             game.backend().StepUntil([&] { return game.services().store->overlay(); }, 30);
         }
     },
     [](GameHarness& game) {
         if (game.services().store->overlay())
             game.services().store->ConfirmPurchase();
         else
             game.services().inApp->BuyProductID(InAppManager::NoAds);
     }},
};

class SaveFaults : public ::testing::TestWithParam<SaveKind> {
  protected:
    static void SetUpTestSuite() { FaultVfs::Install(); }
    // One file per save kind: ctest runs each kind in a process of its own.
    void WriteFigures(const SaveKind& kind) const {
        std::ofstream out(FiguresFolder() + "/fault-injection-" + kind.name + "-" + BuildName() +
                          ".txt");
        out << "fault injection, " << kind.name << " (" << BuildName() << "): " << totals.points
            << " points tried (each write, sync and lock of the save, 5 faults), "
            << totals.failedSaves << " saves failed and were told, " << totals.failures
            << " failures\n";
    }
    void SetUp() override {
        ASSERT_TRUE(game.BootToGame());
        _saveFailed = engine::Subscription<const std::string&>(
            UserDBManager::onSaveFailed, [this](const std::string&) { ++told; });
    }
    void TearDown() override {
        FaultVfs::Disarm();
        _saveFailed.Reset();
    }

    // Runs the save once with the plan armed; returns whether the checks afterwards held.
    bool Point(const SaveKind& kind, const FaultPlan& plan, const std::string& label) {
        kind.prepare(game);
        game.StepSeconds(0.1);
        const int toldBefore = told;
        FaultVfs::Arm(plan);
        kind.act(game);
        game.Step(3);
        FaultVfs::Disarm();
        game.StepSeconds(0.3);
        const bool failed = told > toldBefore;
        const bool noticeShown = Active(game, NoticeCard);

        const ProfileHealth health = CheckProfileFile(game.dataDir() + "/user.db");
        const auto mismatches = MemoryMismatches(health.rows);
        const bool running = GameController::instance && GameController::instance->gameWindow;
        const bool storeFileHolds = StoreFileHolds();
        bool good = health.ok() && mismatches.empty() && running && (!failed || noticeShown) &&
                    storeFileHolds;
        EXPECT_TRUE(storeFileHolds) << label << ": the store's file does not hold what it owns";
        EXPECT_TRUE(health.ok()) << label << ": " << health.Describe();
        for (const auto& m : mismatches) ADD_FAILURE() << label << ": " << m;
        EXPECT_TRUE(running) << label;
        EXPECT_TRUE(!failed || noticeShown) << label << ": the player was not told";

        totals.points += 1;
        totals.failedSaves += failed;
        totals.failures += !good;
        // The notice goes before the next point, so each point shows its own.
        if (auto* card = game.Find(NoticeCard)) card->SetActive(false);
        return failed;
    }

    // The store's purchases file reads and lists what the store owns (the shim fails its
    // writes and syncs too, by the same plan).
    bool StoreFileHolds() {
        const std::string file = game.dataDir() + "/" + LocalServiceOptions::PurchasesFile;
        std::ifstream in(file);
        if (!in) return game.services().store->owned().empty();
        const auto json = nlohmann::json::parse(in, nullptr, false);
        if (!json.is_object() || !json.contains("owned")) return false;
        std::set<std::string> owned;
        for (const auto& id : json["owned"]) owned.insert(id.get<std::string>());
        return owned == game.services().store->owned();
    }

    GameHarness game;
    Totals totals;
    int told = 0;
    engine::Subscription<const std::string&> _saveFailed;
};

TEST_P(SaveFaults, EveryFailedOperationLeavesAConsistentProfileARunningGameAndANotice) {
    const SaveKind& kind = GetParam();
    // A clean run of the save counts its operations.
    kind.prepare(game);
    game.StepSeconds(0.1);
    FaultVfs::Arm({FaultOp::Write, INT_MAX, 0, false});
    kind.act(game);
    game.Step(3);
    const int counts[] = {FaultVfs::Count(FaultOp::Write), FaultVfs::Count(FaultOp::Sync),
                          FaultVfs::Count(FaultOp::Lock)};
    FaultVfs::Disarm();
    ASSERT_GT(counts[0], 0) << "the save wrote nothing";

    int failedSaves = 0;
    for (const FaultKind& fault : Faults) {
        const int total = counts[static_cast<int>(fault.op)];
        for (int n = 1; n <= total; ++n) {
            const std::string label =
                std::string(kind.name) + ", " + fault.name + " #" + std::to_string(n);
            failedSaves += Point(kind, {fault.op, n, fault.errorCode, false}, label);
        }
    }
    // Without a failed save the points above would prove nothing.
    EXPECT_GT(failedSaves, 0);
    WriteFigures(kind);
}

INSTANTIATE_TEST_SUITE_P(Profile, SaveFaults, ::testing::ValuesIn(Kinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unbroken::testing
