// Automation scripts: parse and run every step against a bare engine. Taps and waits for nodes
// that do not exist time out, so the timeouts and waits a script may ask for bound each run; the
// runner must finish every input with true or an error naming a step.
#include "FuzzSupport.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/ScriptRunner.h"

using namespace unbroken;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool silenced = (fuzz::SilenceLog(), true);
    (void)silenced;
    const auto parsed = engine::Resources::ParseJson(fuzz::Text(data, size), "script.json");
    if (!parsed.value) return 0;
    engine::Engine engine;
    engine.SceneRoot().AddChild("Game");
    HeadlessBackend backend(engine);
    ScriptRunner runner(backend);
    if (!runner.Run(*parsed.value) && runner.error().empty())
        fuzz::Broken("a failed script without a message");
    return 0;
}
