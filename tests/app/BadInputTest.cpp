// Malformed input through the game binary: argument values out of range, broken automation
// scripts, damaged assets and a profile holding bytes that are not UTF-8. Each ends with a clear
// message and a clean exit status, never a crash, a hang or an abort.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/RunBinary.h"
#include "support/ScriptSteps.h"

using unbroken::testing::CopyOfAssets;
using unbroken::testing::EnterGameSteps;
using unbroken::testing::LevelOrders;
using unbroken::testing::RunGame;
using unbroken::testing::TempDir;

namespace {

// Runs the game as a separate process on damaged input and judges it by its exit status and by
// text found in its output. A refused argument ends with 2, a broken script step or unusable
// startup assets with 1, and damage the game can live with ends with 0 and a logged message.
// Profiles, scripts and asset copies are written below a TempDir, so the shipped assets stay as
// they are. Where a test needs an existing profile or a damaged copy, it prepares that before the
// run it judges.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Binary mode keeps the bytes as stored, which matters because asset text read here is edited and
// written back. A file that can't be opened yields an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// `name` becomes part of the generated test's name, so it must be unique within the table and hold
// only letters, digits and underscores. `message` is matched as a part of the output, not as the
// whole of it.
struct ArgumentCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

class BadArguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(BadArguments, AreRefusedWithStatusTwo) {
    const auto run = RunGame(GetParam().args);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
}

// The values sit where a careless conversion would still give a number. 4294967296 is 2^32 and
// wraps to 0 in 32 bits, while 4294967297 wraps to 1, which would pass as a count of levels.
// Twenty nines exceed even a 64-bit integer, and "inf" and "nan" are spellings that the standard
// floating-point parsers accept.
INSTANTIATE_TEST_SUITE_P(
    Automation, BadArguments,
    ::testing::Values(
        ArgumentCase{"FramesBeyondLong", {"--frames", "99999999999999999999"}, "--frames needs"},
        ArgumentCase{"FramesBeyondInt", {"--frames", "4294967296"}, "--frames needs"},
        ArgumentCase{"FramesInExponentForm", {"--frames", "1e20"}, "--frames needs"},
        ArgumentCase{"SecondsInfinite", {"--seconds", "inf"}, "--seconds needs a number from 0"},
        ArgumentCase{"SecondsNotANumber", {"--seconds", "nan"}, "--seconds needs a number from 0"},
        ArgumentCase{"SecondsHuge", {"--seconds", "1e300"}, "--seconds needs a number from 0"},
        ArgumentCase{"AutoplayBeyondInt", {"--autoplay", "4294967297"}, "--autoplay needs"},
        ArgumentCase{"SeedNegative", {"--seed", "-1"}, "--seed needs"},
        ArgumentCase{"SeedBeyondUnsigned", {"--seed", "4294967296"}, "--seed needs"}),
    [](const auto& info) { return std::string(info.param.name); });

// `steps` is pasted into the script as raw JSON, so a case can hold any fragment that fits inside
// the array. It is a std::string because one case builds its text at run time.
struct ScriptCase {
    const char* name;
    std::string steps;
    const char* message;  // after "script step N: "
};

class BadScripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(BadScripts, EndWithStatusOneNamingTheStep) {
    TempDir dir;
    // A sound step goes first, at index 0, so the faulty one is step 1 counted from zero. A
    // message that named a fixed or wrong index would fail the match.
    WriteFile(dir.File("script.json"), R"({"steps": [{"frames": 1}, )" + GetParam().steps + "]}");
    const auto run = RunGame(
        {"--headless", "--data-dir", dir.File("data"), "--script", dir.File("script.json")});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(std::string("script step 1: ") + GetParam().message),
              std::string::npos)
        << run.output;
}

// The brackets balance, so the text is valid JSON and the complaint has to be about the unknown
// step. With 100000 levels, code that recursed once per level could exhaust the stack.
std::string DeeplyNested() {
    std::string step = R"({"jump": )";
    for (int i = 0; i < 100000; ++i) step += "[";
    for (int i = 0; i < 100000; ++i) step += "]";
    return step + "}";
}

// Numbers such as 1e300 and 1e308 still fit a double, whose limit is about 1.8e308, so the JSON
// parses and the field's own range check has to refuse them. In DragOfOneCoordinate the first
// point is sound, so the check must reach the second.
INSTANTIATE_TEST_SUITE_P(
    Automation, BadScripts,
    ::testing::Values(
        ScriptCase{"EmptyScreenPoint", R"({"press": {"screen": []}})", "a \"screen\" point"},
        ScriptCase{"OneCoordinate", R"({"press": {"world": [3]}})", "a \"world\" point"},
        ScriptCase{"PointOfWords", R"({"move": {"screen": ["a", "b"]}})", "a \"screen\" point"},
        ScriptCase{"PointNotAnObject", R"({"press": [1, 2]})", "a point is"},
        ScriptCase{"DragOfOneCoordinate", R"({"drag": {"world": [[0, 0], [1]]}})",
                   "a \"world\" point"},
        ScriptCase{"DragWithoutPoints", R"({"drag": {"screen": []}})", "\"screen\" must list"},
        ScriptCase{"DragTooSlow", R"({"drag": {"world": [[0, 0], [99999, 0]], "speed": 1}})",
                   "the drag would take more than ten minutes"},
        ScriptCase{"AtFarAhead", R"({"at": 1e300})", "\"at\" must be a game time"},
        ScriptCase{"AtInTheWrongKind", R"({"at": "soon"})", "\"at\" must be a game time"},
        ScriptCase{"WaitForever", R"({"wait": 1e308})", "\"wait\" must be seconds"},
        ScriptCase{"FramesBeyondInt", R"({"frames": 1e20})", "\"frames\" must be a frame count"},
        ScriptCase{"FramesFraction", R"({"frames": 2.5})", "\"frames\" must be a whole number"},
        ScriptCase{"TimeoutHuge", R"({"waitFor": "X", "timeout": 1e300})",
                   "\"timeout\" must be seconds"},
        ScriptCase{"TapOfANumber", R"({"tap": 7})", "\"tap\" must be a node path"},
        ScriptCase{"OptionalNotAFlag", R"({"tap": "X", "optional": "yes"})",
                   "\"optional\" must be true or false"},
        ScriptCase{"DeeplyNestedUnknownStep", DeeplyNested(), "unknown step with the fields jump"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BadProfile, TextThatIsNotUtf8IsDumpedReplaced) {
    TempDir dir;
    // The first run creates the profile database that the update below damages.
    ASSERT_EQ(RunGame({"--headless", "--data-dir", dir.File("data"), "--seconds", "1"}).status, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("data/user.db").c_str(), &db), SQLITE_OK);
    // C3 opens a two-byte UTF-8 sequence, but 28 is a plain "(" and can't continue it, and FF is
    // not valid anywhere in UTF-8. The cast stores the bytes as text unchecked. A failure here
    // doesn't end the test, so the database is still closed.
    EXPECT_EQ(
        sqlite3_exec(
            db,
            "UPDATE User SET value = CAST(X'C328FF' AS TEXT) WHERE id = 1 AND field = 'language';",
            nullptr, nullptr, nullptr),
        SQLITE_OK);
    // Closed before the next run, so that no handle of this process is left on the file the game
    // opens.
    sqlite3_close(db);
    const auto run = RunGame({"--headless", "--data-dir", dir.File("data"), "--seconds", "1",
                              "--dump", dir.File("dump.json")});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto dump = nlohmann::json::parse(ReadFile(dir.File("dump.json")));
    ASSERT_TRUE(dump["profile"].is_object()) << run.output;
    // EF BF BD is the replacement character U+FFFD: C3 and FF turn into one each, and the "("
    // between them survives.
    EXPECT_EQ(dump["profile"]["User"][0]["language"], "\xEF\xBF\xBD(\xEF\xBF\xBD");
}

TEST(BadAssets, MissingFolderOrEnglishTableIsNamedAndTheGameExits) {
    TempDir dir;
    const std::string assets = CopyOfAssets(dir.File("assets"));
    // Removed before the second copy is made, so `assets` stands for the missing table and
    // `damaged` differs from it only by the broken file written next.
    std::filesystem::remove(assets + "/Localization/text_EN.json");
    const std::string damaged = dir.File("damaged");
    std::filesystem::copy(assets, damaged, std::filesystem::copy_options::recursive);
    WriteFile(damaged + "/Localization/text_EN.json",
              R"([{"id": "Play", "text": "Play", "n": 1e999}])");
    struct Case {
        const char* what;
        std::string assets;
        std::string message;
    } cases[] = {
        {"no assets folder", dir.File("nowhere"),
         "The game's assets folder is missing:\n" + dir.File("nowhere")},
        {"no English table", assets,
         "The English text of the game is missing or damaged:\n" + assets +
             "/Localization/text_EN.json"},
        {"English table with a number beyond a double", damaged,
         "The English text of the game is missing or damaged:\n" + damaged +
             "/Localization/text_EN.json\n(" + damaged +
             "/Localization/text_EN.json: invalid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run =
            RunGame({"--headless", "--data-dir", dir.File("data"), "--assets", c.assets});
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("unbroken: cannot start. " + c.message), std::string::npos)
            << run.output;
        // The C++ runtime prints "terminate" when an exception goes uncaught, so its absence shows
        // that the failure was handled.
        EXPECT_EQ(run.output.find("terminate"), std::string::npos) << run.output;
    }
}

TEST(BadAssets, DamagedNumbersAndKindsAreLoggedWithTheFileAndTheGameRuns) {
    // The level damaged is the one a new player is taken into, so that it is surely loaded.
    char firstLevel[32];
    // Padded to four digits, so a first entry of 7 would give "Level0007.json".
    std::snprintf(firstLevel, sizeof firstLevel, "Level%04d.json", LevelOrders().at(0));
    const std::string levelFile = std::string("Levels/") + firstLevel;
    const std::string levelMessage = std::string(firstLevel) + ": invalid JSON";
    // `with` puts the bad value under the key and, in the number cases, hands the old value to a
    // spare key: `"lifeCount": 3` becomes `"lifeCount": 1e999, "x": 3`. 1e999 fits no double and
    // fails the parse of the whole file, whereas 1e20 parses and is refused only for its field.
    struct Case {
        const char* what;
        std::string file;  // below the assets folder
        const char* replace;
        const char* with;
        std::string message;
    } cases[] = {
        {"number beyond a double in the tuning", "Settings/GameSettings.json",
         "\"lifeCount\": ", "\"lifeCount\": 1e999, \"x\": ", "GameSettings.json: invalid JSON"},
        {"whole number beyond an int in the tuning", "Settings/GameSettings.json",
         "\"lifeCount\": ", "\"lifeCount\": 1e20, \"x\": ", "field 'lifeCount'"},
        {"number beyond a double in the first level played", levelFile,
         "\"x\": ", "\"x\": 1e999, \"z\": ", levelMessage},
        {"wrong kind in the local ad network", "Settings/AdsSettings.json", "\"fillRate\": 1.0",
         "\"fillRate\": \"all\"", "field 'localNetwork.fillRate'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case gives a new profile, so the run starts at the first level
        // again.
        TempDir dir;
        const std::string assets = CopyOfAssets(dir.File("assets"));
        const std::string file = assets + "/" + c.file;
        std::string text = ReadFile(file);
        const size_t at = text.find(c.replace);
        // Without this check, a change of spacing in the shipped file would leave nothing to
        // replace. Only the first occurrence is damaged.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::strlen(c.replace), c.with);
        WriteFile(file, text);
        // Into the game, so that the first level is loaded, then two more seconds.
        nlohmann::json script{{"steps", EnterGameSteps()}};
        WriteFile(dir.File("script.json"), script.dump());
        const auto run =
            RunGame({"--headless", "--data-dir", dir.File("data"), "--assets", assets, "--script",
                     dir.File("script.json"), "--seconds", "2", "--dump", dir.File("dump.json")});
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_TRUE(std::filesystem::exists(dir.File("dump.json")));
    }
}

}  // namespace
