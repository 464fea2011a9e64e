// Loading a level for the tool and building its graph the way the level's start does.
#include "core/figure/Loaded.h"

#include "core/BaseLevel.h"

namespace unbroken::figures {

namespace {

std::unique_ptr<Loaded> Finish(std::unique_ptr<Loaded> loaded, std::string& error) {
    if (!loaded->load.root) {
        error = loaded->load.error;
        return nullptr;
    }
    loaded->level().GenerateControlPoints();
    loaded->level().CalcHintLength();
    return loaded;
}

}  // namespace

std::unique_ptr<Loaded> LoadJson(const nlohmann::json& json, const std::string& name,
                                 std::string& error, bool checkSolution) {
    // Inside the game the game's engine stays the current one; the level's own engine is made
    // current only around the steps that walk it (engine::Engine::Scope).
    engine::Engine* outer = engine::Engine::Current();
    auto loaded = std::make_unique<Loaded>();
    loaded->load = LevelLoader::Build(json, name, loaded->engine.SceneRoot(), checkSolution);
    loaded = Finish(std::move(loaded), error);
    if (outer) engine::Engine::MakeCurrent(*outer);
    return loaded;
}

std::unique_ptr<Loaded> LoadLevelFile(const std::string& file, std::string& error) {
    auto loaded = std::make_unique<Loaded>();
    loaded->load = LevelLoader::LoadFile(file, loaded->engine.SceneRoot());
    return Finish(std::move(loaded), error);
}

}  // namespace unbroken::figures
