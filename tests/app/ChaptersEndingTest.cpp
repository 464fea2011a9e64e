// Chapters and the ending through the binary, on a play order of four levels in chapters of
// two: the menu names the chapter in play, the level list heads each chapter, and finishing the
// last level shows the ending once (levels, time, mistakes) before the random replays go on.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"
#include "support/ScriptSteps.h"

namespace unbroken::testing {
namespace {

const std::string Menu = "Game/Canvas/Screens/MenuWindow";

// The assets with the first four levels of the shipped order in chapters of two.
std::string FourLevelsInTwoChapters(const TempDir& dir) {
    const auto orders = LevelOrders();
    const std::string assets =
        AssetsPlaying(dir.File("assets"), {orders[0], orders[1], orders[2], orders[3]});
    const std::string file = assets + "/Settings/GameSettings.json";
    nlohmann::json settings = ReadJson(file);
    settings["chapterSize"] = 2;
    std::ofstream(file) << settings.dump(1);
    return assets;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::string TextAt(const nlohmann::json& dump, const std::string& path) {
    const auto* node = FindNode(dump["scene"], path);
    return node ? node->value("text", "<no text>") : "<no node " + path + ">";
}

// The menu after the day's reward, with the level list open.
nlohmann::json MenuWithList(const TempDir& dir, const std::string& assets,
                            const std::string& name) {
    const std::string script = dir.File(name + ".json");
    std::ofstream(script) << nlohmann::json{
        {"steps",
         {TapStep(Menu + "/DailyReward/Card/CollectButton", true, 3), WaitStep(1),
          TapStep(Menu + "/Buttons/LevelsButton"), WaitStep(1)}}};
    const std::string dump = dir.File(name + "-dump.json");
    const auto run = RunGame({"--headless", "--assets", assets, "--data-dir", dir.File("data"),
                              "--script", script, "--dump", dump});
    EXPECT_EQ(run.status, 0) << run.output;
    return ReadJson(dump);
}

TEST(Chapters, TheMenuNamesTheChapterInPlayAndTheListHeadsEachChapter) {
    TempDir dir;
    const std::string assets = FourLevelsInTwoChapters(dir);
    auto first = RunGame(
        {"--headless", "--assets", assets, "--data-dir", dir.File("data"), "--autoplay", "1"});
    ASSERT_EQ(first.status, 0) << first.output;
    const auto start = MenuWithList(dir, assets, "start");
    EXPECT_EQ(TextAt(start, Menu + "/Chapter"), "Chapter 1 \u00b7 First Lines");
    const std::string content = Menu + "/LevelList/Scroller/Content";
    EXPECT_EQ(TextAt(start, content + "/[Chapter] 1/Title"), "Chapter 1 \u00b7 First Lines");
    EXPECT_EQ(TextAt(start, content + "/[Chapter] 2/Title"), "Chapter 2 \u00b7 Corners");

    // A run goes on from the level behind Play: level 2, after which Play opens level 3, the
    // first of chapter 2.
    auto more = RunGame(
        {"--headless", "--assets", assets, "--data-dir", dir.File("data"), "--autoplay", "1"});
    ASSERT_EQ(more.status, 0) << more.output;
    const auto later = MenuWithList(dir, assets, "later");
    EXPECT_EQ(TextAt(later, Menu + "/Chapter"), "Chapter 2 \u00b7 Corners");
}

TEST(Ending, ShowsOnceAfterTheLastLevelThenTheReplaysGoOn) {
    TempDir dir;
    const std::string assets = FourLevelsInTwoChapters(dir);
    // Four levels and one replay after them.
    const auto run = RunGame({"--headless", "--assets", assets, "--data-dir", dir.File("data"),
                              "--seed", "5", "--autoplay", "5"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Count(run.output, ": complete, 0 mistakes"), 5u) << run.output;
    EXPECT_EQ(Count(run.output, "autoplay: ending: Levels completed: 4"), 1u) << run.output;
    EXPECT_EQ(Count(run.output, "autoplay: ending: Mistakes: 0"), 1u) << run.output;
    EXPECT_EQ(Count(run.output, "autoplay: ending: Time played: 0:0"), 1u) << run.output;
    // The ending comes after the fourth level, before the replay.
    EXPECT_LT(run.output.find("autoplay: ending:"), run.output.rfind("autoplay: level"));

    const auto again = RunGame(
        {"--headless", "--assets", assets, "--data-dir", dir.File("data"), "--autoplay", "2"});
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(Count(again.output, "autoplay: ending:"), 0u) << again.output;
    EXPECT_EQ(Count(again.output, ": complete, 0 mistakes"), 2u) << again.output;
}

}  // namespace
}  // namespace unbroken::testing
