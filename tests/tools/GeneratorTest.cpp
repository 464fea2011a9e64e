// The generator through the binary: for a few seeds every file it writes obeys the rules, checked
// here on the level as the game reads it and by playing its solution with a finger; the same
// seed gives the same files; every family can make a figure; a folder's figures are not repeated.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "core/figure/CanonicalForm.h"
#include "core/figure/Families.h"
#include "core/figure/Loaded.h"
#include "support/CaseName.h"
#include "support/LevelFixture.h"
#include "support/RunBinary.h"
#include "support/ShippedLevelSet.h"

namespace unbroken::testing {
namespace {

// Gives full paths in sorted order, because a directory iterator promises no order. The tests rely
// on it: two runs are compared file by file at the same index.
std::vector<std::string> JsonFiles(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Reads the whole file into one string, so two files can be compared with a single EXPECT_EQ; a
// file that does not open reads as an empty string.
std::string Text(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The rules on the built level: one piece, at most two odd points, one line per pair of points,
// points 50 apart, lines 60 long, everything inside 420 of the centre.
void ExpectRules(const BaseLevel& level) {
    // Each line is entered under both its ends, so the size of a point's vector is the number of
    // lines meeting there, and the same map serves the walk at the end.
    std::map<const engine::Node*, std::vector<const engine::Node*>> ends;
    std::set<std::pair<const engine::Node*, const engine::Node*>> pairs;
    for (GameLine* line : level.gameLines()) {
        EXPECT_GE(line->lineLength, 60) << line->node().name;
        for (const engine::Vec3& s : line->Samples()) {
            // Samples are in the line's own space; they go out to world space and back into the
            // level's, so the limit is measured from the level's centre wherever the line's node
            // sits. The extra half unit leaves room for rounding.
            const engine::Vec3 p =
                level.node().InverseTransformPoint(line->node().TransformPoint(s));
            EXPECT_LE(std::abs(p.x), 420.5f) << line->node().name;
            EXPECT_LE(std::abs(p.y), 420.5f) << line->node().name;
        }
        const engine::Node* a = line->pointA.Get();
        const engine::Node* b = line->pointB.Get();
        // The lower address goes first, so A-B and B-A make the same pair and the second insert
        // fails.
        EXPECT_TRUE(pairs.insert({std::min(a, b), std::max(a, b)}).second)
            << "two lines join " << a->name << " and " << b->name;
        ends[a].push_back(b);
        ends[b].push_back(a);
    }
    int odd = 0;
    // A point with three lines adds 1, one with four adds 0. The sum is always even, as every line
    // has two ends, so the limit lets through 0 or 2, what a single stroke needs.
    for (const auto& [point, others] : ends) odd += others.size() % 2;
    EXPECT_LE(odd, 2);
    for (auto i = ends.begin(); i != ends.end(); ++i)
        for (auto j = std::next(i); j != ends.end(); ++j)
            EXPECT_GE(engine::Vec3::Distance(i->first->localPosition(), j->first->localPosition()),
                      50)
                << i->first->name << " and " << j->first->name;
    // Walks the figure from an arbitrary point, so the level must have at least one line. A point
    // goes on the stack only when first reached, which ends the walk on closed loops; points in
    // another piece are never reached and leave the counts unequal.
    std::set<const engine::Node*> reached{ends.begin()->first};
    std::vector<const engine::Node*> stack{ends.begin()->first};
    while (!stack.empty()) {
        const engine::Node* at = stack.back();
        stack.pop_back();
        for (const engine::Node* next : ends[at])
            if (reached.insert(next).second) stack.push_back(next);
    }
    EXPECT_EQ(reached.size(), ends.size()) << "the figure is in more than one piece";
}

// LevelFixture already brings gtest's Test base, so the seed comes in through WithParamInterface;
// TestWithParam would bring that base a second time.
class GeneratorSeedTest : public LevelFixture, public ::testing::WithParamInterface<int> {};

TEST_P(GeneratorSeedTest, EveryFileObeysTheRulesAndPlaysByItsSolution) {
    TempDir dir;
    const std::string seed = std::to_string(GetParam());
    const auto run = RunLevelTool({"generate", "--seed", seed, "--count", "11", dir.path()});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto files = JsonFiles(dir.path());
    ASSERT_EQ(files.size(), 11u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        LevelLoad load = LevelLoader::LoadFile(file, engine.SceneRoot());
        ASSERT_NE(load.root, nullptr) << load.error;
        load.level->GenerateControlPoints();
        ExpectRules(*load.level);
        // The solution is played on a fresh load, not on the copy whose control points were
        // generated for the rules.
        load.root->Destroy();
        backend.Step();
        PlaySolution(LevelLoader::LoadFile(file, engine.SceneRoot()), 8);
    }
    // All the files go to one validate call, so the tool sees the set together.
    const auto validate = [&] {
        std::vector<std::string> args{"validate"};
        args.insert(args.end(), files.begin(), files.end());
        return RunLevelTool(args);
    }();
    EXPECT_EQ(validate.status, 0) << validate.output;

    // The same seed again writes the same files.
    TempDir again;
    // A new folder is needed: in the first one the figures already there would be refused and
    // others drawn.
    ASSERT_EQ(RunLevelTool({"generate", "--seed", seed, "--count", "11", again.path()}).status, 0);
    const auto second = JsonFiles(again.path());
    ASSERT_EQ(second.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(Text(files[i]), Text(second[i])) << files[i];
}

// Each seed generates and plays eleven levels, twice; under the sanitizers one seed does.
INSTANTIATE_TEST_SUITE_P(Seeds, GeneratorSeedTest,
                         ::testing::ValuesIn(PlaysEveryLevel() ? std::vector<int>{1, 17, 2026}
                                                               : std::vector<int>{1}),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

class GeneratorFamilyTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GeneratorFamilyTest, MakesAFigure) {
    TempDir dir;
    const auto run = RunLevelTool(
        {"generate", "--seed", "5", "--count", "1", "--family", GetParam(), dir.path()});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(JsonFiles(dir.path()).size(), 1u);
}

std::vector<std::string> FamilyNames() {
    std::vector<std::string> names;
    for (const auto& f : figures::Families()) names.push_back(f.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Families, GeneratorFamilyTest, ::testing::ValuesIn(FamilyNames()),
                         [](const auto& info) { return CaseName(info.param); });

TEST(Generator, RefusesTheFiguresAlreadyInTheFolder) {
    TempDir dir;
    // With --first 5 the second run numbers its files after the first four. Had it written over
    // them, there would be fewer than the eight files expected below.
    ASSERT_EQ(RunLevelTool({"generate", "--seed", "3", "--count", "4", dir.path()}).status, 0);
    // The same seed draws the same figures first; they are refused, so new ones follow.
    ASSERT_EQ(RunLevelTool({"generate", "--seed", "3", "--count", "4", "--first", "5", dir.path()})
                  .status,
              0);
    const auto files = JsonFiles(dir.path());
    ASSERT_EQ(files.size(), 8u);
    std::vector<figures::CanonicalForm> forms;
    for (const std::string& file : files) {
        std::string error;
        auto loaded = figures::LoadLevelFile(file, error);
        ASSERT_TRUE(loaded) << error;
        forms.push_back(figures::CanonicalFormOf(loaded->level()));
    }
    // Compares canonical forms rather than file text, each pair once: 28 pairs for eight files.
    for (size_t i = 0; i < forms.size(); ++i)
        for (size_t j = i + 1; j < forms.size(); ++j)
            EXPECT_NE(forms[i], forms[j]) << files[i] << " " << files[j];
}

TEST(Generator, UnknownFamilyFails) {
    TempDir dir;
    const auto run = RunLevelTool({"generate", "--family", "nonsense", dir.path()});
    EXPECT_NE(run.status, 0);
    // The message is checked as well as the status, since any other failure would also give a
    // non-zero status.
    EXPECT_NE(run.output.find("no family nonsense"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace unbroken::testing
