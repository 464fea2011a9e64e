// Saves that fail in the running game binary: a profile another process keeps locked, a data
// folder the game may not write, and a full disk (the fault layer preloaded under SQLite). In
// each the player flips a settings switch; the save fails, the notice shows, the switch and the
// profile keep the stored value, and the game goes on to the next steps of the script.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/ProfileCheck.h"
#include "support/RunBinary.h"
#include "support/ScriptSteps.h"
#include "support/StoredProfile.h"

namespace unbroken::testing {
namespace {

// The earlier session collected the day's reward, so this one opens on the bare menu.
constexpr const char* Script = R"({"steps": [
  {"tap": "Game/Canvas/Screens/MenuWindow/TopPanel/SettingsButton"},
  {"wait": 1},
  {"tap": "Game/Canvas/Screens/SettingsWindow/Music/Switch"},
  {"waitFor": "DontDestroyOnLoad/SaveNotice/Card", "timeout": 5},
  {"tap": "Game/Canvas/Screens/SettingsWindow/BackButton"},
  {"waitFor": "Game/Canvas/Screens/MenuWindow", "timeout": 5},
  {"tap": "Game/Canvas/Screens/MenuWindow/TopPanel/SettingsButton"},
  {"wait": 1}
]})";

enum class Fault { LockedByAnotherProcess, ReadOnlyFolder, FullDisk };

struct FailedSaveCase {
    const char* name;
    Fault fault;
};

class FailedSaveInTheBinary : public ::testing::TestWithParam<FailedSaveCase> {};

TEST_P(FailedSaveInTheBinary, LeavesARunningGameWithANoticeAndTheStoredValue) {
    TempDir data, scratch;
    // A first run makes the profile, as a player's earlier session would.
    const auto first = EnterGameOnce(data.path(), scratch.File("enter.json"));
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string db = data.File("user.db");
    ASSERT_EQ(StoredUserField(db, "isMusic"), "True");

    const std::string script = scratch.File("script.json");
    std::ofstream(script) << Script;
    const std::string dump = scratch.File("dump.json");
    // The run may drop its rights (see below), so what it writes outside the profile must be
    // open to every user.
    std::filesystem::permissions(scratch.path(), std::filesystem::perms::all);
    std::filesystem::permissions(script, std::filesystem::perms::all);

    RunOptions options;
    sqlite3* holder = nullptr;
    switch (GetParam().fault) {
        case Fault::LockedByAnotherProcess:
            // A writer in another process: readers go on, every write of the game waits for it.
            ASSERT_EQ(sqlite3_open(db.c_str(), &holder), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr),
                      SQLITE_OK);
            break;
        case Fault::ReadOnlyFolder:
            chmod(data.path().c_str(), 0555);
            chmod(db.c_str(), 0444);
            options.withoutPrivileges = true;
            break;
        case Fault::FullDisk:
            options.fault = "write 1 full from";
            break;
    }
    const auto run = RunGame(
        {"--headless", "--data-dir", data.path(), "--script", script, "--dump", dump}, options);
    if (holder) {
        sqlite3_exec(holder, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
    }
    chmod(data.path().c_str(), 0755);
    chmod(db.c_str(), 0644);

    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Error save user DB"), std::string::npos) << run.output;
    std::ifstream in(dump);
    const auto scene = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(scene.is_object()) << run.output;
    const auto* message =
        FindNode(scene["persistent"], "DontDestroyOnLoad/SaveNotice/Card/Message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->value("text", ""),
              "Your progress could not be saved. The game goes on; it will try again with your "
              "next move.");
    // Memory and file agree on the value the save could not change.
    EXPECT_EQ(scene["profile"]["User"][0]["isMusic"], true);
    EXPECT_EQ(StoredUserField(db, "isMusic"), "True");
    const auto health = CheckProfileFile(db);
    EXPECT_TRUE(health.ok()) << health.Describe();
}

INSTANTIATE_TEST_SUITE_P(Profile, FailedSaveInTheBinary,
                         ::testing::Values(FailedSaveCase{"LockedByAnotherProcess",
                                                          Fault::LockedByAnotherProcess},
                                           FailedSaveCase{"ReadOnlyFolder", Fault::ReadOnlyFolder},
                                           FailedSaveCase{"FullDisk", Fault::FullDisk}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every switch of the settings screen against a profile a second connection keeps locked: each
// save fails through the one save path, the notice shows, the switch shows the stored state
// again and the game stays on the settings screen, ready to go back to the menu.
struct SwitchCase {
    const char* row;
    const char* field;
    const char* stored;  // the field's text before the run
};

class SwitchOnALockedProfile : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchOnALockedProfile, FailsBackToTheStoredState) {
    TempDir data, scratch;
    ASSERT_EQ(EnterGameOnce(data.path(), scratch.File("enter.json")).status, 0);
    const std::string db = data.File("user.db");
    const std::string before = StoredUserField(db, GetParam().field).value_or("");
    ASSERT_EQ(before, GetParam().stored);

    const std::string switchPath =
        std::string("Game/Canvas/Screens/SettingsWindow/") + GetParam().row + "/Switch";
    const nlohmann::json steps = {
        {{"tap", "Game/Canvas/Screens/MenuWindow/TopPanel/SettingsButton"}},
        {{"wait", 1}},
        {{"tap", switchPath}},
        {{"waitFor", "DontDestroyOnLoad/SaveNotice/Card"}, {"timeout", 5}},
        {{"wait", 1}},
        {{"back", true}},
        {{"waitFor", "Game/Canvas/Screens/MenuWindow"}, {"timeout", 5}},
        {{"wait", 1}}};
    const std::string script = scratch.File("script.json");
    std::ofstream(script) << nlohmann::json{{"steps", steps}}.dump();
    const std::string dump = scratch.File("dump.json");

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto run =
        RunGame({"--headless", "--data-dir", data.path(), "--script", script, "--dump", dump});
    sqlite3_exec(holder, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Error save user DB"), std::string::npos) << run.output;
    std::ifstream in(dump);
    const auto scene = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(scene.is_object()) << run.output;
    const auto* menu = FindNode(scene["scene"], "Game/Canvas/Screens/MenuWindow");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->value("activeInHierarchy", false));
    const auto* game = FindNode(scene["scene"], "Game/Canvas/Screens/GameWindow");
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->value("activeInHierarchy", true)) << "back left the menu";
    EXPECT_EQ(StoredUserField(db, GetParam().field).value_or(""), before);
    const auto health = CheckProfileFile(db);
    EXPECT_TRUE(health.ok()) << health.Describe();
}

INSTANTIATE_TEST_SUITE_P(Settings, SwitchOnALockedProfile,
                         ::testing::Values(SwitchCase{"Music", "isMusic", "True"},
                                           SwitchCase{"Sound", "isSound", "True"},
                                           SwitchCase{"Vibration", "isVibration", "True"},
                                           SwitchCase{"DarkTheme", "theme", ""}),
                         [](const auto& info) { return std::string(info.param.row); });

TEST(FullDiskInTheBinary, CompletionsStillReachTheNextLevel) {
    TempDir data;
    ASSERT_EQ(RunGame({"--headless", "--data-dir", data.path(), "--seconds", "2"}).status, 0);
    // Every completion's save fails; each completion must still run to its next-level button,
    // which autoplay taps to go on.
    RunOptions fullDisk;
    fullDisk.fault = "write 1 full from";
    const auto run =
        RunGame({"--headless", "--data-dir", data.path(), "--autoplay", "3"}, fullDisk);
    EXPECT_EQ(run.status, 0) << run.output;
    size_t completions = 0;
    for (auto at = run.output.find("): complete"); at != std::string::npos;
         at = run.output.find("): complete", at + 1))
        ++completions;
    EXPECT_EQ(completions, 3u) << run.output;
    EXPECT_NE(run.output.find("Error save user DB"), std::string::npos);
    const auto health = CheckProfileFile(data.File("user.db"));
    EXPECT_TRUE(health.ok()) << health.Describe();
    EXPECT_EQ(health.completedCount, 0);  // nothing reached the disk, nothing was invented
}

}  // namespace
}  // namespace unbroken::testing
