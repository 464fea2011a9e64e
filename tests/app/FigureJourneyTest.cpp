// Figures through the game binary: a share code opens straight into play and is completed by
// tracing it; a damaged code, given at the start or pasted, is refused with the player's
// message; the play order and the profile's progress are left as they were.
#include <gtest/gtest.h>

#include <fstream>

#include "core/figure/FigureCode.h"
#include "support/RunBinary.h"
#include "support/ScriptSteps.h"

namespace unbroken::testing {
namespace {

constexpr const char* Screens = "Game/Canvas/Screens/";
// A house with both diagonals, a roof and an arc under its floor (docs/figures.md).
constexpr const char* HouseCode = "AQcM2M4AzijOKArYCgDsADwAEAQgCDAMQBAAAFAIUAxQEFAQYBgwACw0HVc";

struct GameRun {
    RunResult result;
    nlohmann::json dump;
};

GameRun RunScript(const TempDir& dir, const nlohmann::json& steps,
                  std::vector<std::string> extra = {}) {
    std::ofstream(dir.File("steps.json")) << nlohmann::json{{"steps", steps}}.dump();
    std::vector<std::string> args{"--headless",         "--data-dir",           dir.path(),
                                  "--script",           dir.File("steps.json"), "--dump",
                                  dir.File("dump.json")};
    args.insert(args.end(), extra.begin(), extra.end());
    GameRun run;
    run.result = RunGame(args);
    run.dump = ReadJson(dir.File("dump.json"));
    return run;
}

bool Active(const GameRun& run, const std::string& path) {
    const nlohmann::json* node = FindNode(run.dump["scene"], Screens + path);
    return node && (*node)["activeInHierarchy"].get<bool>();
}

std::string TextAt(const GameRun& run, const std::string& path) {
    const nlohmann::json* node = FindNode(run.dump["scene"], Screens + path);
    return node ? node->value("text", "") : "";
}

nlohmann::json HouseLevel() {
    const figures::DecodedFigure decoded = figures::DecodeFigure(HouseCode);
    EXPECT_EQ(decoded.fault, figures::CodeFault::None) << decoded.detail;
    return nlohmann::json::parse(decoded.playable.level.dump());
}

TEST(FigureJourney, ACodeOpensIntoPlayAndIsCompletedByTracingIt) {
    TempDir dir;
    const GameRun run =
        RunScript(dir,
                  {WaitStep(0.5),
                   DragStep(TracedLevelPath(HouseLevel())),
                   {{"waitFor", std::string(Screens) + "FigurePlayWindow/CompletePanel"}}},
                  {"--figure", HouseCode});
    ASSERT_EQ(run.result.status, 0) << run.result.output;
    EXPECT_TRUE(Active(run, "FigurePlayWindow/CompletePanel"));
    EXPECT_EQ(TextAt(run, "FigurePlayWindow/Mistakes"), "");
    // A friend's figure is no level of the play order.
    EXPECT_EQ(run.dump["profile"]["User"][0]["levelCompleteCount"], 0);
    EXPECT_TRUE(run.dump["profile"]["UserCompleteLevel"].empty());
}

TEST(FigureJourney, AFigureTracedWrongCountsTheMistakeAndStaysInPlay) {
    TempDir dir;
    // Up one diagonal, down the wall and up the other diagonal: straight through the middle
    // the second time crosses the first pass there.
    const GameRun run = RunScript(
        dir,
        {WaitStep(0.5),
         DragStep({{-200, -290}, {0, -140}, {200, 10}, {200, -290}, {0, -140}, {-200, 10}})},
        {"--figure", HouseCode});
    ASSERT_EQ(run.result.status, 0) << run.result.output;
    EXPECT_FALSE(Active(run, "FigurePlayWindow/CompletePanel"));
    EXPECT_TRUE(Active(run, "FigurePlayWindow"));
    EXPECT_EQ(TextAt(run, "FigurePlayWindow/Mistakes"), "× 1");
}

struct RefusedCode {
    const char* name;
    std::string code;
    const char* message;  // in English, the language of a fresh profile here
};

TEST(FigureJourney, ARefusedCodeIsToldOnTheFiguresScreen) {
    const RefusedCode cases[] = {
        {"damaged", std::string(HouseCode).replace(8, 1, "x"), "This code is damaged."},
        {"too long", std::string(figures::MaxCodeLength + 10, 'A'), "This code is too long."},
        {"a link to a damaged code", "https://example.org/#f=AAAA", "This code is damaged."},
    };
    for (const RefusedCode& c : cases) {
        TempDir dir;
        const GameRun run =
            RunScript(dir, nlohmann::json::array({WaitStep(0.5)}), {"--figure", c.code});
        ASSERT_EQ(run.result.status, 0) << c.name << run.result.output;
        EXPECT_TRUE(Active(run, "FiguresWindow")) << c.name;
        EXPECT_FALSE(Active(run, "FigurePlayWindow")) << c.name;
        EXPECT_EQ(TextAt(run, "FiguresWindow/Message"), c.message) << c.name;
    }
}

TEST(FigureJourney, APastedCodeFromTheMenuPlaysAndABadOneIsRefused) {
    TempDir dir;
    const std::string collect = std::string(Screens) + "MenuWindow/DailyReward/Card/CollectButton";
    const std::string figures = std::string(Screens) + "FiguresWindow/PasteButton";
    const GameRun refused =
        RunScript(dir, {TapStep(collect),
                        {{"waitFor", std::string(Screens) + "GameWindow"}},
                        TapStep(std::string(Screens) + "GameWindow/TopPanel/MenuButton"),
                        TapStep(std::string(Screens) + "MenuWindow/Create/FiguresButton"),
                        {{"clipboard", "not a code"}},
                        TapStep(figures)});
    ASSERT_EQ(refused.result.status, 0) << refused.result.output;
    EXPECT_EQ(TextAt(refused, "FiguresWindow/Message"), "This code is damaged.");

    const GameRun played =
        RunScript(dir, {TapStep(std::string(Screens) + "MenuWindow/Create/FiguresButton"),
                        {{"clipboard", std::string(" ") + HouseCode + "\n"}},
                        TapStep(figures),
                        WaitStep(0.5)});
    ASSERT_EQ(played.result.status, 0) << played.result.output;
    EXPECT_TRUE(Active(played, "FigurePlayWindow"));
    EXPECT_EQ(TextAt(played, "FigurePlayWindow/Title"), "A friend's figure");
}

nlohmann::json DailySteps() {
    return {TapStep(std::string(Screens) + "MenuWindow/DailyReward/Card/CollectButton"),
            {{"waitFor", std::string(Screens) + "GameWindow"}},
            TapStep(std::string(Screens) + "GameWindow/TopPanel/MenuButton"),
            TapStep(std::string(Screens) + "MenuWindow/Create/DailyFigureButton"),
            WaitStep(0.5)};
}

// The day's figure of a date is the same in two runs and another on the next date; completing
// it counts a day of the streak in the profile, which the next run reads back.
TEST(FigureJourney, TheDailyFigureIsTheDatesAndCountsTheStreak) {
    TempDir first, again, next;
    const GameRun one = RunScript(first, DailySteps(), {"--daily-date", "2027-01-02"});
    ASSERT_EQ(one.result.status, 0) << one.result.output;
    const std::string code = TextAt(one, "FigurePlayWindow/Code");
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(TextAt(one, "FigurePlayWindow/Title"), "Today's figure");
    EXPECT_EQ(TextAt(one, "FigurePlayWindow/Subtitle"), "Days in a row: 0");
    const GameRun two = RunScript(again, DailySteps(), {"--daily-date", "2027-01-02"});
    EXPECT_EQ(TextAt(two, "FigurePlayWindow/Code"), code);
    const GameRun other = RunScript(next, DailySteps(), {"--daily-date", "2027-01-03"});
    EXPECT_NE(TextAt(other, "FigurePlayWindow/Code"), code);
    EXPECT_FALSE(TextAt(other, "FigurePlayWindow/Code").empty());

    const figures::DecodedFigure daily = figures::DecodeFigure(code);
    ASSERT_EQ(daily.fault, figures::CodeFault::None) << daily.detail;
    const nlohmann::json level = nlohmann::json::parse(daily.playable.level.dump());
    const GameRun done =
        RunScript(first,
                  {TapStep(std::string(Screens) + "MenuWindow/Create/DailyFigureButton"),
                   WaitStep(0.5),
                   DragStep(TracedLevelPath(level)),
                   {{"waitFor", std::string(Screens) + "FigurePlayWindow/CompletePanel"}}},
                  {"--daily-date", "2027-01-02"});
    ASSERT_EQ(done.result.status, 0) << done.result.output;
    EXPECT_EQ(TextAt(done, "FigurePlayWindow/Subtitle"), "Days in a row: 1");
    ASSERT_EQ(done.dump["profile"]["UserDailyFigure"].size(), 1u);
    EXPECT_EQ(done.dump["profile"]["UserDailyFigure"][0]["id"], 20820);
    // The shipped order is untouched by it.
    EXPECT_EQ(done.dump["profile"]["User"][0]["levelCompleteCount"], 0);

    const GameRun tomorrow = RunScript(
        first,
        {TapStep(std::string(Screens) + "MenuWindow/Create/DailyFigureButton"), WaitStep(0.5)},
        {"--daily-date", "2027-01-03"});
    EXPECT_EQ(TextAt(tomorrow, "FigurePlayWindow/Subtitle"), "Days in a row: 1");
    const GameRun gap = RunScript(
        first,
        {TapStep(std::string(Screens) + "MenuWindow/Create/DailyFigureButton"), WaitStep(0.5)},
        {"--daily-date", "2027-01-05"});
    EXPECT_EQ(TextAt(gap, "FigurePlayWindow/Subtitle"), "Days in a row: 0");
}

}  // namespace
}  // namespace unbroken::testing
