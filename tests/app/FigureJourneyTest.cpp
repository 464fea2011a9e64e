// Figures through the game binary: a share code opens straight into play and is completed by
// tracing it; a damaged code, given at the start or pasted, is refused with the player's
// message; the play order and the profile's progress are left as they were.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "core/figure/FigureCode.h"
#include "support/MutatedCodes.h"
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
    // Why it was one, as the game screen tells it.
    EXPECT_TRUE(Active(run, "FigurePlayWindow/MistakeReason"));
    EXPECT_EQ(TextAt(run, "FigurePlayWindow/MistakeReason"), "The stroke crossed itself");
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
    const GameRun empty =
        RunScript(dir, {TapStep(std::string(Screens) + "MenuWindow/Create/FiguresButton"),
                        {{"clipboard", " \n"}},
                        TapStep(figures)});
    ASSERT_EQ(empty.result.status, 0) << empty.result.output;
    EXPECT_EQ(TextAt(empty, "FiguresWindow/Message"),
              "Nothing to paste: copy a figure's code first.");

    const GameRun played =
        RunScript(dir, {TapStep(std::string(Screens) + "MenuWindow/Create/FiguresButton"),
                        {{"clipboard", std::string(" ") + HouseCode + "\n"}},
                        TapStep(figures),
                        WaitStep(0.5)});
    ASSERT_EQ(played.result.status, 0) << played.result.output;
    EXPECT_TRUE(Active(played, "FigurePlayWindow"));
    EXPECT_EQ(TextAt(played, "FigurePlayWindow/Title"), "A friend's figure");
}

// Damaged codes pasted one after another into one run of the game, as a player trying link after
// broken link: each is refused with its message and none opens a figure; the game neither
// crashes nor stalls. The sanitizer build pastes a sample.
TEST(FigureJourney, TenThousandMutatedCodesArePastedAndEachIsRefused) {
#ifdef UNBROKEN_SANITIZED
    constexpr int Codes = 100;
#else
    constexpr int Codes = 10000;
#endif
    std::mt19937 random(2501);
    nlohmann::json steps = {
        TapStep(std::string(Screens) + "MenuWindow/DailyReward/Card/CollectButton"),
        {{"waitFor", std::string(Screens) + "GameWindow"}},
        TapStep(std::string(Screens) + "GameWindow/TopPanel/MenuButton"),
        TapStep(std::string(Screens) + "MenuWindow/Create/FiguresButton")};
    int pasted = 0, readable = 0;
    while (pasted < Codes) {
        const std::string code = MutatedCode(HouseCode, random);
        // A damaged code that still reads is a figure, which would open into play; a text of
        // spaces is an empty clipboard, told otherwise.
        if (code.find_first_not_of(" ") == std::string::npos) continue;
        if (figures::DecodeFigure(code).fault == figures::CodeFault::None) {
            ++readable;
            continue;
        }
        steps.push_back({{"clipboard", code}});
        steps.push_back(TapStep(std::string(Screens) + "FiguresWindow/PasteButton"));
        ++pasted;
    }
    EXPECT_LT(readable, Codes / 100);
    TempDir dir;
    const GameRun run = RunScript(dir, steps);
    ASSERT_EQ(run.result.status, 0) << run.result.output.substr(0, 2000);
    EXPECT_TRUE(Active(run, "FiguresWindow"));
    EXPECT_FALSE(Active(run, "FigurePlayWindow"));
    const std::string told = TextAt(run, "FiguresWindow/Message");
    EXPECT_TRUE(told == "This code is damaged." || told == "This code is too long." ||
                told == "This figure can't be drawn in one stroke." ||
                told == "This code needs a newer version of the game.")
        << told;
    // Every paste was read and refused.
    size_t refusals = 0;
    for (size_t at = run.result.output.find("Figure code refused"); at != std::string::npos;
         at = run.result.output.find("Figure code refused", at + 1))
        ++refusals;
    EXPECT_EQ(refusals, static_cast<size_t>(Codes));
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
#ifdef UNBROKEN_SANITIZED
// Each run makes its day's figure, many times slower under the sanitizers: there one day's figure
// is made, played and counted, and the optimised build compares the dates as well.
constexpr bool CompareDates = false;
#else
constexpr bool CompareDates = true;
#endif

TEST(FigureJourney, TheDailyFigureIsTheDatesAndCountsTheStreak) {
    TempDir first, again, next;
    const GameRun one = RunScript(first, DailySteps(), {"--daily-date", "2027-01-02"});
    ASSERT_EQ(one.result.status, 0) << one.result.output;
    const std::string code = TextAt(one, "FigurePlayWindow/Code");
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(TextAt(one, "FigurePlayWindow/Title"), "Today's figure");
    EXPECT_EQ(TextAt(one, "FigurePlayWindow/Subtitle"), "Days in a row: 0");
    if (CompareDates) {
        const GameRun two = RunScript(again, DailySteps(), {"--daily-date", "2027-01-02"});
        EXPECT_EQ(TextAt(two, "FigurePlayWindow/Code"), code);
        const GameRun other = RunScript(next, DailySteps(), {"--daily-date", "2027-01-03"});
        EXPECT_NE(TextAt(other, "FigurePlayWindow/Code"), code);
        EXPECT_FALSE(TextAt(other, "FigurePlayWindow/Code").empty());
    }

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

    if (!CompareDates) return;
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

constexpr float ToWorld = LevelContainerY;

nlohmann::json WorldPoint(figures::Vec p) {
    return {p.x, p.y + ToWorld};
}

nlohmann::json EditorSteps() {
    return {TapStep(std::string(Screens) + "MenuWindow/DailyReward/Card/CollectButton"),
            {{"waitFor", std::string(Screens) + "GameWindow"}},
            TapStep(std::string(Screens) + "GameWindow/TopPanel/MenuButton"),
            TapStep(std::string(Screens) + "MenuWindow/Create/FiguresButton"),
            TapStep(std::string(Screens) + "FiguresWindow/NewButton")};
}

// A house drawn in the editor: its first point tapped, every other made where a line drawn
// from a point ends; the corner points are odd.
struct DrawnHouse {
    std::vector<figures::Vec> points{{-200, -200}, {200, -200}, {200, 150}, {-200, 150}, {0, 350}};
    std::vector<std::pair<int, int>> lines{{0, 1}, {1, 2}, {2, 3}, {3, 0}, {3, 4}, {4, 2}, {0, 2}};

    nlohmann::json Steps() const {
        nlohmann::json steps = nlohmann::json::array();
        steps.push_back({{"press", {{"world", WorldPoint(points[0])}}}});
        steps.push_back({{"release", true}});
        for (auto [a, b] : lines)
            steps.push_back(DragStep(
                nlohmann::json::array({WorldPoint(points[a]), WorldPoint(points[b])}), 1500));
        return steps;
    }
    // The code the editor gives it: the same figure made here.
    std::string Code() const {
        figures::Figure f;
        f.points = points;
        for (auto [a, b] : lines) f.lines.push_back({a, b});
        return figures::EncodeFigure(f);
    }
};

nlohmann::json Then(nlohmann::json steps, const nlohmann::json& more) {
    for (const auto& step : more) steps.push_back(step);
    return steps;
}

// The whole way of a made figure: drawn in the editor with its verdicts, traced on the test
// screen, kept, its code shared; a second profile pastes the code and plays it to the end.
TEST(FigureJourney, AFigureIsMadeTracedKeptSharedAndPlayedByAnother) {
    const DrawnHouse house;
    const std::string code = house.Code();
    const figures::DecodedFigure decoded = figures::DecodeFigure(code);
    ASSERT_EQ(decoded.fault, figures::CodeFault::None) << decoded.detail;
    const nlohmann::json path =
        TracedLevelPath(nlohmann::json::parse(decoded.playable.level.dump()));
    const std::string editor = std::string(Screens) + "FigureEditorWindow/";
    const std::string play = std::string(Screens) + "FigurePlayWindow/";

    TempDir author;
    const GameRun made = RunScript(
        author,
        Then(Then(EditorSteps(), house.Steps()),
             {WaitStep(0.5),
              {{"dump", author.File("verdict.json")}},
              TapStep(editor + "TopPanel/Actions/TestButton"),
              WaitStep(0.5),
              DragStep(path),
              {{"waitFor", play + "CompletePanel"}},
              TapStep(play + "CompletePanel/BackButton"),
              TapStep(editor + "TopPanel/Actions/KeepButton"),
              TapStep(std::string(Screens) + "FiguresWindow/List/Content/Figure1/ShareButton")}));
    ASSERT_EQ(made.result.status, 0) << made.result.output;
    GameRun verdict;
    verdict.dump = ReadJson(author.File("verdict.json"));
    EXPECT_EQ(TextAt(verdict, "FigureEditorWindow/OneStroke"), "One stroke is possible.");
    EXPECT_EQ(TextAt(verdict, "FigureEditorWindow/Search").rfind("Solvable, grade ", 0), 0u)
        << TextAt(verdict, "FigureEditorWindow/Search");
    // The two odd corners are marked, the others not.
    EXPECT_TRUE(FindNode(verdict.dump["scene"],
                         std::string(Screens) + "FigureEditorWindow/Canvas/Marks/Odd0"));
    EXPECT_TRUE(FindNode(verdict.dump["scene"],
                         std::string(Screens) + "FigureEditorWindow/Canvas/Marks/Odd3"));
    EXPECT_FALSE(FindNode(verdict.dump["scene"],
                          std::string(Screens) + "FigureEditorWindow/Canvas/Marks/Odd1"));
    EXPECT_EQ(TextAt(made, "FiguresWindow/Code"), code);
    EXPECT_EQ(TextAt(made, "FiguresWindow/Message"), "Code copied. Send it to a friend!");
    ASSERT_EQ(made.dump["profile"]["UserFigure"].size(), 1u);
    EXPECT_EQ(made.dump["profile"]["UserFigure"][0]["code"], code);

    // The figure survives the end of the run: the next one lists it.
    const GameRun listed = RunScript(
        author,
        nlohmann::json::array({TapStep(std::string(Screens) + "MenuWindow/Create/FiguresButton")}));
    ASSERT_EQ(listed.result.status, 0) << listed.result.output;
    EXPECT_TRUE(Active(listed, "FiguresWindow/List/Content/Figure1"))
        << listed.dump["profile"].dump();
    const GameRun forgotten = RunScript(
        author,
        {TapStep(std::string(Screens) + "MenuWindow/Create/FiguresButton"),
         TapStep(std::string(Screens) + "FiguresWindow/List/Content/Figure1/DeleteButton")});
    // A row scrolled or deleted out of the list waits hidden for reuse.
    EXPECT_FALSE(Active(forgotten, "FiguresWindow/List/Content/Figure1"));
    EXPECT_TRUE(forgotten.dump["profile"]["UserFigure"].empty());

    TempDir friendDir;
    const GameRun played = RunScript(
        friendDir, {TapStep(std::string(Screens) + "MenuWindow/DailyReward/Card/CollectButton"),
                    {{"waitFor", std::string(Screens) + "GameWindow"}},
                    TapStep(std::string(Screens) + "GameWindow/TopPanel/MenuButton"),
                    TapStep(std::string(Screens) + "MenuWindow/Create/FiguresButton"),
                    {{"clipboard", code}},
                    TapStep(std::string(Screens) + "FiguresWindow/PasteButton"),
                    WaitStep(0.5),
                    DragStep(path),
                    {{"waitFor", play + "CompletePanel"}}});
    ASSERT_EQ(played.result.status, 0) << played.result.output;
    EXPECT_TRUE(Active(played, "FigurePlayWindow/CompletePanel"));
}

// The verdicts follow the edits: four odd points cannot be one stroke; a long press deletes a
// line, undo brings it back and redo takes it away again.
TEST(FigureJourney, TheEditorsVerdictFollowsEveryEdit) {
    TempDir dir;
    const std::string editor = std::string(Screens) + "FigureEditorWindow/";
    // A plus sign: the middle point and four ends, each end odd.
    nlohmann::json steps = EditorSteps();
    steps.push_back({{"press", {{"world", WorldPoint({0, 0})}}}});
    steps.push_back({{"release", true}});
    for (figures::Vec end : {figures::Vec{-200, 0}, {200, 0}, {0, 200}, {0, -200}})
        steps.push_back(DragStep(nlohmann::json::array({WorldPoint({0, 0}), WorldPoint(end)})));
    steps.push_back(WaitStep(0.2));
    steps.push_back({{"dump", dir.File("plus.json")}});
    // A long press on a line deletes it: on the middle of the lower arm, then of the upper one,
    // which leaves two odd points.
    for (float y : {-100.0f, 100.0f}) {
        steps.push_back({{"press", {{"world", WorldPoint({0, y})}}}});
        steps.push_back(WaitStep(1));
        steps.push_back({{"release", true}});
        if (y < 0) steps.push_back({{"dump", dir.File("one-deleted.json")}});
    }
    steps.push_back(WaitStep(0.5));
    steps.push_back({{"dump", dir.File("deleted.json")}});
    steps.push_back(TapStep(editor + "Edits/UndoButton"));
    steps.push_back({{"dump", dir.File("undone.json")}});
    steps.push_back(TapStep(editor + "Edits/RedoButton"));
    const GameRun run = RunScript(dir, steps);
    ASSERT_EQ(run.result.status, 0) << run.result.output;
    auto text = [&](const std::string& file, const std::string& node) {
        GameRun at;
        at.dump = ReadJson(dir.File(file));
        return TextAt(at, "FigureEditorWindow/" + node);
    };
    EXPECT_EQ(text("plus.json", "OneStroke"), "4 odd points: no single stroke can draw it.");
    // The middle has three lines left, each arm's end one.
    EXPECT_EQ(text("one-deleted.json", "OneStroke"), "4 odd points: no single stroke can draw it.");
    EXPECT_EQ(text("deleted.json", "OneStroke"), "One stroke is possible.");
    EXPECT_EQ(text("undone.json", "OneStroke"), "4 odd points: no single stroke can draw it.");
    EXPECT_EQ(TextAt(run, "FigureEditorWindow/OneStroke"), "One stroke is possible.");
}

}  // namespace
}  // namespace unbroken::testing
