// Interpretation of automation steps. Every value a step takes is checked before it is used, so
// a malformed script stops at its step with a message instead of hanging or reading past an
// array.
#include "platform/headless/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "engine/Clipboard.h"
#include "engine/Log.h"
#include "engine/SceneDump.h"

namespace unbroken {
namespace {

// Carries out a JSON script against the headless backend, one step at a time. RunFile parses the
// text and passes it to Run, which hands the elements of "steps" in order to RunStep; that one
// waits for "at" if given and then does the first action it recognises. The small readers check a
// field's type and range and throw BadStep, which Run catches and, through Fail, turns into a
// logged message with the step's index. The first failure ends the run.
constexpr double MaxWaitSeconds = 600;  // ten virtual minutes
constexpr int MaxWaitFrames = 60 * 600;
// Further than any point of the screen or the figure: a drag to such a point is a typo.
constexpr double MaxCoordinate = 100000;
// DragWorld spends at least one frame on each point, so a full list takes 10000 frames or more,
// about 167 seconds at 60 a second.
constexpr size_t MaxDragPoints = 10000;
constexpr size_t MaxClipboardText = 100000;

// A problem with the value of one field of a step.
struct BadStep : std::runtime_error {
    using std::runtime_error::runtime_error;
};

double Number(const nlohmann::json& step, const char* key, double low, double high,
              const char* what) {
    const auto& value = step.at(key);
    // The type test comes first because get<double> throws on a value such as a string. Both
    // limits are inclusive.
    const bool fits =
        value.is_number() && value.get<double>() >= low && value.get<double>() <= high;
    if (!fits)
        throw BadStep(std::string("\"") + key + "\" must be " + what + ", not " +
                      (value.is_structured() ? std::string(value.type_name()) : value.dump()));
    return value.get<double>();
}

double Number(const nlohmann::json& step, const char* key, double fallback, double low, double high,
              const char* what) {
    return step.contains(key) ? Number(step, key, low, high, what) : fallback;
}

// The reference points into the step, so it holds only while the script lives; the callers copy
// it.
const std::string& Text(const nlohmann::json& step, const char* key,
                        const char* what = "a node path") {
    const auto& value = step.at(key);
    if (!value.is_string()) throw BadStep(std::string("\"") + key + "\" must be " + what);
    return value.get_ref<const std::string&>();
}

bool Flag(const nlohmann::json& step, const char* key, bool fallback) {
    if (!step.contains(key)) return fallback;
    if (!step[key].is_boolean())
        throw BadStep(std::string("\"") + key + "\" must be true or false");
    return step[key].get<bool>();
}

// [x, y] with both coordinates within reach.
engine::Vec2 Pair(const nlohmann::json& point, const char* key) {
    const bool fits = point.is_array() && point.size() == 2 && point[0].is_number() &&
                      point[1].is_number() && std::abs(point[0].get<double>()) <= MaxCoordinate &&
                      std::abs(point[1].get<double>()) <= MaxCoordinate;
    if (!fits)
        throw BadStep(std::string("a \"") + key + "\" point must be [x, y] with numbers within " +
                      std::to_string(static_cast<int>(MaxCoordinate)));
    return {point[0].get<float>(), point[1].get<float>()};
}

// The names of a step's fields, for a step the reader does not know; the step itself may be
// nested too deeply to print.
std::string Keys(const nlohmann::json& step) {
    std::string keys;
    for (const auto& [key, value] : step.items()) keys += (keys.empty() ? "" : ", ") + key;
    return keys.empty() ? "(no fields)" : keys;
}

}  // namespace

bool ScriptRunner::Fail(size_t index, const std::string& what) {
    _error = "script step " + std::to_string(index) + ": " + what;
    engine::Log::Error(_error);
    return false;
}

engine::Vec2 ScriptRunner::ScreenPoint(const nlohmann::json& where) const {
    if (!where.is_object()) throw BadStep("a point is {\"world\": [x, y]} or {\"screen\": [x, y]}");
    // "screen" wins when both are given. A world point is taken at z = 0 and converted with the
    // camera as it stands at this step.
    if (where.contains("screen")) return Pair(where["screen"], "screen");
    if (!where.contains("world"))
        throw BadStep("a point is {\"world\": [x, y]} or {\"screen\": [x, y]}");
    const engine::Vec2 w = Pair(where["world"], "world");
    return _backend.WorldToScreen({w.x, w.y, 0});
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
            // RunStep has already reported through Fail when it returns false; a thrown error has
            // not been reported yet and gets its index here.
            if (!RunStep(steps[i], i)) return false;
        } catch (const std::exception& e) {
            return Fail(i, e.what());
        }
    }
    return true;
}

int ScriptRunner::FramesFor(double seconds) const {
    // A part of a frame counts as a whole one: at 1/60 s, 0.99 seconds is 59.4 frames and becomes
    // 60.
    return static_cast<int>(std::ceil(seconds / _backend.frameTime()));
}

bool ScriptRunner::RunStep(const nlohmann::json& step, size_t index) {
    auto& engine = _backend.engine();
    if (!step.is_object()) return Fail(index, "a step is an object");
    if (step.contains("at")) {
        // The target is absolute game time, and one already past runs no frame. With the clock at
        // 12, an "at" of 15 steps for about three seconds, and anything above 612 is refused.
        const double now = engine.time.time;
        const double at =
            Number(step, "at", 0, now + MaxWaitSeconds, "a game time at most ten minutes ahead");
        while (engine.time.time + 1e-9 < at) _backend.Step();
    }
    // The order of these tests decides which action runs when a step names several: one with both
    // "wait" and "tap" only waits.
    if (step.contains("wait")) {
        _backend.StepSeconds(Number(step, "wait", 0, MaxWaitSeconds, "seconds from 0 to 600"));
    } else if (step.contains("frames")) {
        const double frames = Number(step, "frames", 0, MaxWaitFrames, "a frame count up to 36000");
        // A count written as 2.0 passes and 2.5 does not; without this the cast would silently
        // drop the fraction.
        if (frames != std::trunc(frames)) throw BadStep("\"frames\" must be a whole number");
        _backend.Step(static_cast<int>(frames));
    } else if (step.contains("tap")) {
        const std::string path = Text(step, "tap");
        // A button may appear a little later, or be covered for a moment (a fading cover, an
        // advertisement): wait until a tap at its centre would reach it.
        const double timeout =
            Number(step, "timeout", 10, 0, MaxWaitSeconds, "seconds from 0 to 600");
        // An optional tap whose node never becomes reachable still spends its whole timeout, 600
        // frames by default at 1/60 s, before the script goes on.
        const bool optional = Flag(step, "optional", false);
        // The node is looked up anew in each test, as it may appear or go between frames;
        // Reachable turns down a null.
        if (!_backend.StepUntil([&] { return _backend.Reachable(engine.Find(path)); },
                                FramesFor(timeout))) {
            // An optional tap is for things that may or may not appear (an advertisement).
            if (optional) return true;
            return Fail(index, "no reachable node at " + path);
        }
        // No frame has run since the test succeeded, so the lookup finds the same node again and
        // the pointer is not null.
        _backend.Tap(*engine.Find(path));
    } else if (step.contains("waitFor")) {
        const std::string path = Text(step, "waitFor");
        const double timeout =
            Number(step, "timeout", 10, 0, MaxWaitSeconds, "seconds from 0 to 600");
        // Being active is enough here; unlike for a tap, a covered button or one not yet taking
        // presses also ends the wait.
        if (!_backend.StepUntil(
                [&] {
                    auto* n = engine.Find(path);
                    return n && n->activeInHierarchy();
                },
                FramesFor(timeout)))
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
        RunDrag(step["drag"]);
    } else if (step.contains("clipboard")) {
        // What a player would have copied elsewhere, for a paste to find.
        const std::string text = Text(step, "clipboard", "a text");
        if (text.size() > MaxClipboardText)
            throw BadStep("\"clipboard\" holds at most " + std::to_string(MaxClipboardText) +
                          " characters");
        engine::Clipboard::Current().SetText(text);
        _backend.Step();
    } else if (step.contains("dump")) {
        const std::string file = Text(step, "dump", "a file name");
        std::ofstream out(file);
        // A file that could not be opened leaves the stream failed, so this one test covers
        // opening and writing. Replacing bytes that are not valid UTF-8 keeps the dump from
        // throwing on them.
        if (!(out << engine::DumpScene(engine).dump(1, ' ', false,
                                                    nlohmann::json::error_handler_t::replace)))
            return Fail(index, "cannot write " + file);
    } else {
        return Fail(index, "unknown step with the fields " + Keys(step));
    }
    return true;
}

// Everything is checked before DragWorld is called, so a refused drag leaves the finger as it was.
void ScriptRunner::RunDrag(const nlohmann::json& drag) {
    auto& engine = _backend.engine();
    if (!drag.is_object() || !(drag.contains("screen") || drag.contains("world")))
        throw BadStep("a drag is {\"world\": [[x, y], ...]} or {\"screen\": [[x, y], ...]}");
    const bool screen = drag.contains("screen");
    const char* key = screen ? "screen" : "world";
    const auto& list = drag[key];
    if (!list.is_array() || list.empty() || list.size() > MaxDragPoints)
        throw BadStep(std::string("\"") + key + "\" must list from 1 to " +
                      std::to_string(MaxDragPoints) + " points");
    const double speed = Number(drag, "speed", 1500, 1, 1e6, "world units per second from 1");
    const bool release = Flag(drag, "release", true);
    std::vector<engine::Vec3> points;
    double length = 0;
    for (const auto& p : list) {
        const engine::Vec2 v = Pair(p, key);
        // Screen points become world points with the camera as it is before the drag, because
        // DragWorld travels and measures its speed in world units.
        points.push_back(screen ? engine.camera.ScreenToWorldPoint(v) : engine::Vec3{v.x, v.y, 0});
        // The first point has no predecessor to measure from. Points [0, 0], [3000, 0] and [3000,
        // 1500] add up to 4500, which takes 3 seconds at the default speed.
        if (points.size() > 1)
            length += engine::Vec3::Distance(points.back(), points[points.size() - 2]);
    }
    if (length / speed > MaxWaitSeconds)
        throw BadStep("the drag would take more than ten minutes at its speed");
    _backend.DragWorld(points, static_cast<float>(speed));
    // With "release" false the finger stays down, and a following drag goes on from there, since
    // DragWorld presses only when nothing is pressed.
    if (release) {
        _backend.Release();
        _backend.Step();
    }
}

}  // namespace unbroken
