// Neighbours, visit counts, recorded passes and the crossing check of a control point.
#include "core/ControlPoint.h"

#include <algorithm>
#include <cstdlib>

#include "common/MathExt.h"
#include "engine/Node.h"
#include "engine/Templates.h"

namespace unbroken {

void ControlPoint::RegisterTemplate() {
    engine::Templates::Register(TemplateName,
                                [](engine::Node& root) { root.AddComponent<ControlPoint>(); });
}

void ControlPoint::AddNearPoint(ControlPoint* point) {
    if (std::find(nearControlPoints.begin(), nearControlPoints.end(), point) !=
        nearControlPoints.end())
        return;
    nearControlPoints.push_back(point);
    const int n = static_cast<int>(nearControlPoints.size());
    maxCount = n / 2 + (n % 2 == 1 ? 1 : 0);
    count = maxCount;
}

void ControlPoint::AddConnect(ControlPoint* temp) {
    connectedControlPoints.push_back({temp, temp->touchIndex});
}

void ControlPoint::RemoveConnect(ControlPoint* temp) {
    std::erase_if(connectedControlPoints,
                  [&](const ConnectInfo& c) { return c.controlPoint == temp; });
}

namespace {

// One pass of the stroke through a point: the neighbours it came from and went to, as angles
// around the point. A pass that begins or ends the stroke has one side only.
struct Pass {
    int visit = -1;
    float in = 0, out = 0;
    bool hasIn = false, hasOut = false;
};

float AngleTo(const ControlPoint& from, const ControlPoint& to) {
    return MathExt::SignedAngle({0, 1, 0}, to.node().position() - from.node().position());
}

// Whether angle x lies strictly inside the arc that runs anticlockwise from lo to hi.
bool Inside(float x, float lo, float hi) {
    const auto wrap = [](float a) { return a < 0 ? a + 360 : a; };
    const float d = wrap(x - lo);
    return d > 0 && d < wrap(hi - lo);
}

// Two passes cross when the ends of one lie on both sides of the other.
bool Interleave(float a1, float b1, float a2, float b2) {
    return Inside(a2, a1, b1) != Inside(b2, a1, b1);
}

}  // namespace

bool ControlPoint::CheckForCross() const {
    const int visits = maxCount - count;
    if (visits < 2 || nearControlPoints.size() < 4 || connectedControlPoints.size() < 3)
        return true;

    // Each recorded entry is one side of a pass. The neighbour's own entry for this point tells
    // which visit it belongs to: it holds this point's index of that visit, one step on from the
    // neighbour's index when the stroke came in, one step back when it went out.
    std::vector<Pass> passes;
    for (const ConnectInfo& e : connectedControlPoints) {
        const auto& theirs = e.controlPoint->connectedControlPoints;
        const auto back = std::find_if(theirs.begin(), theirs.end(), [&](const ConnectInfo& c) {
            return c.controlPoint == this && std::abs(c.index - e.index) == 1;
        });
        if (back == theirs.end()) continue;
        const bool incoming = back->index == e.index + 1;
        auto pass = std::find_if(passes.begin(), passes.end(),
                                 [&](const Pass& p) { return p.visit == back->index; });
        if (pass == passes.end()) pass = passes.insert(passes.end(), Pass{back->index});
        (incoming ? pass->in : pass->out) = AngleTo(*this, *e.controlPoint);
        (incoming ? pass->hasIn : pass->hasOut) = true;
    }

    std::vector<const Pass*> whole;
    const Pass* arriving = nullptr;
    for (const Pass& p : passes) {
        if (p.hasIn && p.hasOut)
            whole.push_back(&p);
        else if (p.hasIn && p.visit == touchIndex)
            arriving = &p;
    }
    for (size_t i = 0; i < whole.size(); ++i)
        for (size_t j = i + 1; j < whole.size(); ++j)
            if (Interleave(whole[i]->in, whole[i]->out, whole[j]->in, whole[j]->out)) return false;

    // A stroke that has just arrived must leave along a line not yet traced; when every such
    // way out crosses an earlier pass, the crossing is already certain.
    if (!arriving) return true;
    bool anyWayOut = false;
    for (ControlPoint* near : nearControlPoints) {
        if (std::any_of(connectedControlPoints.begin(), connectedControlPoints.end(),
                        [&](const ConnectInfo& c) { return c.controlPoint == near; }))
            continue;
        anyWayOut = true;
        const float out = AngleTo(*this, *near);
        if (std::none_of(whole.begin(), whole.end(), [&](const Pass* p) {
                return Interleave(p->in, p->out, arriving->in, out);
            }))
            return true;
    }
    return !anyWayOut;
}

}  // namespace unbroken
