// A start-up file nested a hundred thousand levels deep, through the game binary: the parse
// refuses it naming the file, the game goes on as it does with any unreadable file of that kind
// (defaults for the settings, the fallback figure for a level, a clean exit naming the string
// table), and nothing recurses into the nesting and overflows the stack.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/RunBinary.h"
#include "support/ScriptSteps.h"

namespace unbroken::testing {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file's own object with one more field in front, holding arrays nested `depth` deep.
std::string NestedInto(const std::string& text, int depth) {
    const size_t brace = text.find('{');
    return text.substr(0, brace + 1) + "\"deep\": " + std::string(depth, '[') +
           std::string(depth, ']') + ", " + text.substr(brace + 1);
}

TEST(DeepJson, EveryStartUpFileNestedTooDeepIsRefusedNamingTheFile) {
    // The level damaged is the one a new player is taken into, so that it is surely loaded.
    char firstLevel[32];
    std::snprintf(firstLevel, sizeof firstLevel, "Level%04d.json", LevelOrders().at(0));
    const std::string tooDeep = ": invalid JSON: nested deeper than 64 levels";
    struct Case {
        std::string file;  // below the assets folder
        int status;
        std::string message;
    } cases[] = {
        {"Settings/GameSettings.json", 0, "GameSettings.json" + tooDeep},
        {"Settings/IQLevelSettings.json", 0, "IQLevelSettings.json" + tooDeep},
        {"Settings/AudioSettings.json", 0, "AudioSettings.json" + tooDeep},
        {"Settings/ShopSettings.json", 0, "ShopSettings.json" + tooDeep},
        {std::string("Levels/") + firstLevel, 0, firstLevel + tooDeep},
        {"Localization/text_EN.json", 1, "text_EN.json" + tooDeep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        const std::string assets = CopyOfAssets(dir.File("assets"));
        const std::string file = assets + "/" + c.file;
        const std::string nested = NestedInto(ReadFile(file), 100000);
        std::ofstream(file) << nested;
        nlohmann::json script{{"steps", EnterGameSteps()}};
        std::ofstream(dir.File("script.json")) << script.dump();
        const auto run = RunGame({"--headless", "--data-dir", dir.File("data"), "--assets", assets,
                                  "--script", dir.File("script.json"), "--seconds", "1"});
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST(DeepJson, NestingAsDeepAsTheLimitIsRead) {
    TempDir dir;
    const std::string assets = CopyOfAssets(dir.File("assets"));
    const std::string file = assets + "/Settings/GameSettings.json";
    // The file's object and 63 arrays in it: 64 levels, the most that is read.
    const std::string nested = NestedInto(ReadFile(file), 63);
    std::ofstream(file) << nested;
    const auto run = RunGame(
        {"--headless", "--data-dir", dir.File("data"), "--assets", assets, "--seconds", "1"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("GameSettings.json: invalid JSON"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace unbroken::testing
