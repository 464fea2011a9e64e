// Answers automation about the running game in the coordinates of the page (CSS pixels from
// the top-left of the canvas): where a node is and whether a tap would reach it, and the
// current level's solution path. The browser build exports it to its page, as the desktop
// binary's --dump serves scripts; the browser test drives its touches with it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "platform/sdl/ScreenMapping.h"

namespace unbroken {

class BaseLevel;

class PageProbe {
  public:
    // `mapping` is the backend's, read at each call (the page may have been resized).
    PageProbe(const engine::Engine& engine, const ScreenMapping& mapping)
        : _engine(engine), _mapping(mapping) {}

    // {"found", "active", "reachable", "x", "y", "text"} for the node at `path`.
    std::string Node(const std::string& path) const;
    // {"position", "lives", "complete", "path": [[x, y], ...]} of the level being played, the
    // solution sampled every `spacing` CSS pixels; {"position": 0} while none is.
    std::string Level(float spacing) const;
    // The figure on the figure screen (a #f= link's, the day's, ...): whether it shows, whether
    // it is complete, its mistakes and its solution's path in page pixels.
    std::string Figure(float spacing) const;
    // Loads the level at `position` of the play order on the game screen, as the level list
    // does, so a check can reach any level without playing those before it. {"loaded": false}
    // unless the game screen holds a level and `position` is a whole number within the play
    // order.
    std::string PlayLevel(double position) const;
    // The day's figure is made for the date "YYYY-MM-DD" (UTC) from now on; {"day": N}, or
    // {"day": null} when the text is no date.
    std::string SetDailyDate(const std::string& date) const;

  private:
    nlohmann::json PathOf(const BaseLevel& level, float spacing) const;

    const engine::Engine& _engine;
    const ScreenMapping& _mapping;
};

}  // namespace unbroken
