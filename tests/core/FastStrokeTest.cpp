// A brisk finger is followed whatever the frame rate: the stroke walks the whole way the finger
// went between two frames, judging every rule on the way. Every shipped level is played by its
// solution at 10,000 world units per second at 30 and at 60 frames per second; small figures
// with acute and obtuse corners, a junction and a roll-back are played at speeds from a slow
// finger to a fling; a press and a lift between two frames, and a lift far beyond the last
// position reported, are judged on the whole way too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/HintPath.h"
#include "support/LevelFixture.h"
#include "support/ShippedLevelSet.h"

namespace unbroken::testing {
namespace {

using engine::Vec3;

// The polyline at even spacing along it, its corners left out.
std::vector<Vec3> Resample(const std::vector<Vec3>& polyline, float spacing) {
    std::vector<Vec3> out{polyline.front()};
    float carried = 0;
    for (size_t i = 1; i < polyline.size(); ++i) {
        const Vec3 a = polyline[i - 1], d = polyline[i] - a;
        const float length = d.xy().Length();
        float at = spacing - carried;
        for (; at <= length; at += spacing) out.push_back(a + d * (at / length));
        carried = length - (at - spacing);
    }
    if (Vec3::Distance(out.back(), polyline.back()) > 1e-3f) out.push_back(polyline.back());
    return out;
}

class FastStroke : public LevelFixture {
  protected:
    // Plays the level built from `json` along `path` (world positions, pressed at the first) at
    // `speed` and `frameRate`, lifts at the end, and counts what the level reported.
    struct Outcome {
        int mistakes = 0;
        int completions = 0;
    };
    Outcome Play(const std::vector<Vec3>& path, float speed, float frameRate) {
        Outcome outcome;
        auto onError = host->onError.Subscribe([&] { ++outcome.mistakes; });
        auto onComplete = host->onLevelComplete.Subscribe([&] { ++outcome.completions; });
        HeadlessBackend finger(engine, 1 / frameRate);
        finger.SweepWorld(path, speed);
        finger.Release();
        finger.StepUntil([&] { return outcome.completions > 0 || outcome.mistakes > 0; },
                         static_cast<int>(4 * frameRate));
        finger.Step(2);
        host->onError.Unsubscribe(onError);
        host->onLevelComplete.Unsubscribe(onComplete);
        return outcome;
    }

    // The solution's way, a point every few units: at 10,000 units a second the finger passes
    // dozens of them between two frames, each reported as a sample.
    std::vector<Vec3> SolutionPath() const {
        std::vector<Vec3> path;
        for (float len = 0; len < level->hintLength(); len += 4)
            path.push_back(level->GetHintWorldPosition(len));
        path.push_back(level->GetHintWorldPosition(level->hintLength()));
        return path;
    }

    // The solution's way as a screen reports a finger seldom: its start, then a position every
    // `spacing` units from `phase` of a spacing on, and its end; the corners between are lost.
    std::vector<Vec3> Reports(float spacing, float phase) const {
        std::vector<Vec3> reports{level->GetHintWorldPosition(0)};
        for (float len = phase * spacing; len < level->hintLength(); len += spacing)
            if (len > 0) reports.push_back(level->GetHintWorldPosition(len));
        reports.push_back(level->GetHintWorldPosition(level->hintLength()));
        return reports;
    }

    // Plays `reports` (world positions, pressed at the first) as a touch screen reported them,
    // `perFrame` of them each frame, lifts at the end, and counts what the level reported.
    Outcome PlayReports(const std::vector<Vec3>& reports, int perFrame, float frameRate) {
        Outcome outcome;
        const engine::Subscription<> onError(host->onError, [&] { ++outcome.mistakes; });
        const engine::Subscription<> onComplete(host->onLevelComplete,
                                                [&] { ++outcome.completions; });
        HeadlessBackend finger(engine, 1 / frameRate);
        finger.Press(finger.WorldToScreen(reports.front()));
        finger.Step();
        for (size_t i = 1; i < reports.size(); ++i) {
            finger.Move(finger.WorldToScreen(reports[i]));
            if (i % perFrame == 0 || i + 1 == reports.size()) finger.Step();
        }
        finger.Release();
        finger.StepUntil([&] { return outcome.completions > 0 || outcome.mistakes > 0; },
                         static_cast<int>(4 * frameRate));
        finger.Step(2);
        return outcome;
    }

    // The file of a shipped level of the play order: its name and contents.
    static std::pair<std::string, nlohmann::json> ReadShipped(int number) {
        char name[32];
        std::snprintf(name, sizeof name, "Level%04d", number);
        std::ifstream file(engine::Resources::Root() + "/Levels/" + name + ".json");
        if (!file) return {name, nullptr};
        return {name, nlohmann::json::parse(file)};
    }

    // A level read once and placed again for each way it is played, with its hearts full, as a
    // fresh load would place it.
    void Place(const nlohmann::json& json, const std::string& name) {
        host->ResetLifeCount();
        LevelLoad load = LevelLoader::Build(json, name, engine.SceneRoot());
        ASSERT_NE(load.root, nullptr) << load.error;
        load.root->SetActive(true);
        level = load.level;
        backend.Step();
    }

    void Unload() {
        level->node().Destroy();
        level = nullptr;
        backend.Step();
    }
};

// The shipped play order, in shards that run side by side; the sanitizer build plays a sample
// (support/ShippedLevelSet.h).
class FastStrokeLevels : public FastStroke, public ::testing::WithParamInterface<int> {};

TEST_P(FastStrokeLevels, CompleteByTheirSolutionAtTenThousandUnitsASecondAt30And60Fps) {
    GameSettings::Reset();
    const std::vector<int> order = GameSettings::Instance().levelOrders;
    ASSERT_FALSE(order.empty());
    constexpr float Speed = 10000;
    // Every frame of the stroke logs a line; kept out of the test's output.
    engine::LogCapture log;
    for (const int number : LevelsToPlay(order, GetParam())) {
        const auto [name, json] = ReadShipped(number);
        ASSERT_FALSE(json.is_null()) << name;
        for (const float fps : {30.0f, 60.0f}) {
            SCOPED_TRACE(name + " at " + std::to_string(static_cast<int>(fps)) + " fps");
            ASSERT_NO_FATAL_FAILURE(Place(json, name));
            const Outcome outcome = Play(SolutionPath(), Speed, fps);
            EXPECT_EQ(outcome.mistakes, 0);
            EXPECT_EQ(outcome.completions, 1);
            Unload();
            log.Clear();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, FastStrokeLevels, ::testing::Range(0, LevelShards));

// A page that hands over one touch position a frame reports a brisk finger seldom: positions
// 60 or 90 world units apart along the way, the corners between them never reported. The
// stroke follows the figure round them. Each level is read once and played every way; the
// sanitizer build plays its sample one way a level.
class SparseReportLevels : public FastStroke, public ::testing::WithParamInterface<int> {};

TEST_P(SparseReportLevels, CompleteByTheirSolutionReported60And90UnitsApartAt30And60Fps) {
    GameSettings::Reset();
    const std::vector<int> order = GameSettings::Instance().levelOrders;
    ASSERT_FALSE(order.empty());
    struct Way {
        float spacing, fps, phase;  // phase: where the reports start, in spacings
    };
    std::vector<Way> ways;
    for (const float spacing : {60.0f, 90.0f})
        for (const float fps : {30.0f, 60.0f})
            for (const float phase : {0.0f, 1 / 3.0f, 2 / 3.0f})
                ways.push_back({spacing, fps, phase});
    engine::LogCapture log;
    size_t played = 0;
    for (const int number : LevelsToPlay(order, GetParam())) {
        const auto [name, json] = ReadShipped(number);
        ASSERT_FALSE(json.is_null()) << name;
        // The sanitizer build plays each level of its sample one way, the ways taken in turn
        // over the whole sample.
        std::vector<Way> mine = ways;
        const size_t sampled = static_cast<size_t>(GetParam()) + LevelShards * played++;
        if (!PlaysEveryLevel()) mine = {ways[sampled % ways.size()]};
        for (const Way& way : mine) {
            SCOPED_TRACE(name + " reported " + std::to_string(static_cast<int>(way.spacing)) +
                         " units apart from " +
                         std::to_string(static_cast<int>(way.phase * way.spacing)) + " at " +
                         std::to_string(static_cast<int>(way.fps)) + " fps");
            ASSERT_NO_FATAL_FAILURE(Place(json, name));
            const Outcome outcome = PlayReports(Reports(way.spacing, way.phase), 1, way.fps);
            EXPECT_EQ(outcome.mistakes, 0);
            EXPECT_EQ(outcome.completions, 1);
            Unload();
            log.Clear();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, SparseReportLevels, ::testing::Range(0, LevelShards));

struct FigureCase {
    const char* name;
    std::vector<FigurePoint> points;
    std::vector<std::string> lines;
    // The finger's way: figure point names, or "name@f" for the point a fraction f of the way
    // from the previous stop to the named point. Empty: the figure's solution along its lines.
    std::vector<std::string> path;
    std::vector<std::string> hintOrder = {};
    // Lines drawn as arcs of this radius.
    std::vector<std::string> arcs = {};
    float arcRadius = 0;
};

// Failures name the figure rather than dump its bytes.
void PrintTo(const FigureCase& c, std::ostream* os) {
    *os << c.name;
}

nlohmann::json CaseFigure(const FigureCase& c) {
    nlohmann::json json = Figure(c.points, c.lines, c.hintOrder);
    for (auto& line : json["lines"])
        if (std::find(c.arcs.begin(), c.arcs.end(), line["name"]) != c.arcs.end()) {
            line["gameLineType"] = "CirclePart";
            line["radius"] = c.arcRadius;
            line["partCount"] = 12;
        }
    return json;
}

std::vector<FigureCase> FigureCases() {
    return {
        // A sharp V: about 19 degrees at its bottom corner.
        {"AcuteCorner",
         {{"A", -100, 300}, {"B", 0, -300}, {"C", 100, 300}},
         {"A-B", "B-C"},
         {"A", "B", "C"}},
        // A wide bend of 135 degrees.
        {"ObtuseCorner",
         {{"A", -300, 0}, {"B", 0, 0}, {"C", 220, 220}},
         {"A-B", "B-C"},
         {"A", "B", "C"}},
        // A bow tie: the stroke passes its middle junction twice, on one side each time.
        {"Junction",
         {{"L1", -300, 200}, {"L2", -300, -200}, {"M", 0, 0}, {"R1", 300, 200}, {"R2", 300, -200}},
         {"L1-L2", "L2-M", "M-L1", "M-R1", "R1-R2", "R2-M"},
         {"L1", "L2", "M", "R2", "R1", "M", "L1"}},
        // Most of the way up a roof's side, back down most of the way, then on over the roof.
        {"RollBack",
         {{"A", -300, -200}, {"B", 0, 200}, {"C", 300, -200}},
         {"A-B", "B-C"},
         {"A", "B@0.8", "A@0.7", "B", "C"}},
        // Nearly down to the sharp V's corner, back up most of the way, then on round it: close
        // to the corner the finger going back is near the other line too.
        {"AcuteRollBack",
         {{"A", -100, 300}, {"B", 0, -300}, {"C", 100, 300}},
         {"A-B", "B-C"},
         {"A", "B@0.9", "A@0.8", "B", "C"}},
        // Sharp peaks one after the other, about 19 degrees each.
        {"Zigzag",
         {{"A", -300, -300},
          {"B", -200, 300},
          {"C", -100, -300},
          {"D", 0, 300},
          {"E", 100, -300},
          {"F", 200, 300},
          {"G", 300, -300}},
         {"A-B", "B-C", "C-D", "D-E", "E-F", "F-G"},
         {"A", "B", "C", "D", "E", "F", "G"}},
        // A star: sharp tips, and a junction of four lines at each corner of the pentagon inside
        // that the stroke passes twice without crossing itself.
        {"Star",
         {{"O0", 0, 340},
          {"O1", -323, 105},
          {"O2", -200, -275},
          {"O3", 200, -275},
          {"O4", 323, 105},
          {"I0", -76, 105},
          {"I1", -124, -40},
          {"I2", 0, -130},
          {"I3", 124, -40},
          {"I4", 76, 105}},
         {"O0-I0", "O0-I4", "O1-I0", "O1-I1", "O2-I1", "O2-I2", "O3-I2", "O3-I3", "O4-I3", "O4-I4",
          "I0-I1", "I1-I2", "I2-I3", "I3-I4", "I4-I0"},
         {},
         {"I0", "O0", "I4", "O4", "I3", "O3", "I2", "O2", "I1", "O1", "I0", "I1", "I2", "I3", "I4",
          "I0"}},
        // A heart: its two lobes, arcs, meet in a sharp cusp at the top.
        {"AcuteCusp",
         {{"B", 0, -380}, {"L", -380, 100}, {"D", 0, 160}, {"R", 380, 100}},
         {"B-L", "L-D", "D-R", "R-B"},
         {},
         {"B", "L", "D", "R", "B"},
         {"L-D", "D-R"},
         200},
    };
}

std::vector<Vec3> CasePath(const FigureCase& c, const std::function<Vec3(std::string)>& at) {
    std::vector<Vec3> path;
    for (const std::string& stop : c.path) {
        const auto sign = stop.find('@');
        if (sign == std::string::npos) {
            path.push_back(at(stop));
            continue;
        }
        const float f = std::stof(stop.substr(sign + 1));
        const Vec3 target = at(stop.substr(0, sign));
        path.push_back(path.back() + (target - path.back()) * f);
    }
    return path;
}

struct SpeedCase {
    float speed;  // world units per second
    float fps;
};

class FastStrokeFigures : public FastStroke,
                          public ::testing::WithParamInterface<std::tuple<FigureCase, SpeedCase>> {
};

TEST_P(FastStrokeFigures, CompletesWithoutAMistake) {
    const auto& [figure, speed] = GetParam();
    Load(CaseFigure(figure));
    const Outcome outcome =
        Play(figure.path.empty() ? SolutionPath()
                                 : CasePath(figure, [&](const std::string& n) { return At(n); }),
             speed.speed, speed.fps);
    EXPECT_EQ(outcome.mistakes, 0);
    EXPECT_EQ(outcome.completions, 1);
    EXPECT_TRUE(level->complete);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, FastStrokeFigures,
    ::testing::Combine(::testing::ValuesIn(FigureCases()),
                       ::testing::Values(SpeedCase{300, 60}, SpeedCase{1500, 60},
                                         SpeedCase{5000, 60}, SpeedCase{10000, 30},
                                         SpeedCase{30000, 60}, SpeedCase{100000, 30})),
    [](const auto& info) {
        const SpeedCase s = std::get<1>(info.param);
        return std::string(std::get<0>(info.param).name) + "At" +
               std::to_string(static_cast<int>(s.speed)) + "UnitsPerSecond" +
               std::to_string(static_cast<int>(s.fps)) + "Fps";
    });

struct SparseCase {
    float spacing;  // world units between two reported positions, one reported a frame
    float fps;
};

class SparseReportFigures
    : public FastStroke,
      public ::testing::WithParamInterface<std::tuple<FigureCase, SparseCase>> {};

TEST_P(SparseReportFigures, CompletesWithoutAMistake) {
    // The finger's way reported every `spacing` units along it, starting at three places within
    // a spacing, so the corners fall at different places between two reports.
    const auto& [figure, sparse] = GetParam();
    for (const float phase : {0.0f, 1 / 3.0f, 2 / 3.0f}) {
        SCOPED_TRACE("reported from " + std::to_string(phase * sparse.spacing));
        host->ResetLifeCount();
        Load(CaseFigure(figure));
        std::vector<Vec3> reports;
        if (figure.path.empty()) {
            reports = Reports(sparse.spacing, phase);
        } else {
            const std::vector<Vec3> way =
                CasePath(figure, [&](const std::string& n) { return At(n); });
            const std::vector<Vec3> fine = Resample(way, sparse.spacing / 30);
            reports.push_back(fine.front());
            for (size_t i = static_cast<size_t>(phase * 30); i < fine.size(); i += 30)
                if (i > 0) reports.push_back(fine[i]);
            reports.push_back(fine.back());
        }
        const Outcome outcome = PlayReports(reports, 1, sparse.fps);
        EXPECT_EQ(outcome.mistakes, 0);
        EXPECT_EQ(outcome.completions, 1);
        EXPECT_TRUE(level->complete);
        Unload();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spacings, SparseReportFigures,
    ::testing::Combine(::testing::ValuesIn(FigureCases()),
                       ::testing::Values(SparseCase{30, 60}, SparseCase{60, 30}, SparseCase{60, 60},
                                         SparseCase{90, 30}, SparseCase{90, 60})),
    [](const auto& info) {
        const SparseCase s = std::get<1>(info.param);
        return std::string(std::get<0>(info.param).name) + "Reported" +
               std::to_string(static_cast<int>(s.spacing)) + "UnitsApartAt" +
               std::to_string(static_cast<int>(s.fps)) + "Fps";
    });

// A figure a finger may go round in one frame: a triangle.
nlohmann::json Triangle() {
    return Figure({{"A", -300, -250}, {"B", 300, -250}, {"C", 0, 300}}, {"A-B", "B-C", "C-A"});
}

TEST_F(FastStroke, APressAndALiftBetweenTwoFramesAreJudgedOnTheWholeWay) {
    struct Case {
        const char* name;
        std::vector<std::string> way;
        bool completes;
    };
    // Round the whole triangle, or along one side only (the lift ends that stroke as a mistake).
    for (const Case& c : {Case{"round the triangle", {"A", "B", "C", "A"}, true},
                          Case{"one side", {"A", "B"}, false}}) {
        SCOPED_TRACE(c.name);
        host->ResetLifeCount();
        Load(Triangle());
        int mistakes = 0, completions = 0;
        auto onError = host->onError.Subscribe([&] { ++mistakes; });
        auto onComplete = host->onLevelComplete.Subscribe([&] { ++completions; });
        std::vector<Vec3> way;
        for (const std::string& n : c.way) way.push_back(At(n));
        backend.Press(backend.WorldToScreen(way.front()));
        for (const Vec3& p : Resample(way, 40)) backend.Move(backend.WorldToScreen(p));
        backend.Release();
        backend.Step(30);
        EXPECT_EQ(completions, c.completes ? 1 : 0);
        EXPECT_EQ(mistakes, c.completes ? 0 : 1);
        host->onError.Unsubscribe(onError);
        host->onLevelComplete.Unsubscribe(onComplete);
        Unload();
    }
}

TEST_F(FastStroke, ALiftFarBeyondTheLastPositionIsJudgedOnTheWayToIt) {
    // Traced round to a little past C, the finger is reported next where it is lifted, back at
    // A: the way there finishes the figure.
    Load(Triangle());
    int mistakes = 0, completions = 0;
    auto onError = host->onError.Subscribe([&] { ++mistakes; });
    auto onComplete = host->onLevelComplete.Subscribe([&] { ++completions; });
    const Vec3 pastC = At("C") + (At("A") - At("C")) * 0.1f;
    backend.DragWorld({At("A"), At("B"), At("C"), pastC}, 600);
    ASSERT_EQ(mistakes, 0);
    ASSERT_FALSE(level->complete);
    backend.Move(backend.WorldToScreen(At("A")));
    backend.Release();
    backend.Step(30);
    EXPECT_EQ(mistakes, 0);
    EXPECT_EQ(completions, 1);
    host->onError.Unsubscribe(onError);
    host->onLevelComplete.Unsubscribe(onComplete);
}

}  // namespace
}  // namespace unbroken::testing
