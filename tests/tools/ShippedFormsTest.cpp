// The shipped set as the level tool sees it: the play order holds different puzzles (no canonical
// form twice past the lessons, families of near relatives small and apart), and a redrawn copy of
// any shipped figure (scaled, slanted and mirrored) is refused as a puzzle the set already has.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/figure/Loaded.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/ShippedLevelSet.h"
#include "tools/level/Distinct.h"
#include "tools/level/Generate.h"

namespace unbroken::leveltool {
namespace {

std::string LevelsFolder() {
    return engine::Resources::Root() + "/Levels";
}

std::vector<std::string> ShippedFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(LevelsFolder()))
        if (entry.path().extension() == ".json" && entry.path().stem() != "Level0000")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The figure scaled by 0.7, slanted by a fifth of its height and mirrored left to right; an
// arc keeps its bulge on the drawing's side of its chord, so a mirrored arc is flipped.
nlohmann::json Redrawn(const std::string& file) {
    std::ifstream in(file);
    nlohmann::json level = nlohmann::json::parse(in);
    for (auto& p : level["points"]) {
        const double x = p["x"].get<double>(), y = p["y"].get<double>();
        p["x"] = -0.7 * (x + 0.2 * y);
        p["y"] = 0.7 * y;
    }
    for (auto& line : level["lines"]) {
        if (line.value("gameLineType", "Linear") != "CirclePart") continue;
        line["radius"] = 0.7 * line.value("radius", 0.0);
        line["offset"] = 0.7 * line.value("offset", 0.0);
        line["flip"] = !line.value("flip", false);
    }
    level.erase("hintOrder");
    level.erase("hintOrderLines");
    return level;
}

class ShippedForms : public ::testing::Test {
  private:
    engine::LogSilence _quiet;
};

TEST_F(ShippedForms, ThePlayOrderHoldsDifferentPuzzles) {
    std::string error;
    const auto levels = FormsInPlayOrder(engine::Resources::Root() + "/Settings/GameSettings.json",
                                         LevelsFolder(), error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(levels.size(), ShippedFiles().size()) << "every shipped level is in the order";
    for (const std::string& fault : DistinctFaults(levels)) ADD_FAILURE() << fault;
}

TEST_F(ShippedForms, ARedrawnCopyOfAnyShippedFigureIsRefused) {
    LevelWriter writer;
    writer.Remember(LevelsFolder());
    // Every figure in the optimised build, an even sample of them under the sanitizers.
    std::vector<std::string> files;
    for (int shard = 0; shard < unbroken::testing::LevelShards; ++shard) {
        const auto part = unbroken::testing::LevelsToPlay(ShippedFiles(), shard);
        files.insert(files.end(), part.begin(), part.end());
    }
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::string error;
        auto copy = LoadJson(Redrawn(file), file, error, false);
        ASSERT_TRUE(copy) << error;
        EXPECT_NE(writer.Refusal(copy->level()).find("the same puzzle as"), std::string::npos)
            << writer.Refusal(copy->level());
    }
}

}  // namespace
}  // namespace unbroken::leveltool
