// Runs an automation script: a JSON object {"steps": [...]} of timed steps (tap a node by its
// path, press/move/release a finger at world or screen points, drag along points, wait, dump the
// scene). The
// format is documented in docs/automation.md.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/headless/HeadlessBackend.h"

namespace unbroken {

class ScriptRunner {
  public:
    explicit ScriptRunner(HeadlessBackend& backend) : _backend(backend) {}

    // Runs every step; false with `error()` naming the step when one cannot be carried out.
    bool Run(const nlohmann::json& script);
    bool RunFile(const std::string& path);
    const std::string& error() const { return _error; }

  private:
    bool RunStep(const nlohmann::json& step, size_t index);
    // Throws with a message for a malformed drag.
    void RunDrag(const nlohmann::json& drag);
    int FramesFor(double seconds) const;
    bool Fail(size_t index, const std::string& what);
    engine::Vec2 ScreenPoint(const nlohmann::json& where) const;

    HeadlessBackend& _backend;
    std::string _error;
};

}  // namespace unbroken
