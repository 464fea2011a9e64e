// Level files: the node tree a template builds, and the clear refusal of malformed files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/ColorScheme.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "support/LevelFixture.h"

namespace unbroken::testing {
namespace {

using LevelLoaderTest = LevelFixture;

// Levels are built here from a shipped template, from JSON made in memory and from text written to
// a temporary file. A successful build is judged by walking the node tree and the level's pointers
// into it. A failed one is judged by the returned LevelLoad: a null root, an error text, and a
// flag that tells an absent file from a malformed one. Trees that are destroyed or given up leave
// the scene at the end of a frame, so tests that build repeatedly step the backend between rounds.
TEST_F(LevelLoaderTest, TemplateBuildsTheLevelTree) {
    LevelLoad load = LevelLoader::Load("Levels/Level0003", engine.SceneRoot());
    ASSERT_NE(load.root, nullptr) << load.error;
    engine::Node& root = *load.root;
    EXPECT_EQ(root.name, "Level0003");
    EXPECT_FALSE(root.activeSelf());  // the caller places it, then activates it
    ASSERT_NE(load.level, nullptr);
    EXPECT_NE(root.GetComponent<LineDraw>(), nullptr);
    // The level must refer to the component on its own root, not merely to some LineDraw.
    EXPECT_EQ(load.level->lineDraw, root.GetComponent<LineDraw>());
    EXPECT_EQ(load.level->recognizeContainer.Get(), root.Find("Container"));
    ASSERT_TRUE(load.level->image);
    EXPECT_EQ(load.level->image->GetComponent<engine::Image>()->sprite, "LevelIcons/Level0003");
    EXPECT_EQ(root.Find("Source")->childCount(), 5u);
    EXPECT_EQ(root.Find("Lines")->childCount(), 8u);
    // Find takes a path of names, and a line's node carries the name given in the file.
    GameLine* roof = root.Find("Lines/TL-Roof")->GetComponent<GameLine>();
    ASSERT_NE(roof, nullptr);
    EXPECT_GT(roof->lineLength, 0);  // derived data computed on reading
    EXPECT_EQ(roof->node().GetComponent<engine::Polyline>()->points.size(), 2u);
    // A path over eight lines passes nine points when the start is counted, so this list is one
    // longer than the list of lines.
    EXPECT_EQ(load.level->hintOrder.size(), 9u);
    EXPECT_EQ(load.level->hintOrderLines.size(), 8u);
    EXPECT_EQ(load.level->hintOrderLines[0]->orderA->name, "BL");
    EXPECT_TRUE(engine::Templates::Has("ControlPoint"));
}

// Two lines that cross without a point between them, and a fake line: only the ends of the
// puzzle's lines get a dot, drawn in the figure's colour of the scheme shown.
TEST_F(LevelLoaderTest, PuzzlePointsCarryDotsAndACrossingNone) {
    // Both diagonals pass through (0,0), where no point is defined, so a dot there would mean that
    // a crossing had been taken for a point.
    nlohmann::json j = Figure({{"A", -200, -200},
                               {"B", 200, 200},
                               {"C", -200, 200},
                               {"D", 200, -200},
                               {"E", 0, 300},
                               {"F", 100, 300}},
                              {"A-B", "C-D", "E-F"});
    // E-F is the third line. Once it is fake, no line of the puzzle ends at E or F.
    j["lines"][2]["fake"] = true;
    j["scale"] = 2;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // The dots take their colour while the level is built, so the scheme has to be set before
        // Build. It is put back right after, ahead of the assertions, which may leave the test
        // early.
        ColorScheme::SetDark(dark);
        LevelLoad load = LevelLoader::Build(j, "Crossing.json", engine.SceneRoot(), false);
        ColorScheme::SetDark(false);
        ASSERT_NE(load.root, nullptr) << load.error;
        ASSERT_TRUE(load.level->pointDots);
        const engine::Node& dots = *load.level->pointDots;
        EXPECT_EQ(dots.name, LevelLoader::PointDotsName);
        std::vector<std::string> names;
        for (const auto& dot : dots.children()) {
            names.push_back(dot->name);
            // A dot bears the name of its figure point, which is how the two positions are paired.
            EXPECT_EQ(dot->localPosition(),
                      load.root->Find("Source/" + dot->name)->localPosition());
            EXPECT_NE(dot->localPosition(), engine::Vec3{}) << "a dot on the crossing";
            const auto* image = dot->GetComponent<engine::Image>();
            ASSERT_NE(image, nullptr);
            const auto& settings = GameSettings::Instance();
            EXPECT_EQ(image->color, dark ? settings.darkFigureColor : settings.figureColor);
            // The level is drawn at scale 2, so the dot's own size is halved and appears at
            // figurePointSize.
            EXPECT_FLOAT_EQ(dot->rect().sizeDelta.x, settings.figurePointSize / 2);
        }
        // Comparing the full list also rules out a second dot where names repeat, and dots for E
        // and F.
        EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "D"}));
        load.root->Destroy();
        // Lets the destroyed level leave before the second round builds the same figure.
        backend.Step();
    }
}

struct BadFile {
    const char* what;
    // Owns its text, because some cases are joined together at run time from the shared points.
    std::string text;
    const char* error;  // expected part of the message after the file name
};

TEST_F(LevelLoaderTest, MalformedFilesAreRefusedWithTheFileAndItemNamed) {
    // Three valid points, without the outer braces, for cases whose error lies in the lines or the
    // hint order. Lines from A to B or C are 200 long, which is long enough to pass the length
    // check.
    const std::string points =
        R"("points": [{"name": "A", "x": 0, "y": 0}, {"name": "B", "x": 200, "y": 0},
                                             {"name": "C", "x": 0, "y": 200}])";
    // Hint steps are counted from 1: in B, C, A the first step is B - C, which no line joins, and
    // in A, B, A the second step goes back over AB. Numbers can fail at different stages: 1e999
    // does not fit a double and is refused as JSON, 1e300 fits a double but not a float, and -3e38
    // and 3e38 each fit a float while the distance between them becomes infinite. A length of 15
    // gives 15 / 20 / 2 = 0.375, which rounds to no segment at all.
    const std::vector<BadFile> cases = {
        {"bad JSON", R"({"points": [)", "invalid JSON"},
        {"not an object", "[1, 2]", "the file must hold a JSON object"},
        {"no points", R"({"lines": []})", "'points' is missing"},
        {"missing point", R"({"points": [{"name": "A", "x": 0, "y": 0}],
            "lines": [{"name": "AZ", "pointA": "A", "pointB": "Z"}]})",
         "line 'AZ': 'pointB' names the missing point 'Z'"},
        {"line shorter than pointRadius",
         R"({"points": [{"name": "A", "x": 0, "y": 0}, {"name": "B", "x": 15, "y": 0}],
            "lines": [{"name": "AB", "pointA": "A", "pointB": "B"}]})",
         "line 'AB': length 15 is too short for pointRadius 20"},
        {"same point at both ends",
         R"({"points": [{"name": "A", "x": 0, "y": 0}],
            "lines": [{"name": "AA", "pointA": "A", "pointB": "A"}]})",
         "line 'AA': both ends are the point 'A' (a zero-length segment)"},
        {"points at the same place",
         R"({"points": [{"name": "A", "x": 0, "y": 0}, {"name": "B", "x": 0, "y": 0}],
            "lines": [{"name": "AB", "pointA": "A", "pointB": "B"}]})",
         "line 'AB': sample 1 makes a zero-length segment"},
        {"hint order not a path",
         ("{" + points + R"(, "lines": [{"name": "AB", "pointA": "A", "pointB": "B"},
                                     {"name": "AC", "pointA": "A", "pointB": "C"}],
            "hintOrder": ["B", "C", "A"]})"),
         "hintOrder step 1 (B - C): no line joins them, so the hint order is not a path"},
        {"hint order leaves a line out",
         ("{" + points + R"(, "lines": [{"name": "AB", "pointA": "A", "pointB": "B"},
                                     {"name": "AC", "pointA": "A", "pointB": "C"}],
            "hintOrder": ["A", "B"]})"),
         "the hint order leaves out line 'AC'"},
        {"hint order traces a line twice",
         ("{" + points + R"(, "lines": [{"name": "AB", "pointA": "A", "pointB": "B"}],
            "hintOrder": ["A", "B", "A"]})"),
         "hintOrder step 2 (B - A): line 'AB' is traced twice"},
        {"unknown line type",
         ("{" + points + R"(, "lines": [{"name": "AB", "pointA": "A", "pointB": "B",
                                      "gameLineType": "Spiral"}]})"),
         "line 'AB': 'gameLineType' must be \"Linear\" or \"CirclePart\""},
        {"order end off the line",
         ("{" + points + R"(, "lines": [{"name": "AB", "pointA": "A", "pointB": "B",
                                      "orderA": "C"}]})"),
         "line 'AB': order end 'C' is not one of its ends"},
        {"number beyond a double", R"({"points": [{"name": "A", "x": 1e999, "y": 0}]})",
         "invalid JSON"},
        {"number beyond a float", R"({"points": [{"name": "A", "x": 1e300, "y": 0}]})",
         "'x' is out of range"},
        {"endless line",
         R"({"points": [{"name": "A", "x": -3e38, "y": 0}, {"name": "B", "x": 3e38, "y": 0}],
            "lines": [{"name": "AB", "pointA": "A", "pointB": "B"}]})",
         "line 'AB': length inf is too long"},
        {"line too long for its markers",
         R"({"points": [{"name": "A", "x": 0, "y": 0}, {"name": "B", "x": 1e7, "y": 0}],
            "lines": [{"name": "AB", "pointA": "A", "pointB": "B"}]})",
         "line 'AB': length 1e+07 is too long"},
        {"part count beyond an int",
         ("{" + points + R"(, "lines": [{"name": "AB", "pointA": "A", "pointB": "B",
                                      "partCount": 1e20}]})"),
         "'partCount' must be a whole number from 1 to 1000"},
        {"part count past the cap",
         ("{" + points + R"(, "lines": [{"name": "AB", "pointA": "A", "pointB": "B",
                                      "partCount": 100000000}]})"),
         "'partCount' must be a whole number from 1 to 1000"},
        {"point defined twice",
         R"({"points": [{"name": "A", "x": 0, "y": 0}, {"name": "A", "x": 100, "y": 0}],
            "lines": []})",
         "point 'A' is defined twice"},
    };
    // The process id keeps test runs going on at the same time from writing to each other's
    // folder.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("unbroken-loader-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = (folder / "Level0099.json").string();
        // Opening the stream empties the file left by the previous case. The temporary closes at
        // the end of the statement, so the text is on disk before the loader reads it.
        std::ofstream(file) << c.text;
        // Counted afresh for each case, after the step that ended the previous one.
        const size_t before = engine.SceneRoot().childCount();
        LevelLoad load = LevelLoader::LoadFile(file, engine.SceneRoot());
        EXPECT_EQ(load.root, nullptr);
        // The file exists, so a refusal must not be reported as an absent file.
        EXPECT_FALSE(load.missing);
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the file's path.
        EXPECT_EQ(load.error.rfind(file + ": ", 0), 0u) << load.error;
        EXPECT_NE(load.error.find(c.error), std::string::npos) << load.error;
        backend.Step();  // the half-built tree goes at the end of the frame
        // A refused file must leave no nodes behind under the scene root.
        EXPECT_EQ(engine.SceneRoot().childCount(), before);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(LevelLoaderTest, MissingFileIsReportedAsMissing) {
    // The name is given without an ending; the loader adds .json, as the message below shows.
    LevelLoad load = LevelLoader::Load("Levels/Level9999", engine.SceneRoot());
    EXPECT_EQ(load.root, nullptr);
    EXPECT_TRUE(load.missing);
    // Only the tail of the message is compared, since the folder in front of it depends on where
    // the resources are.
    EXPECT_NE(load.error.find("Level9999.json: file not found"), std::string::npos);
}

}  // namespace
}  // namespace unbroken::testing
