// A vertex of a level's control-point graph: a figure point, or a marker point on a line. It
// knows its neighbours, how many visits it must receive and the passes of the current stroke.
#pragma once

#include <string>
#include <vector>

#include "core/ConnectInfo.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace unbroken {

class GameLine;

class ControlPoint : public engine::Component {
  public:
    // The name of the node template that carries a control point, and its starting radius.
    static constexpr const char* TemplateName = "ControlPoint";
    static constexpr float TemplateRadius = 20;
    static void RegisterTemplate();

    GameLine* gameLine = nullptr;
    engine::Ref<engine::Node> anchorPoint;
    int maxCount = 0;
    int count = 0;
    float radius = TemplateRadius;
    std::vector<ControlPoint*> nearControlPoints;
    std::vector<ConnectInfo> connectedControlPoints;
    int touchIndex = -1;

    void AddNearPoint(ControlPoint* point);
    void AddConnect(ControlPoint* temp);
    void RemoveConnect(ControlPoint* temp);
    // False when the stroke crosses its own path at this point, or has just arrived where every
    // way on would cross it.
    bool CheckForCross() const;
};

}  // namespace unbroken
