// Scene and level state as JSON in page coordinates.
#include "app/PageProbe.h"

#include <nlohmann/json.hpp>

#include "core/BaseLevel.h"
#include "core/figure/DailyFigure.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "menus/DailyFigurePlay.h"
#include "menus/FigurePlayWindow.h"
#include "menus/LevelListProgress.h"
#include "screens/WindowManager.h"

namespace unbroken {
namespace {

// Answers each query with a JSON string, turning world positions into page positions in two steps:
// the camera gives screen coordinates, then the mapping gives window ones. The level and figure
// queries share one path sampler and differ in where they find their level. The methods are const,
// yet two of them change the running game, through the shared controller and the daily figure's
// static setter.
nlohmann::json Point(engine::Vec2 p) {
    return nlohmann::json::array({p.x, p.y});
}

}  // namespace

std::string PageProbe::Node(const std::string& path) const {
    const engine::Node* node = _engine.Find(path);
    nlohmann::json out{{"found", node != nullptr}};
    // A missing node yields "found": false and no other key, so callers must check it before
    // reading the rest.
    if (!node) return out.dump();
    const engine::Rect r = node->LocalRect();
    // The rectangle is in the node's own space, so its middle goes through the node's transform
    // before the camera. The screen position is kept, because the hit test below uses it rather
    // than the page position.
    const engine::Vec2 centre = _engine.camera.WorldToScreenPoint(
        node->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0}));
    const auto* button = node->GetComponent<engine::Button>();
    const bool active = node->activeInHierarchy();
    const engine::Vec2 page = _mapping.ToWindow(centre);
    out["active"] = active;
    // A node with a button is reachable only if the hit test at its centre returns that same
    // button. A node without one counts as reachable whenever it is active.
    out["reachable"] = active && (!button || _engine.ButtonAt(centre) == button);
    out["x"] = page.x;
    out["y"] = page.y;
    // The first text at or below the node, as a player reads the button or label.
    const auto* text = node->GetComponentInChildren<engine::Text>();
    out["text"] = text ? text->text : "";
    return out.dump();
}

nlohmann::json PageProbe::PathOf(const BaseLevel& level, float spacing) const {
    nlohmann::json path = nlohmann::json::array();
    engine::Vec2 last;
    const float length = level.hintLength();
    // Walks the solution in steps of one length unit and keeps a point once it lies `spacing` from
    // the last kept one. On a straight line with 4 pixels a unit and a spacing of 10, it keeps
    // lengths 0, 3 and 6.
    for (float len = 0; len < length; len += 1) {
        const engine::Vec2 page =
            _mapping.ToWindow(_engine.camera.WorldToScreenPoint(level.GetHintWorldPosition(len)));
        if (path.empty() || (page - last).Length() >= spacing) {
            path.push_back(Point(page));
            last = page;
        }
    }
    // The loop stops short of `length`, so the exact end is added here, even when it is closer
    // than `spacing` to the point before it.
    path.push_back(Point(
        _mapping.ToWindow(_engine.camera.WorldToScreenPoint(level.GetHintWorldPosition(length)))));
    return path;
}

std::string PageProbe::Level(float spacing) const {
    GameController* controller = GameController::instance;
    const BaseLevel* level = controller ? controller->currentLevel.Get() : nullptr;
    if (!level || level->controlPoints().empty()) return nlohmann::json{{"position", 0}}.dump();
    return nlohmann::json{{"position", controller->CurrentLevelIndex()},
                          {"lives", controller->LifeCount()},
                          {"complete", level->complete},
                          {"path", PathOf(*level, spacing)}}
        .dump();
}

std::string PageProbe::Figure(float spacing) const {
    auto* window = WindowManager::GetWindow<FigurePlayWindow>();
    const BaseLevel* level = window ? window->level() : nullptr;
    // The window can exist while hidden, so its node must also be active in the hierarchy.
    if (!level || !window->node().activeInHierarchy() || level->controlPoints().empty())
        return nlohmann::json{{"shown", false}}.dump();
    return nlohmann::json{{"shown", true},
                          {"complete", window->completed},
                          {"mistakes", window->mistakeCount},
                          {"path", PathOf(*level, spacing)}}
        .dump();
}

std::string PageProbe::PlayLevel(double position) const {
    GameController* controller = GameController::instance;
    // The range is tested before the cast, as converting a double that does not fit an int is
    // undefined; NaN fails there too. 2.5 casts to 2, differs, and is refused.
    const bool whole = position >= 1 && position <= LevelListProgress::LevelCount() &&
                       position == static_cast<double>(static_cast<int>(position));
    if (!whole || !controller || !controller->currentLevel)
        return nlohmann::json{{"loaded", false}}.dump();
    controller->LoadLevel(static_cast<int>(position));
    return nlohmann::json{{"loaded", true}}.dump();
}

std::string PageProbe::SetDailyDate(const std::string& date) const {
    int day = 0;
    if (!figures::ParseDay(date, day)) return nlohmann::json{{"day", nullptr}}.dump();
    DailyFigurePlay::SetDay(day);
    return nlohmann::json{{"day", day}}.dump();
}

}  // namespace unbroken
