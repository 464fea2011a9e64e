// Level start and the control-point graph: one control point per figure point that a line
// touches, chains of points along every line, and the tidying pass near junctions.
#include "core/BaseLevel.h"

#include <algorithm>
#include <cstdio>

#include "common/MathExt.h"
#include "config/GameSettings.h"
#include "core/ControlPoint.h"
#include "core/GameLine.h"
#include "core/LevelHost.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/ui/Polyline.h"

namespace unbroken {

using engine::Vec3;

engine::Node* BaseLevel::FirstPoint() const {
    return hintOrder.empty() ? nullptr : hintOrder.front().Get();
}

// The graph is built before the hint starts. With a final picture the level also starts the task
// that prepares it, and a tutorial hint holds back until _finalGenerated is set.
void BaseLevel::Start() {
    if (image) {
        image->SetActive(false);
        StartTask(WaitGameWindowAndGenerate());
    }
    if (engine::Engine* engine = engine::Engine::Current())
        _quitSubscription =
            engine::Subscription<>(engine->onApplicationQuit, [this] { ReportLeave(); });
    GenerateControlPoints();
    CalcHintLength();
    StartTutorialHint();
}

void BaseLevel::ReportLeave() const {
    // A completed level was not left: its finish is already reported, and the host may already
    // point at the next, never-started level.
    if (complete) return;
    if (LevelHost* host = LevelHost::Current()) host->ReportLeave();
}

void BaseLevel::CollectLines(std::vector<GameLine*>& out) const {
    out.clear();
    node().GetComponentsInChildren<GameLine>(out, true);
}

Vec3 BaseLevel::LocalOf(const ControlPoint& point) const {
    return point.node().localPosition();
}

int BaseLevel::LifeCount() const {
    // A level played without a host (tools, core tests) has no limit on mistakes.
    const LevelHost* host = LevelHost::Current();
    // Update ignores the finger while this is below 1, so the fallback of 1 keeps a level without
    // a host playable.
    return host ? host->LifeCount() : 1;
}

// Makes one point under recognizeContainer and appends it to _controlPoints. Returns null when the
// template gives no node or the node has no ControlPoint, so callers must check.
ControlPoint* BaseLevel::CreateControlPoint() {
    const std::string& templateName = GameSettings::Instance().controlPointTemplate.empty()
                                          ? std::string(ControlPoint::TemplateName)
                                          : GameSettings::Instance().controlPointTemplate;
    // Only the built-in template is registered on demand; a name set in the settings must already
    // be known to Templates.
    if (!engine::Templates::Has(templateName) && templateName == ControlPoint::TemplateName)
        ControlPoint::RegisterTemplate();
    engine::Node* created = engine::Templates::Instantiate(templateName, *recognizeContainer);
    if (!created) return nullptr;
    ControlPoint* point = created->GetComponent<ControlPoint>();
    if (!point) {
        // The node already hangs in the container, so it is destroyed rather than left there as a
        // stray child.
        created->Destroy();
        return nullptr;
    }
    char name[32];
    std::snprintf(name, sizeof name, "CP%zu", _controlPoints.size());
    created->name = name;
    _controlPoints.push_back(point);
    return point;
}

// Finds the control point standing on a figure point. Lines that share a figure point get the same
// control point this way, which is what joins them into one graph. Points inside a line have no
// anchor and never match.
ControlPoint* BaseLevel::GetControlPointByTransform(const engine::Node* figurePoint) const {
    for (ControlPoint* point : _controlPoints)
        if (point->anchorPoint && point->anchorPoint.Get() == figurePoint) return point;
    return nullptr;
}

// Compares squared distances, which order the same as real ones; on a tie b wins.
ControlPoint* BaseLevel::GetClosestPoint(ControlPoint* a, ControlPoint* b, ControlPoint* original) {
    const Vec3 o = original->node().localPosition();
    return (a->node().localPosition() - o).SqrLength() < (b->node().localPosition() - o).SqrLength()
               ? a
               : b;
}

// A point inside a line knows its line, so that answers first. Two figure points are matched
// against the line ends in either direction. With no match the stroke's current line is returned,
// which may be null.
GameLine* BaseLevel::GetLineByControlPoints(ControlPoint* pointA, ControlPoint* pointB) const {
    if (pointA->gameLine) return pointA->gameLine;
    if (pointB->gameLine) return pointB->gameLine;
    const engine::Node* a = pointA->anchorPoint.Get();
    const engine::Node* b = pointB->anchorPoint.Get();
    for (GameLine* line : _gameLines) {
        const engine::Node* la = line->pointA.Get();
        const engine::Node* lb = line->pointB.Get();
        if ((la == a && lb == b) || (la == b && lb == a)) return line;
    }
    return _currentGameLine;
}

GameLine* BaseLevel::GetLineByControlPoints(const engine::Node* a, const engine::Node* b) {
    CollectLines(_gameLines);
    for (GameLine* line : _gameLines) {
        const engine::Node* la = line->pointA.Get();
        const engine::Node* lb = line->pointB.Get();
        if ((la == a && lb == b) || (la == b && lb == a)) return line;
    }
    return _currentGameLine;
}

// Sorts the lines into real and fake, then gives each real line its chain of points. Meant to run
// once per level: _controlPoints is not emptied here, and the thickness division would add up on a
// second run.
void BaseLevel::GenerateControlPoints() {
    std::vector<GameLine*> all;
    CollectLines(all);
    _gameLines.clear();
    _fakeGameLines.clear();
    for (GameLine* line : all) {
        if (line->fake) {
            _fakeGameLines.push_back(line);
            line->node().SetActive(false);
        } else {
            _gameLines.push_back(line);
        }
    }
    if (!recognizeContainer) return;

    // Reuses the point already on this figure point, or creates it there.
    auto endPoint = [&](GameLine& line, const engine::Ref<engine::Node>& figurePoint) {
        ControlPoint* point = GetControlPointByTransform(figurePoint.Get());
        if (!point) {
            point = CreateControlPoint();
            if (!point) return point;
            point->anchorPoint = figurePoint;
            point->node().SetPosition(figurePoint->position());
        }
        // A shared point keeps the largest radius asked for: lines with 20 and 30 leave at least
        // 30, whatever their order.
        point->radius = std::max(point->radius, line.controlPointRadius);
        return point;
    };
    auto link = [](ControlPoint* a, ControlPoint* b) {
        a->AddNearPoint(b);
        b->AddNearPoint(a);
    };

    for (GameLine* line : _gameLines) {
        if (auto* graphic = line->node().GetComponent<engine::Polyline>()) {
            const engine::Node* parent = line->node().parent();
            // Cancels the parent's scale: thickness 10 under a scale of 2 becomes 5. A zero scale
            // is skipped, as it would divide by zero.
            if (parent && parent->localScale.x != 0) graphic->thickness /= parent->localScale.x;
        }
        if (!line->pointA || !line->pointB) continue;
        ControlPoint* endB = endPoint(*line, line->pointB);
        ControlPoint* endA = endPoint(*line, line->pointA);
        if (!endA || !endB) continue;
        const size_t count = line->points.size();
        if (count < 3) {
            link(endA, endB);
            continue;
        }
        ControlPoint* previous = nullptr;
        // The first and last samples are the line's ends, which have points already. Five samples
        // give inner points at j = 1, 2 and 3.
        for (size_t j = 1; j + 1 < count; ++j) {
            ControlPoint* inner = CreateControlPoint();
            if (!inner) break;
            inner->node().SetLocalPosition(line->points[j]);
            inner->radius = line->controlPointRadius;
            inner->gameLine = line;
            // A single inner point is both first and last, so it links to both ends.
            if (count == 3) {
                link(inner, endB);
                link(inner, endA);
            } else if (j == 1 || j == count - 2) {
                // Samples may run from A to B or back, so the nearer end is chosen by distance.
                link(inner, GetClosestPoint(endB, endA, inner));
            }
            if (previous) link(inner, previous);
            previous = inner;
        }
    }
    TidyControlPoints();
    // The finger is followed in steps of half the shortest distance between two neighbouring
    // points, so no step can pass a point without meeting it.
    float shortest = 0;
    // Measured after tidying, which moves and removes points. Zero distances are left out because
    // FollowPath divides by _walkStep; a shortest spacing of 12 gives a step of 6.
    for (ControlPoint* p : _controlPoints)
        for (ControlPoint* near : p->nearControlPoints) {
            const float d = Vec3::Distance(LocalOf(*p), LocalOf(*near));
            if (d > 0 && (shortest == 0 || d < shortest)) shortest = d;
        }
    _walkStep = shortest > 0 ? shortest / 2 : ControlPoint::TemplateRadius;
}

// Handles points with a maxCount of 1 that have a neighbour of higher maxCount, counted here as a
// junction, within reach.
void BaseLevel::TidyControlPoints() {
    const float reach = 2.5f * GameSettings::Instance().pointRadius;
    for (int i = 0; i < static_cast<int>(_controlPoints.size()); ++i) {
        ControlPoint* p = _controlPoints[i];
        if (p->maxCount > 1) continue;
        // A point with fewer than two neighbours has nothing to tidy towards.
        if (p->nearControlPoints.size() < 2) continue;
        const Vec3 here = LocalOf(*p);
        int junctions = 0;
        bool close = false;
        for (ControlPoint* near : p->nearControlPoints) {
            if (near->maxCount < 2) continue;
            ++junctions;
            if (Vec3::Distance(LocalOf(*near), here) < reach) close = true;
        }
        if (!close) continue;
        ControlPoint* n0 = p->nearControlPoints[0];
        ControlPoint* n1 = p->nearControlPoints[1];
        if (junctions == 1) {
            const Vec3 world = p->node().position();
            const float angle =
                MathExt::SignedAngle(n0->node().position() - world, n1->node().position() - world);
            // A bend is kept, so a 90 degree corner stays; a nearly straight point, at 150 or
            // more, is dropped.
            if (std::abs(angle) < 150) continue;
            std::erase(n0->nearControlPoints, p);
            std::erase(n1->nearControlPoints, p);
            // Each neighbour swaps the removed point for the other neighbour, so the chain stays
            // joined in both directions.
            n0->nearControlPoints.push_back(n1);
            n1->nearControlPoints.push_back(n0);
            p->node().Destroy();
            _controlPoints.erase(_controlPoints.begin() + i);
            // Erasing index 4 moves the old 5 into its place; stepping back lets the loop visit
            // it. This needs a signed index, since it can reach -1.
            --i;
        } else {
            // Between two junctions the point moves midway. The line lookup below then reads this
            // new position, so the move must come first; without a line the midpoint stands.
            p->node().SetPosition((n0->node().position() + n1->node().position()) / 2);
            if (GameLine* line = GetLineByControlPoints(n0, n1))
                p->node().SetPosition(
                    line->node().TransformPoint(line->GetPointPositionByControlPoints(
                        LocalOf(*n0), LocalOf(*n1), LocalOf(*p))));
        }
    }
}

}  // namespace unbroken
