// The solution path (its length and positions along it) and the authoring commands that check a
// level and write the solution order into its lines.
#include <algorithm>
#include <cmath>

#include "core/BaseLevel.h"
#include "core/GameLine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"

namespace unbroken {

using engine::Vec3;

namespace {

std::string NameOf(const engine::Node* node) {
    return node ? node->name : std::string("null");
}

}  // namespace

// Null entries are skipped here and in GetHintWorldPosition, so both measure the same path.
void BaseLevel::CalcHintLength() {
    _hintLength = 0;
    for (GameLine* line : hintOrderLines)
        if (line) _hintLength += line->lineLength;
}

Vec3 BaseLevel::GetHintWorldPosition(float len) const {
    // The hint task can outlive the level, so a level that is going away answers with a zero
    // vector before its node or lines are touched.
    if (!Life()->alive || IsDestroying()) return {};
    float covered = 0;
    GameLine* lastLine = nullptr;
    for (GameLine* line : hintOrderLines) {
        if (!line) continue;
        lastLine = line;
        const float length = line->lineLength;
        // Covered is the length of the lines already passed. With lines of 100 and 50, a len of
        // 120 passes the first and lies 20 into the second. A len exactly at a join belongs to the
        // earlier line, and lines of zero length are never chosen.
        if (len <= covered + length && length > 0) {
            // A line the solution enters at pointB is measured from its other end: in the same
            // example, 100 + 50 - 120 gives 30 instead of 20.
            const Vec3 local = line->pointB == line->orderA
                                   ? line->GetPointPositionByLength(covered + length - len)
                                   : line->GetPointPositionByLength(len - covered);
            return line->node().TransformPoint(local);
        }
        covered += length;
    }
    if (!lastLine) return {};
    return lastLine->node().TransformPoint(
        lastLine->GetPointPositionByLength(lastLine->lineLength));
}

// Walks the solution from its first point and records in each line where it is entered and left.
// It does not check that a line touches the point reached so far, so hintOrderLines must already
// be a connected chain. An empty hintOrder succeeds and writes nothing.
bool BaseLevel::SetOrder() {
    engine::Node* c = FirstPoint();
    if (!c) return true;
    for (GameLine* line : hintOrderLines) {
        if (!line) {
            engine::Log::Error("Invalid line in " + node().name);
            return false;
        }
        // The exit is whichever end is not the entry: entering at P1 a line with pointA P2 and
        // pointB P1 leaves at P2, which is then the next line's entry.
        line->orderA = c;
        c = line->pointA == c ? line->pointB.Get() : line->pointA.Get();
        line->orderB = c;
    }
    return true;
}

bool BaseLevel::Validate() {
    engine::Log::Info("Start validate " + node().name);
    if (hintOrder.empty()) {
        engine::Log::Error("Hint order empty! " + node().name);
        return false;
    }
    bool failed = false;
    std::vector<GameLine*> found;
    // Each neighbouring pair of points needs a line, so four points give three lines. The loop
    // goes on after a failure so that one run logs each missing pair.
    for (size_t i = 1; i < hintOrder.size(); ++i) {
        const engine::Node* a = hintOrder[i - 1].Get();
        const engine::Node* b = hintOrder[i].Get();
        GameLine* line = GetLineByControlPoints(a, b);
        if (!line) {
            engine::Log::Error("Cannot found pair for: " + NameOf(a) + " - " + NameOf(b));
            failed = true;
        }
        found.push_back(line);
    }
    // The list is replaced even when validation fails; only the entry and exit points wait for a
    // clean result.
    hintOrderLines = found;
    for (size_t i = 0; i < found.size(); ++i)
        for (size_t j = i + 1; j < found.size(); ++j)
            if (found[i] == found[j]) {
                engine::Log::Error("Check level for dublicate lines " + node().name);
                failed = true;
            }
    if (failed) return false;
    return SetOrder();
}

bool BaseLevel::CheckForDoubles() {
    const engine::Node* source = nullptr;
    for (const auto& child : node().children())
        if (child->name == "Source") {
            source = child.get();
            break;
        }
    // Without a "Source" child the check passes at once, and the lines are not examined either.
    if (!source) return true;
    bool ok = true;
    std::vector<const engine::Node*> points;
    // Children that carry an Image are not counted as figure points.
    for (const auto& child : source->children())
        if (!child->GetComponent<engine::Image>()) points.push_back(child.get());
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
            if (Vec3::Distance(points[i]->localPosition(), points[j]->localPosition()) < 50) {
                engine::Log::Error("Dublicate points: " + points[i]->name + " = " +
                                   points[j]->name);
                ok = false;
            }

    std::vector<GameLine*> lines;
    CollectLines(lines);
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t j = i + 1; j < lines.size(); ++j) {
            const GameLine& a = *lines[i];
            const GameLine& b = *lines[j];
            // Direction does not matter: a line from P1 to P2 has the same ends as one from P2 to
            // P1. Such a pair is still allowed when the types differ, or when both are circle
            // parts with different flip.
            const bool sameEnds = (a.pointA == b.pointA && a.pointB == b.pointB) ||
                                  (a.pointA == b.pointB && a.pointB == b.pointA);
            if (!sameEnds || a.gameLineType != b.gameLineType) continue;
            if (a.gameLineType == GameLine::GameLineTypes::CirclePart && a.flip != b.flip) continue;
            engine::Log::Error("Dublicate lines: " + a.node().name + " = " + b.node().name);
            ok = false;
        }
    for (GameLine* line : lines) {
        // Testing pointA first keeps a line with two null ends out of this message; it is reported
        // by the two null checks below instead.
        if (line->pointA && line->pointA == line->pointB) {
            engine::Log::Error("One point A & B in line: " + line->node().name);
            ok = false;
        }
        if (!line->pointA) {
            engine::Log::Error("One point A is NULL line: " + line->node().name);
            ok = false;
        }
        if (!line->pointB) {
            engine::Log::Error("One point B is NULL line: " + line->node().name);
            ok = false;
        }
    }
    return ok;
}

}  // namespace unbroken
