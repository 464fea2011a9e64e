// The game binary's automation interface: scripts, dumps and exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/RunBinary.h"

using unbroken::testing::RunGame;
using unbroken::testing::TempDir;

namespace {

// Runs the game binary and judges it by what it leaves behind: the exit status, the printed
// output, the JSON dump and the profile database. A test writes its input files, starts the game
// on a data directory inside its own TempDir, then looks nodes up by path in the parsed dump. Runs
// share a profile only when they are given the same directory. The stream in WriteFile is a
// temporary that closes at the end of its statement, so the file is complete before the game
// starts.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// A missing or malformed file makes parse throw, which fails the running test; checking the exit
// status first gives a clearer message.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// Searches depth first and returns a pointer into the given tree, so the dump must outlive the
// result. Null means that no node has the path.
const nlohmann::json* FindNode(const nlohmann::json& node, const std::string& path) {
    if (node.value("path", "") == path) return &node;
    if (node.contains("children"))
        for (const auto& child : node["children"])
            if (auto* found = FindNode(child, path)) return found;
    return nullptr;
}

}  // namespace

TEST(Automation, ScriptedRunWritesTheDumpWithClockAndTree) {
    TempDir dir;
    WriteFile(dir.File("script.json"), R"({"steps": [{"wait": 0.5}, {"frames": 3}]})");
    auto run =
        RunGame({"--headless", "--data-dir", dir.File("data"), "--script", dir.File("script.json"),
                 "--seconds", "1", "--dump", dir.File("dump.json")});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto dump = ReadJson(dir.File("dump.json"));
    // The script takes 0.5 s plus 3 frames at 60 a second, and --seconds adds 1 s: 1.55 s in all.
    // The tolerance is slightly more than one frame, 0.0167 s.
    EXPECT_NEAR(dump["time"].get<double>(), 1.5 + 3.0 / 60, 0.02);
    // The root's path is its bare name, which is why the paths used in scripts begin with the
    // scene's name.
    EXPECT_EQ(dump["scene"]["path"], dump["scene"]["name"]);
    EXPECT_TRUE(dump["persistent"].is_object());
}

TEST(Automation, FailingStepExitsWithStatusOneAndNamesTheStep) {
    TempDir dir;
    // Steps count from 0, so the tap is step 1. The short timeout bounds the wait for a node that
    // does not exist.
    WriteFile(dir.File("script.json"),
              R"({"steps": [{"frames": 1}, {"tap": "Nowhere/Button", "timeout": 0.2}]})");
    auto run = RunGame({"--headless", "--data-dir", dir.File("data"), "--script",
                        dir.File("script.json"), "--dump", dir.File("dump.json")});
    EXPECT_EQ(run.status, 1);
    const auto first = run.output.find("script step 1");
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("script step 1", first + 1), std::string::npos)
        << "the error is printed once: " << run.output;
    EXPECT_NE(run.output.find("Nowhere/Button"), std::string::npos);
    // The dump is written even when a step fails, so the state at the failure can be inspected.
    EXPECT_TRUE(std::ifstream(dir.File("dump.json")).good());
}

TEST(Automation, BadInputIsReportedClearly) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    WriteFile(dir.File("broken.json"), "{\"steps\": [");
    WriteFile(dir.File("unknown.json"), R"({"steps": [{"jump": 3}]})");
    // Status 2 stands for a rejected command line, 1 for a script that cannot be opened, parsed or
    // understood. The sizes cover a missing height, a zero width and a width that is too large.
    const std::vector<Case> cases{
        {{"--frames", "ten"}, 2, "--frames needs a whole number"},
        {{"--bogus"}, 2, "unknown argument --bogus"},
        {{"--size", "1920"}, 2, "--size needs WIDTHxHEIGHT"},
        {{"--size", "0x1080"}, 2, "--size needs WIDTHxHEIGHT"},
        {{"--size", "99999x1080"}, 2, "--size needs WIDTHxHEIGHT"},
        {{"--script"}, 2, "--script needs a value"},
        {{"--headless", "--data-dir", dir.File("d"), "--script", dir.File("missing.json")},
         1,
         "cannot open the script"},
        {{"--headless", "--data-dir", dir.File("d"), "--script", dir.File("broken.json")},
         1,
         "broken.json"},
        {{"--headless", "--data-dir", dir.File("d"), "--script", dir.File("unknown.json")},
         1,
         "unknown step"},
    };
    for (const auto& c : cases) {
        auto run = RunGame(c.args);
        // EXPECT rather than ASSERT, so one failing case does not hide the results of the cases
        // after it.
        EXPECT_EQ(run.status, c.status) << c.args.front() << ": " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST(Automation, BootEntersTheGameAndTapsReachScreens) {
    TempDir dir;
    // A new player collects the day's reward on the menu and goes straight into the game.
    WriteFile(dir.File("script.json"), R"({"steps": [
        {"tap": "Game/Canvas/Screens/MenuWindow/DailyReward/Card/CollectButton"},
        {"waitFor": "Game/Canvas/Screens/GameWindow", "timeout": 5},
        {"tap": "Game/Canvas/Screens/GameWindow/TopPanel/SettingsButton"},
        {"waitFor": "Game/Canvas/Screens/SettingsWindow", "timeout": 2}]})");
    auto run = RunGame({"--headless", "--data-dir", dir.File("data"), "--script",
                        dir.File("script.json"), "--dump", dir.File("dump.json")});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto dump = ReadJson(dir.File("dump.json"));
    EXPECT_EQ(dump["scene"]["name"], "Game");
    const auto* settings = FindNode(dump["scene"], "Game/Canvas/Screens/SettingsWindow");
    ASSERT_NE(settings, nullptr);
    // activeInHierarchy also depends on the ancestors, so it shows that the screen is really open;
    // for the closed game screen its own flag is enough.
    EXPECT_TRUE((*settings)["activeInHierarchy"].get<bool>());
    const auto* game = FindNode(dump["scene"], "Game/Canvas/Screens/GameWindow");
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE((*game)["active"].get<bool>());  // switching closed the game screen
    EXPECT_TRUE(std::ifstream(dir.File("data/user.db")).good());
}

TEST(Automation, ProfileWrittenByOneRunIsReadByTheNext) {
    TempDir dir;
    // One tap flips the sound switch and isSound ends false, so it began true. A second run that
    // made a fresh profile instead of reading this one would therefore fail the comparison.
    WriteFile(dir.File("switch.json"), R"({"steps": [
        {"tap": "Game/Canvas/Screens/MenuWindow/DailyReward/Card/CollectButton"},
        {"tap": "Game/Canvas/Screens/GameWindow/TopPanel/SettingsButton"},
        {"tap": "Game/Canvas/Screens/SettingsWindow/Sound"}]})");
    auto first = RunGame({"--headless", "--data-dir", dir.File("data"), "--script",
                          dir.File("switch.json"), "--dump", dir.File("first.json")});
    ASSERT_EQ(first.status, 0) << first.output;
    const auto before = ReadJson(dir.File("first.json"))["profile"];
    ASSERT_TRUE(before.is_object()) << first.output;
    EXPECT_FALSE(before["User"][0]["isSound"].get<bool>());

    // Same data directory but no script, so nothing is tapped and the values have to come from the
    // stored profile.
    auto second = RunGame({"--headless", "--data-dir", dir.File("data"), "--seconds", "1", "--dump",
                           dir.File("second.json")});
    ASSERT_EQ(second.status, 0) << second.output;
    auto after = ReadJson(dir.File("second.json"))["profile"];
    // A date-time is read back at the millisecond the stored seconds carry.
    EXPECT_NEAR(after["User"][0]["tableCreateTime"].get<double>(),
                before["User"][0]["tableCreateTime"].get<double>(), 1e-3);
    // These are copies, since `before` is const. With the creation time, compared above within a
    // tolerance, taken out, the other fields must match exactly.
    auto user = before["User"][0], userAfter = after["User"][0];
    user.erase("tableCreateTime");
    userAfter.erase("tableCreateTime");
    EXPECT_EQ(userAfter, user);
    EXPECT_EQ(after["UserDevice"], before["UserDevice"]);
}

TEST(Automation, UnreadableProfileIsKeptAndExplainedToThePlayer) {
    TempDir dir;
    // An output stream does not create missing directories, so without this the garbage would
    // silently not be written and the game would start with no profile at all.
    std::filesystem::create_directories(dir.File("data"));
    const std::string garbage = "this is not a database, and it must survive the start";
    WriteFile(dir.File("data/user.db"), garbage);
    auto run = RunGame({"--headless", "--data-dir", dir.File("data"), "--seconds", "2", "--dump",
                        dir.File("dump.json")});
    // An unreadable profile is a handled state, so the run still ends normally with status 0.
    ASSERT_EQ(run.status, 0) << run.output;
    const auto dump = ReadJson(dir.File("dump.json"));
    EXPECT_EQ(dump["scene"]["name"], "Start");  // the game scene waits for a profile
    EXPECT_TRUE(dump["profile"].is_null());
    const auto* problem = FindNode(dump["scene"], "Start/Canvas/ProfileProblem");
    ASSERT_NE(problem, nullptr);
    EXPECT_TRUE((*problem)["activeInHierarchy"].get<bool>());
    const auto* message = FindNode(dump["scene"], "Start/Canvas/ProfileProblem/Message");
    ASSERT_NE(message, nullptr);
    EXPECT_NE((*message)["text"].get<std::string>().find(dir.File("data/user.db")),
              std::string::npos);
    std::ifstream in(dir.File("data/user.db"));
    // The iterators copy the bytes with their spaces, where >> would stop at the first one. The
    // extra parentheses keep the line from being parsed as a function declaration.
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, garbage);
}
