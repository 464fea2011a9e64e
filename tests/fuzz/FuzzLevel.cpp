// Level files: parse, build the level's node tree, let it start (it builds its control-point
// graph and measures the solution) and run a second frame, then destroy it. At exit the target
// prints how many inputs parsed and how many built a level.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "core/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "flow/GameController.h"

using namespace unbroken;

namespace {

struct Counts {
    long inputs = 0;
    long parsed = 0;
    long built = 0;
};

Counts& Counted() {
    static Counts counts;
    return counts;
}

void PrintCounts() {
    std::fprintf(stderr, "fuzz level: %ld of %ld inputs parsed, %ld built a level\n",
                 Counted().parsed, Counted().inputs, Counted().built);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Engine* engine = [] {
        fuzz::SilenceLog();
        std::atexit(PrintCounts);
        auto* made = new engine::Engine();
        made->SceneRoot().AddChild("GameController").AddComponent<GameController>();
        return made;
    }();
    ++Counted().inputs;
    const auto parsed = engine::Resources::ParseJson(fuzz::Text(data, size), "Level9999.json");
    if (!parsed.value) return 0;
    ++Counted().parsed;
    const LevelLoad load = LevelLoader::Build(*parsed.value, parsed.file, engine->SceneRoot());
    if (!load.root) {
        // A refused file's half-built tree goes at the end of a frame.
        engine->RunFrame(1.0f / 60);
        if (engine->SceneRoot().childCount() != 1) fuzz::Broken("a refused level left nodes");
        return 0;
    }
    if (!load.level) fuzz::Broken("a level built without its BaseLevel");
    ++Counted().built;
    load.root->SetActive(true);
    engine->RunFrame(1.0f / 60);
    engine->RunFrame(1.0f / 60);
    load.root->Destroy();
    engine->RunFrame(1.0f / 60);
    if (engine->SceneRoot().childCount() != 1) fuzz::Broken("a destroyed level left nodes");
    return 0;
}
