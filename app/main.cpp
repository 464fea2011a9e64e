// The game binary: the desktop game, or with --headless the scripted run used by tests, tools
// and anyone checking the game.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/Options.h"
#include "app/Scenes.h"
#include "common/Platform.h"
#include "common/URandom.h"
#include "engine/Engine.h"
#include "engine/SceneDump.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/ScriptRunner.h"

using namespace unbroken;

namespace {

int RunHeadless(const Options& options) {
    engine::Engine engine;
    RegisterScenes(engine);
    engine.LoadScene(0);
    HeadlessBackend backend(engine);
    int status = 0;
    if (!options.scriptFile.empty()) {
        ScriptRunner runner(backend);
        if (!runner.RunFile(options.scriptFile)) {
            std::cerr << runner.error() << "\n";
            status = 1;
        }
    }
    if (options.frames) backend.Step(static_cast<int>(*options.frames));
    if (options.seconds) backend.StepSeconds(*options.seconds);
    if (options.scriptFile.empty() && !options.frames && !options.seconds) backend.Step(1);
    if (!options.dumpFile.empty()) {
        std::ofstream out(options.dumpFile);
        if (!out) {
            std::cerr << options.dumpFile << ": cannot write the dump\n";
            return 1;
        }
        out << engine::DumpScene(engine).dump(2) << "\n";
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = Options::Parse(argc, argv, error);
    if (!options) {
        std::cerr << "unbroken: " << error << "\n" << Options::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << Options::Usage();
        return 0;
    }
    auto& platform = Platform::Current();
    platform.persistentDataPath = options->dataDir.empty() ? DefaultDataDir() : options->dataDir;
    std::error_code ec;
    std::filesystem::create_directories(platform.persistentDataPath, ec);
    if (ec) {
        std::cerr << "unbroken: cannot create the data folder " << platform.persistentDataPath
                  << ": " << ec.message() << "\n";
        return 1;
    }
    if (options->seed) URandom::Init(*options->seed);
    return RunHeadless(*options);
}
