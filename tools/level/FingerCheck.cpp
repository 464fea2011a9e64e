// A bare engine with the headless backend and a level host that only counts, so a level can be
// played exactly as the game plays it without the game's screens.
#include "tools/level/FingerCheck.h"

#include <cmath>
#include <vector>

#include "config/GameSettings.h"
#include "core/BaseLevel.h"
#include "core/LevelHost.h"
#include "core/LevelLoader.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "platform/headless/HeadlessBackend.h"

namespace unbroken::leveltool {

namespace {

// Plays a level along its own hint path in a bare engine and tells from two counters whether it
// went well. FingerCheck calls PlayOnce for one wobble after another; PlayOnce sets up the host,
// builds the level, drags the finger and reads the host's counts. The host must be in the scene
// before the level is built, so that it is registered as the LevelHost by then.
class CountingHost : public engine::Component, public LevelHost {
  public:
    int mistakes = 0;
    int completions = 0;

    void Awake() override { LevelHost::Register(*this); }
    void OnDestroy() override { LevelHost::Unregister(*this); }

    int LifeCount() const override { return GameSettings::Instance().lifeCount - mistakes; }
    int CurrentLevelIndex() const override { return 0; }
    void ReportMistake(MistakeReason) override { ++mistakes; }
    void ReportComplete() override { ++completions; }
    void ReportHintUsed() override {}
    void ReportLeave() override {}
    void SetTopPanelActive(bool) override {}
    bool IsShowing(const BaseLevel&) const override { return true; }
    LevelHintView* HintView() override { return nullptr; }
};

std::string PlayOnce(const nlohmann::json& json, const std::string& name, float wobble) {
    // A new engine and host for each run, so the counts start at zero and one wobble's mistakes
    // cannot reach the next.
    engine::Engine engine;
    HeadlessBackend backend{engine};
    auto& hostNode = engine.SceneRoot().AddChild("GameController");
    CountingHost& host = hostNode.AddComponent<CountingHost>();
    LevelLoad load = LevelLoader::Build(json, name, engine.SceneRoot());
    if (!load.root) return load.error;
    load.root->SetActive(true);
    BaseLevel& level = *load.level;
    backend.Step();

    // Along the solution every 8 units, the finger swinging from side to side.
    std::vector<engine::Vec3> path;
    // The sine starts at zero, so the finger goes down on the line itself, and a full swing takes
    // about 145 units of length. With a wobble of 20, the sample at 32 units lies about 19.7 to
    // the side.
    for (float len = 0; len < level.hintLength(); len += 8) {
        const engine::Vec3 at = level.GetHintWorldPosition(len);
        const engine::Vec3 along = (level.GetHintWorldPosition(len + 4) - at).Normalized();
        const engine::Vec3 side{-along.y, along.x, 0};
        path.push_back(at + side * (wobble * std::sin(len / 23.0f)));
    }
    // Steps of 8 rarely hit the end: at length 100 the last sample is 96. The true end is added
    // without wobble so the stroke reaches its last point.
    path.push_back(level.GetHintWorldPosition(level.hintLength()));
    backend.DragWorld(path, 480);
    backend.Release();
    backend.StepUntil([&] { return host.completions > 0; }, 240);

    const std::string off =
        "a finger " + std::to_string(static_cast<int>(wobble)) + " units off the line ";
    // Mistakes are judged first, so a run that slipped and still finished is refused. The next
    // test catches both no completion and a second one.
    if (host.mistakes > 0) return off + "makes a mistake";
    if (host.completions != 1) return off + "does not finish it";
    return {};
}

}  // namespace

// Begins with wobble 0, the exact line, and stops at the first fault, so a fault there points to
// the solution or the level and not to straying.
std::string FingerCheck(const nlohmann::json& level, const std::string& name) {
    for (float wobble : FingerWobbles)
        if (std::string fault = PlayOnce(level, name, wobble); !fault.empty()) return fault;
    return {};
}

}  // namespace unbroken::leveltool
