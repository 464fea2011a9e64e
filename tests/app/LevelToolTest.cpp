// The level tool over real files: the shipped levels pass, broken files fail with their name,
// and set-order rewrites a file's solution ends from its hint order.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/Resources.h"
#include "support/RunBinary.h"

using unbroken::testing::RunLevelTool;
using unbroken::testing::TempDir;

namespace {

// Drives the level tool through RunLevelTool and judges it by exit status, printed output and the
// files it leaves behind. The validate tests feed it the shipped levels from ShippedLevels and
// then damaged variants next to one sound file. The set-order and bake-icons tests run it on a
// small level and parse what it wrote. Tests that write files do so in their own TempDir, and
// Triangle is the sound level that two of them start from.
std::vector<std::string> ShippedLevels() {
    std::vector<std::string> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::Resources::Root() + "/Levels"))
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    // Directory iteration has no specified order; sorting gives the tool the same argument order
    // on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// The hint order walks each line against its declared direction (B to A over AB, A to C over CA, C
// to B over BC), so set-order cannot pass by copying pointA and pointB.
const char* const Triangle =
    R"({"points": [{"name": "A", "x": -200, "y": -150}, {"name": "B", "x": 0, "y": 200},
                                   {"name": "C", "x": 200, "y": -150}],
                        "lines": [{"name": "AB", "pointA": "A", "pointB": "B"},
                                  {"name": "BC", "pointA": "B", "pointB": "C"},
                                  {"name": "CA", "pointA": "C", "pointB": "A"}],
                        "hintOrder": ["B", "A", "C", "B"]})";

}  // namespace

TEST(LevelTool, EveryShippedLevelValidates) {
    std::vector<std::string> args{"validate"};
    const auto files = ShippedLevels();
    ASSERT_GE(files.size(), 13u);  // the placeholder and at least twelve figures
    args.insert(args.end(), files.begin(), files.end());
    const auto run = RunLevelTool(args);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(std::to_string(files.size()) + " of " + std::to_string(files.size()) +
                              " files passed"),
              std::string::npos)
        << run.output;
}

TEST(LevelTool, BrokenFilesFailAndAreNamed) {
    TempDir dir;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool reads it.
    std::ofstream(dir.File("Good.json")) << Triangle;
    std::ofstream(dir.File("NotJson.json")) << "{\"points\": [";
    std::ofstream(dir.File("MissingPoint.json"))
        << R"({"points": [{"name": "A", "x": 0, "y": 0}], "lines": [{"name": "AX", "pointA": "A", "pointB": "X"}]})";
    // Refused while it is read, before a hundred million parts are built.
    std::string huge = Triangle;
    // The first match lies in line AB, which is why the expected message names 'AB'.
    const std::string end = R"("pointB": "B")";
    huge.replace(huge.find(end), end.size(), end + R"(, "partCount": 1e8)");
    std::ofstream(dir.File("HugePartCount.json")) << huge;
    // 1e999 fits JSON's grammar but overflows a double, and is expected to be reported as invalid
    // JSON.
    std::ofstream(dir.File("HugeNumber.json"))
        << R"({"points": [{"name": "A", "x": 1e999, "y": 0}]})";
    const auto run = RunLevelTool({"validate", dir.File("Good.json"), dir.File("NotJson.json"),
                                   dir.File("MissingPoint.json"), dir.File("HugePartCount.json"),
                                   dir.File("HugeNumber.json")});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("NotJson.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("MissingPoint.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("HugePartCount.json: line 'AB': 'partCount' must be a whole number"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("HugeNumber.json: invalid JSON"), std::string::npos) << run.output;
    // Only Good.json passes, and the total of 5 shows that a broken file does not stop the others
    // from being checked.
    EXPECT_NE(run.output.find("1 of 5 files passed"), std::string::npos) << run.output;
}

TEST(LevelTool, SetOrderWritesEachLineEntryEndFromTheHintOrder) {
    TempDir dir;
    const std::string file = dir.File("Triangle.json");
    std::ofstream(file) << Triangle;
    const auto run = RunLevelTool({"set-order", file});
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(file);
    const auto level = nlohmann::json::parse(in);
    // Steps B-A, A-C and C-B of the hint order use AB, CA and BC in turn.
    EXPECT_EQ(level["hintOrderLines"], (nlohmann::json{"AB", "CA", "BC"}));
    std::map<std::string, std::pair<std::string, std::string>> order;
    // Keyed by name, so the checks don't depend on the order of lines in the file.
    for (const auto& line : level["lines"]) order[line["name"]] = {line["orderA"], line["orderB"]};
    EXPECT_EQ(order["AB"], (std::pair<std::string, std::string>{"B", "A"}));
    EXPECT_EQ(order["CA"], (std::pair<std::string, std::string>{"A", "C"}));
    EXPECT_EQ(order["BC"], (std::pair<std::string, std::string>{"C", "B"}));
    EXPECT_EQ(RunLevelTool({"validate", file}).status, 0);
}

// A baked picture draws an arc as the level does, along its circle: no chord of the arc's
// polyline strays from the circle by more than a unit, even where the arc has few parts.
TEST(LevelTool, BakedIconsFollowAnArcsCircle) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("Levels"));
    const std::string file = dir.File("Levels/Level0001.json");
    // The ends are 400 apart, twice the radius, so the arc is a half circle centred on the origin.
    // Four straight parts would span 45 degrees each, with midpoints only 200 * cos(22.5°), about
    // 184.8, from the centre.
    std::ofstream(file)
        << R"({"points": [{"name": "A", "x": -200, "y": 0}, {"name": "B", "x": 200, "y": 0}],
        "lines": [{"name": "AB", "pointA": "A", "pointB": "B", "gameLineType": "CirclePart",
                   "radius": 200, "partCount": 4},
                  {"name": "BA", "pointA": "B", "pointB": "A"}],
        "hintOrder": ["A", "B", "A"], "hintOrderLines": ["AB", "BA"]})";
    const auto run = RunLevelTool({"bake-icons", file});
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(dir.File("LevelIcons/Level0001.svg"));
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t arcs = 0;
    for (size_t at = svg.find("points=\""); at != std::string::npos;
         at = svg.find("points=\"", at + 1)) {
        // The opening text points=" is 8 characters long, so the value runs from at + 8 up to the
        // next quote.
        std::istringstream points(svg.substr(at + 8, svg.find('"', at + 8) - at - 8));
        std::vector<std::pair<double, double>> p;
        double x = 0, y = 0;
        char comma = 0;
        while (points >> x >> comma >> y) p.emplace_back(x, y);
        if (p.size() <= 2) continue;  // the straight line
        ++arcs;
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            const double mx = (p[i].first + p[i + 1].first) / 2;
            const double my = (p[i].second + p[i + 1].second) / 2;
            // A chord comes closest to the centre at its midpoint, so testing that one point
            // covers the whole chord.
            EXPECT_GT(std::hypot(mx, my), 199) << "a chord cuts into the circle at " << i;
        }
    }
    // Without this count, a picture with no arc would skip the distance checks and pass.
    EXPECT_EQ(arcs, 1u) << svg;
}
