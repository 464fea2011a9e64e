// Neighbours, visit counts, recorded passes and the crossing check of a control point.
#include "core/ControlPoint.h"

#include <algorithm>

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

bool ControlPoint::CheckForCross() const {
    const int visits = maxCount - count;
    if (visits < 2 || nearControlPoints.size() < 4 || connectedControlPoints.size() < 3)
        return true;

    std::vector<ConnectInfo> entries = connectedControlPoints;
    if (entries.size() < nearControlPoints.size())
        for (ControlPoint* near : nearControlPoints)
            if (std::none_of(connectedControlPoints.begin(), connectedControlPoints.end(),
                             [&](const ConnectInfo& c) { return c.controlPoint == near; }))
                entries.push_back({near, touchIndex});

    const engine::Vec3 here = node().position();
    std::vector<std::pair<float, ConnectInfo>> sorted;
    sorted.reserve(entries.size());
    for (const ConnectInfo& e : entries)
        sorted.emplace_back(
            MathExt::SignedAngle({0, 1, 0}, e.controlPoint->node().position() - here), e);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    int alternations = 0;
    for (size_t i = 1; i < sorted.size(); ++i) {
        int a = sorted[i - 1].second.index, b = sorted[i].second.index;
        if (a < 0) a = touchIndex;
        if (b < 0) b = touchIndex;
        if (std::abs(a - b) > 2) ++alternations;
    }
    if (alternations % 2 == 1) return alternations == visits / 2;
    return true;
}

}  // namespace unbroken
