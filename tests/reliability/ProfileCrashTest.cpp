// The profile under crashes and a second running copy. The crash test plays the real game binary
// on one data folder and kills it with SIGKILL at a random moment, again and again (100 times, or
// UNBROKEN_CRASH_KILLS); after each kill the file must pass SQLite's integrity check, every hash
// row must verify, every protected field must have its hash row, the ban flag must stay clear,
// the completed-level count must not have gone back and every level the run reported complete
// must be in the file. Every tenth kill lands in the very first start-up of a fresh folder,
// whose next start must then open the profile. The second-copy test
// plays two copies at once on one profile: both finish, the file stays sound, and every level
// either finished is in the file unless that copy reported a failed save.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "support/ProfileCheck.h"
#include "support/RunBinary.h"

namespace unbroken::testing {
namespace {

int KillCount() {
    const char* text = std::getenv("UNBROKEN_CRASH_KILLS");
    const int count = text ? std::atoi(text) : 0;
    return count > 0 ? count : 100;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The level numbers of the "autoplay: level N (LevelNNNN): complete" lines.
std::set<int> CompletedLevels(const std::string& output) {
    std::set<int> levels;
    static const std::regex line(R"(\(Level(\d{4})\): complete)");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line);
         it != std::sregex_iterator(); ++it)
        levels.insert(std::stoi((*it)[1]));
    return levels;
}

TEST(ProfileCrash, KilledAtRandomMomentsTheProfileStaysSoundAndNeverGoesBack) {
    const int kills = KillCount();
    TempDir data, scratch;
    const std::string db = data.File("user.db");
    // Kills land from early in the start-up to a few levels in, whatever this build's speed: the
    // range follows the time one run takes to start and complete a level.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(
        RunGame({"--headless", "--data-dir", scratch.File("timing"), "--autoplay", "1"}).status, 0);
    const auto oneLevel = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - started)
                              .count();
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMs(static_cast<int>(oneLevel / 10) + 10,
                                               static_cast<int>(oneLevel * 6 / 5) + 50);
    // The first start of a fresh folder, which creates the profile.
    const auto firstStarted = std::chrono::steady_clock::now();
    ASSERT_EQ(RunGame({"--headless", "--data-dir", scratch.File("first"), "--frames", "30"}).status,
              0);
    const auto firstStart = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - firstStarted)
                                .count();
    std::uniform_int_distribution<int> firstDelayMs(0, static_cast<int>(firstStart) + 5);
    int failures = 0;
    int killedMidRun = 0;
    int previousCount = 0;
    int firstStartKills = 0;
    int reported = 0;  // completions the killed runs reported, each checked in the file
    for (int i = 0; i < kills; ++i) {
        if (i % 10 == 5) {
            const std::string fresh = scratch.File("fresh" + std::to_string(i));
            const int pid = StartGame({"--headless", "--data-dir", fresh, "--frames", "30"},
                                      scratch.File("first.txt"));
            ASSERT_GT(pid, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(firstDelayMs(random)));
            firstStartKills += kill(pid, SIGKILL) == 0;
            WaitGame(pid);
            const ProfileHealth health = CheckProfileFile(fresh + "/user.db");
            const auto next = RunGame({"--headless", "--data-dir", fresh, "--frames", "30"});
            const bool opened = next.status == 0 &&
                                next.output.find("Error open user DB") == std::string::npos &&
                                next.output.find("Error load user DB") == std::string::npos;
            EXPECT_TRUE(health.ok()) << "first start-up kill " << i << ": " << health.Describe();
            EXPECT_TRUE(opened) << "first start-up kill " << i << ":\n" << next.output;
            failures += !(health.ok() && opened);
        }
        const int pid = StartGame({"--headless", "--data-dir", data.path(), "--autoplay", "100000",
                                   "--seed", std::to_string(i)},
                                  scratch.File("output.txt"));
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        killedMidRun += kill(pid, SIGKILL) == 0;
        WaitGame(pid);

        const ProfileHealth health = CheckProfileFile(db);
        // A kill before the first save leaves no user record: no level completed yet.
        const int count = std::max(health.completedCount, 0);
        // What the run printed before the kill; a level it reported is saved before the report.
        bool reportedKept = true;
        const auto completed = health.rows.find("UserCompleteLevel");
        for (int level : CompletedLevels(ReadFile(scratch.File("output.txt")))) {
            const bool kept = completed != health.rows.end() && completed->second.count(level) != 0;
            EXPECT_TRUE(kept) << "kill " << i << ": level " << level
                              << " was reported complete and is not in the file";
            reportedKept &= kept;
            ++reported;
        }
        const bool sound = health.ok() && count >= previousCount && reportedKept;
        EXPECT_TRUE(health.ok()) << "kill " << i << ": " << health.Describe();
        EXPECT_GE(count, previousCount) << "kill " << i;
        failures += !sound;
        previousCount = std::max(previousCount, count);
    }
    // The runs must have made progress, or the kills only ever hit the start-up.
    EXPECT_GT(previousCount, 0);
    EXPECT_GT(reported, 0) << "no killed run reported a completion to check";
    std::ofstream(FiguresFolder() + "/crash-" + BuildName() + ".txt")
        << "crash test (" << BuildName() << "): " << kills << " kills (" << killedMidRun
        << " while running) and " << firstStartKills << " in a first start-up, " << failures
        << " failures, " << previousCount << " levels completed at the end, " << reported
        << " reported completions found in the file\n";
}

TEST(ProfileSecondCopy, TwoCopiesOnOneProfileBothRunAndNeitherLosesWhatItSaved) {
    TempDir data, scratch;
    // The profile exists before either copy starts, as when a player opens the game twice.
    ASSERT_EQ(RunGame({"--headless", "--data-dir", data.path(), "--frames", "30"}).status, 0);
    const std::string outA = scratch.File("a.txt"), outB = scratch.File("b.txt");
    const int a = StartGame(
        {"--headless", "--data-dir", data.path(), "--autoplay", "8", "--seed", "1"}, outA);
    const int b = StartGame(
        {"--headless", "--data-dir", data.path(), "--autoplay", "8", "--seed", "2"}, outB);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    const int statusA = WaitGame(a), statusB = WaitGame(b);
    const std::string textA = ReadFile(outA), textB = ReadFile(outB);
    EXPECT_EQ(statusA, 0) << textA;
    EXPECT_EQ(statusB, 0) << textB;

    const ProfileHealth health = CheckProfileFile(data.File("user.db"));
    ASSERT_TRUE(health.ok()) << health.Describe();
    const auto& completed = health.rows.at("UserCompleteLevel");
    for (const auto& [text, levels] :
         {std::pair{textA, CompletedLevels(textA)}, std::pair{textB, CompletedLevels(textB)}}) {
        EXPECT_EQ(levels.size(), 8u) << text;
        // A copy that could not save says so; one that did not say so lost nothing.
        if (text.find("Error save user DB") != std::string::npos) continue;
        for (int level : levels) EXPECT_TRUE(completed.count(level)) << "level " << level;
    }
    EXPECT_GE(health.completedCount, 8);
}

}  // namespace
}  // namespace unbroken::testing
