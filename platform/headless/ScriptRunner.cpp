// Interpretation of automation steps.
#include "platform/headless/ScriptRunner.h"

#include <fstream>

#include "engine/Log.h"
#include "engine/SceneDump.h"

namespace unbroken {
namespace {

constexpr int MaxWaitFrames = 60 * 600;  // ten virtual minutes

}  // namespace

bool ScriptRunner::Fail(size_t index, const std::string& what) {
    _error = "script step " + std::to_string(index) + ": " + what;
    engine::Log::Error(_error);
    return false;
}

engine::Vec2 ScriptRunner::ScreenPoint(const nlohmann::json& where) const {
    if (where.contains("screen"))
        return {where["screen"][0].get<float>(), where["screen"][1].get<float>()};
    const auto& w = where.at("world");
    return _backend.WorldToScreen({w[0].get<float>(), w[1].get<float>(), 0});
}

bool ScriptRunner::RunFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        _error = path + ": cannot open the script";
        engine::Log::Error(_error);
        return false;
    }
    try {
        return Run(nlohmann::json::parse(in));
    } catch (const nlohmann::json::exception& e) {
        _error = path + ": " + e.what();
        engine::Log::Error(_error);
        return false;
    }
}

bool ScriptRunner::Run(const nlohmann::json& script) {
    if (!script.is_object() || !script.contains("steps") || !script["steps"].is_array()) {
        _error = "a script is an object with a \"steps\" array";
        engine::Log::Error(_error);
        return false;
    }
    const auto& steps = script["steps"];
    for (size_t i = 0; i < steps.size(); ++i) {
        try {
            if (!RunStep(steps[i], i)) return false;
        } catch (const nlohmann::json::exception& e) {
            return Fail(i, e.what());
        }
    }
    return true;
}

bool ScriptRunner::RunStep(const nlohmann::json& step, size_t index) {
    auto& engine = _backend.engine();
    if (!step.is_object()) return Fail(index, "a step is an object");
    if (step.contains("at")) {
        const double at = step["at"].get<double>();
        while (engine.time.time + 1e-9 < at) _backend.Step();
    }
    if (step.contains("wait")) {
        _backend.StepSeconds(step["wait"].get<double>());
    } else if (step.contains("frames")) {
        _backend.Step(step["frames"].get<int>());
    } else if (step.contains("tap")) {
        const auto path = step["tap"].get<std::string>();
        // A button may appear a little later, or be covered for a moment (a fading cover, an
        // advertisement): wait until a tap at its centre would reach it.
        const double timeout = step.value("timeout", 10.0);
        if (!_backend.StepUntil([&] { return _backend.Reachable(engine.Find(path)); },
                                static_cast<int>(timeout / _backend.frameTime()))) {
            // An optional tap is for things that may or may not appear (an advertisement).
            if (step.value("optional", false)) return true;
            return Fail(index, "no reachable node at " + path);
        }
        _backend.Tap(*engine.Find(path));
    } else if (step.contains("waitFor")) {
        const auto path = step["waitFor"].get<std::string>();
        const double timeout = step.value("timeout", 10.0);
        if (!_backend.StepUntil(
                [&] {
                    auto* n = engine.Find(path);
                    return n && n->activeInHierarchy();
                },
                std::min(MaxWaitFrames, static_cast<int>(timeout / _backend.frameTime()))))
            return Fail(index, "timed out waiting for " + path);
    } else if (step.contains("press")) {
        _backend.Press(ScreenPoint(step["press"]));
        _backend.Step();
    } else if (step.contains("move")) {
        _backend.Move(ScreenPoint(step["move"]));
        _backend.Step();
    } else if (step.contains("release")) {
        _backend.Release();
        _backend.Step();
    } else if (step.contains("back")) {
        _backend.engine().input.PressBack();
        _backend.Step();
    } else if (step.contains("drag")) {
        const auto& drag = step["drag"];
        std::vector<engine::Vec3> points;
        const bool screen = drag.contains("screen");
        for (const auto& p : drag.at(screen ? "screen" : "world")) {
            engine::Vec3 v{p[0].get<float>(), p[1].get<float>(), 0};
            points.push_back(screen ? engine.camera.ScreenToWorldPoint(v.xy()) : v);
        }
        _backend.DragWorld(points, drag.value("speed", 1500.0f));
        if (drag.value("release", true)) {
            _backend.Release();
            _backend.Step();
        }
    } else if (step.contains("dump")) {
        const auto file = step["dump"].get<std::string>();
        std::ofstream out(file);
        if (!(out << engine::DumpScene(engine).dump(1))) return Fail(index, "cannot write " + file);
    } else {
        return Fail(index, "unknown step " + step.dump());
    }
    return true;
}

}  // namespace unbroken
