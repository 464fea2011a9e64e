// Level files: parse, build the level's node tree, let it start (it builds its control-point
// graph and measures the solution) and run a second frame, then destroy it. At exit the target
// prints how many inputs parsed and how many built a level.
#include <memory>

#include "FuzzSupport.h"
#include "core/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "flow/GameController.h"

using namespace unbroken;

namespace {

enum Stage { Parsed, Built };
fuzz::StageCounts counts("level", {"parsed", "built a level"});

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Engine* engine = [] {
        fuzz::SilenceLog();
        auto* made = new engine::Engine();
        made->SceneRoot().AddChild("GameController").AddComponent<GameController>();
        return made;
    }();
    counts.Input();
    const auto parsed = engine::Resources::ParseJson(fuzz::Text(data, size), "Level9999.json");
    if (!parsed.value) return 0;
    counts.Reached(Parsed);
    const LevelLoad load = LevelLoader::Build(*parsed.value, parsed.file, engine->SceneRoot());
    if (!load.root) {
        // A refused file's half-built tree goes at the end of a frame.
        engine->RunFrame(1.0f / 60);
        if (engine->SceneRoot().childCount() != 1) fuzz::Broken("a refused level left nodes");
        return 0;
    }
    if (!load.level) fuzz::Broken("a level built without its BaseLevel");
    counts.Reached(Built);
    load.root->SetActive(true);
    engine->RunFrame(1.0f / 60);
    engine->RunFrame(1.0f / 60);
    load.root->Destroy();
    engine->RunFrame(1.0f / 60);
    if (engine->SceneRoot().childCount() != 1) fuzz::Broken("a destroyed level left nodes");
    return 0;
}
