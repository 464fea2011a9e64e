// At every corner of every shipped level the stroke stays with the finger: traced into a corner
// along one line and dragged straight back along it, the stroke rolls back (or, at a junction,
// waits there) instead of climbing the corner's other line; dragged on along the other line, it
// follows onto it. Acute and obtuse corners both take part. The sanitizer build plays a sample of
// the levels (support/ShippedLevelSet.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "support/LevelFixture.h"
#include "support/ShippedLevelSet.h"

namespace unbroken::testing {
namespace {

using engine::Vec3;

// Level0000 is the fallback figure, placed only when a template is missing.
std::vector<std::string> CornerLevelNames() {
    std::vector<std::string> names = ShippedLevelNames();
    std::erase(names, "Level0000");
    return names;
}

// A line's samples in world space, starting at the given end.
std::vector<Vec3> WorldSamples(const GameLine& line, const engine::Node* from) {
    std::vector<Vec3> out;
    for (const Vec3& s : line.Samples()) out.push_back(line.node().TransformPoint(s));
    // Samples run from the A end to the B end, so a walk from B needs them reversed. A node that
    // is neither end would count as B, so callers pass one of the two.
    if (line.pointA.Get() != from) std::reverse(out.begin(), out.end());
    return out;
}

// Projects p onto each segment, clamps to the segment's ends and keeps the smallest distance. For
// (0,0) to (100,0) and p = (120,30), t = 12000 / 10000 = 1.2 is clamped to 1, which gives a
// distance of about 36. With fewer than two points the result stays infinite.
float DistanceToPolyline(Vec3 p, const std::vector<Vec3>& polyline) {
    float best = INFINITY;
    for (size_t i = 1; i < polyline.size(); ++i) {
        const Vec3 a = polyline[i - 1], d = polyline[i] - a;
        const float lengthSq = d.SqrLength();
        // A zero-length segment has no direction to project on; t = 0 measures to its start and
        // avoids dividing by zero.
        const float t = lengthSq > 0 ? std::clamp(Vec3::Dot(p - a, d) / lengthSq, 0.0f, 1.0f) : 0;
        best = std::min(best, Vec3::Distance(p, a + d * t));
    }
    return best;
}

// The polyline from its start up to the given fraction of its length.
std::vector<Vec3> Part(const std::vector<Vec3>& polyline, float fraction) {
    float total = 0;
    for (size_t i = 1; i < polyline.size(); ++i)
        total += Vec3::Distance(polyline[i - 1], polyline[i]);
    // The start is included even for a fraction of 0, and front() needs a polyline with at least
    // one point.
    std::vector<Vec3> out{polyline.front()};
    float left = total * fraction;
    for (size_t i = 1; i < polyline.size() && left > 0; ++i) {
        const float piece = Vec3::Distance(polyline[i - 1], polyline[i]);
        // The last piece is cut where the remaining length runs out. With points at 0, 50 and 100
        // and a fraction of 0.6, 60 is left at first: the first 50 goes in whole, then 10 / 50 of
        // the second piece ends the result at 60.
        out.push_back(piece <= left
                          ? polyline[i]
                          : polyline[i - 1] + (polyline[i] - polyline[i - 1]) * (left / piece));
        // After a cut piece this drops to zero or below, which ends the loop.
        left -= piece;
    }
    return out;
}

// Named, so that a failure says which corner it was.
struct Corner {
    std::string point;
    std::string in;   // the line the stroke comes in on
    std::string out;  // the other line at the corner
    float angle;      // degrees between the two lines at the corner
};

class CornerLevels : public LevelFixture {
  protected:
    // The new level is built before the old one is destroyed, so a failed load returns with the
    // old level still in place. After a successful call, nodes, lines and control points taken
    // from the previous level must not be used.
    void LoadShipped(const std::string& name) {
        LevelLoad load = LevelLoader::Load("Levels/" + name, engine.SceneRoot());
        ASSERT_NE(load.root, nullptr) << load.error;
        if (_root) _root->Destroy();
        _root = load.root;
        // A loaded root arrives inactive and has to be switched on before the level can play.
        _root->SetActive(true);
        level = load.level;
        host->ResetLifeCount();
        // Destroyed nodes leave at the end of a frame, so this step clears the previous level
        // away.
        backend.Step();
    }

    // A pair of lines appears once for each way in, because the two directions are different
    // strokes. Three lines meeting at a point therefore give 3 * 2 = 6 corners there.
    std::vector<Corner> Corners() {
        std::vector<Corner> corners;
        for (GameLine* in : level->gameLines())
            for (GameLine* out : level->gameLines()) {
                if (in == out) continue;
                for (const engine::Node* p : {in->pointA.Get(), in->pointB.Get()}) {
                    if (out->pointA.Get() != p && out->pointB.Get() != p) continue;
                    const auto a = WorldSamples(*in, p), b = WorldSamples(*out, p);
                    // Both sample lists begin at the shared point, so both directions lead away
                    // from it: a straight passage measures 180 degrees and a sharp turn back a
                    // small angle. On an arc only the first chord counts.
                    const Vec3 u = (a[1] - a[0]).Normalized(), v = (b[1] - b[0]).Normalized();
                    // Rounding can push the dot product of two unit vectors just past 1, where
                    // acos would give NaN.
                    const float angle = std::acos(std::clamp(Vec3::Dot(u, v), -1.0f, 1.0f)) * 180 /
                                        static_cast<float>(M_PI);
                    corners.push_back({p->name, in->node().name, out->node().name, angle});
                }
            }
        return corners;
    }

    GameLine& Line(const std::string& name) const {
        for (GameLine* line : level->gameLines())
            if (line->node().name == name) return *line;
        throw std::runtime_error("no line " + name);
    }

    // The tip is kept in screen coordinates and is converted so that it can be compared with world
    // samples. It can be read only while touchPosition is set.
    Vec3 Tip() const {
        return engine.camera.ScreenToWorldPoint(level->lineDraw->touchPosition->xy());
    }

    engine::Node* _root = nullptr;
};

class CornerTracing : public CornerLevels, public ::testing::WithParamInterface<int> {
  protected:
    // Drives both legs at every corner of the loaded level. The level is loaded once: lifting the
    // finger mid-stroke counts a mistake and clears the stroke, which leaves the level as a fresh
    // load does once the lives are refilled.
    void TraceEveryCorner(const std::string& levelName);
};

void CornerTracing::TraceEveryCorner(const std::string& levelName) {
    const float reach = 3 * GameSettings::Instance().pointRadius;
    for (const Corner& corner : Corners()) {
        for (const char* legName : {"back along the traced line", "on along the other line"}) {
            SCOPED_TRACE(levelName + " corner " + corner.point + " from " + corner.in + " to " +
                         corner.out + ", " + std::to_string(std::lround(corner.angle)) +
                         " degrees, " + legName);
            host->ResetLifeCount();
            ASSERT_EQ(level->currentControlPoint, nullptr)
                << "the last leg's stroke was not cleared";
            const GameLine& lineIn = Line(corner.in);
            const GameLine& lineOut = Line(corner.out);
            const engine::Node* cornerNode =
                lineIn.pointA->name == corner.point ? lineIn.pointA.Get() : lineIn.pointB.Get();
            const engine::Node* start =
                lineIn.pointA.Get() == cornerNode ? lineIn.pointB.Get() : lineIn.pointA.Get();
            const std::vector<Vec3> in = WorldSamples(lineIn, start);
            const std::vector<Vec3> out = WorldSamples(lineOut, cornerNode);
            const bool back = legName[0] == 'b';
            const std::vector<Vec3> path =
                back ? std::vector<Vec3>(in.rbegin(), in.rend()) : Part(out, 0.6f);
            const std::vector<Vec3>& lineOfTip = back ? in : out;

            int mistakes = 0;
            engine::Subscription<> onError(host->onError, [&] { ++mistakes; });
            backend.DragWorld(in, 480);
            for (size_t i = 1; i < path.size(); ++i) {
                Vec3 a = path[i - 1], b = path[i];
                for (int k = 1; k <= 10; ++k) backend.DragWorld({a + (b - a) * (k / 10.0f)}, 480);
            }
            backend.Step(10);  // the finger holds still

            ASSERT_TRUE(level->currentControlPoint) << "the stroke is still in progress";
            EXPECT_EQ(mistakes, 0);
            // A junction is never rolled back past: there the stroke waits at the junction
            // instead of following the finger back.
            const ControlPoint* cornerPoint = level->GetControlPointByTransform(cornerNode);
            ASSERT_NE(cornerPoint, nullptr);
            const Vec3 expected =
                back && cornerPoint->maxCount > 1 ? cornerNode->position() : path.back();
            EXPECT_LT(Vec3::Distance(Tip(), expected), reach)
                << "the stroke ran away from the finger";
            EXPECT_LT(DistanceToPolyline(Tip(), lineOfTip), 4.0f)
                << "the stroke's tip left the line the finger is on";
            onError.Reset();
            backend.Release();
            backend.Step(2);
        }
    }
}

TEST_P(CornerTracing, StrokeRollsBackAlongTheTracedLineAndFollowsOntoTheOther) {
    // Every frame of the stroke logs a line; kept out of the test's output.
    engine::LogCapture log;
    for (const std::string& name : LevelsToPlay(CornerLevelNames(), GetParam())) {
        LoadShipped(name);
        if (HasFatalFailure()) return;
        TraceEveryCorner(name);  // a failed leg ends its level; the next level loads afresh
        backend.Release();
        backend.Step(2);
        log.Clear();
    }
}

TEST_F(CornerLevels, ShippedCornersIncludeAcuteAndObtuseOnes) {
    // The suite above checks both kinds of corner only if the shipped figures have both.
    int acute = 0, obtuse = 0;
    for (const std::string& name : CornerLevelNames()) {
        LoadShipped(name);
        for (const Corner& corner : Corners()) (corner.angle < 90 ? acute : obtuse) += 1;
    }
    EXPECT_GT(acute, 0);
    EXPECT_GT(obtuse, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CornerTracing, ::testing::Range(0, LevelShards));

}  // namespace
}  // namespace unbroken::testing
