// Script pieces and dump readers for tests of the game binary.
#include "support/ScriptSteps.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "core/BaseLevel.h"
#include "core/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "support/HintPath.h"

using nlohmann::json;

namespace unbroken::testing {

// Builds the JSON steps and world points that drive the game binary, prepares asset folders for
// it, and reads back the JSON it leaves. Solution points come either from a level's template or
// from the game's own loader, and both are shifted by LevelContainerY to where the game screen
// shows the level. The step builders return plain JSON that a test puts into a script's "steps"
// array. Missing or malformed JSON raises an exception here, which fails the calling test.
json ReadJson(const std::string& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// Parses line by line and skips blank ones. A file that cannot be opened gives an empty list,
// while a line cut short throws.
std::vector<json> ReadJsonLines(const std::string& file) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(json::parse(line));
    return out;
}

std::vector<int> LevelOrders() {
    const json settings = ReadJson(engine::Resources::FileFor("Settings/GameSettings", ".json"));
    return settings["levelOrders"].get<std::vector<int>>();
}

// Existing files are not overwritten: the copy throws if `folder` already holds one of the same
// name, so pass a fresh folder.
std::string CopyOfAssets(const std::string& folder) {
    std::filesystem::copy(engine::Resources::Root(), folder,
                          std::filesystem::copy_options::recursive);
    return folder;
}

std::string AssetsPlaying(const std::string& folder, const std::vector<int>& orders) {
    CopyOfAssets(folder);
    const std::string settingsFile = folder + "/Settings/GameSettings.json";
    json settings = ReadJson(settingsFile);
    settings["levelOrders"] = orders;
    // The temporary stream closes at the end of this statement, so the settings are fully written
    // before the folder is handed to a run.
    std::ofstream(settingsFile) << settings.dump(1);
    return folder;
}

// Looks up each name of "hintOrder" among the level's points, giving corners only, with no points
// along arcs. The scale applies before the shift: point (100, 50) at scale 0.5 becomes (50, -15).
// A name without a point throws.
json SolutionPath(int levelNumber) {
    char name[32];
    std::snprintf(name, sizeof name, "Levels/Level%04d", levelNumber);
    const json level = ReadJson(engine::Resources::FileFor(name, ".json"));
    const float scale = level.value("scale", 1.0f);
    std::map<std::string, std::pair<float, float>> points;
    for (const auto& p : level["points"])
        points[p["name"]] = {p["x"].get<float>(), p["y"].get<float>()};
    json path = json::array();
    for (const auto& n : level["hintOrder"]) {
        const auto [x, y] = points.at(n.get<std::string>());
        path.push_back({x * scale, y * scale + LevelContainerY});
    }
    return path;
}

json EnterGameSteps() {
    return json::array({TapStep("Game/Canvas/Screens/MenuWindow/DailyReward/Card/CollectButton"),
                        json{{"waitFor", std::string(GameWindowPath) + "/LevelContainer"}},
                        WaitStep(1.5)});
}

RunResult EnterGameOnce(const std::string& dataDir, const std::string& scriptFile,
                        const std::vector<std::string>& extra) {
    // The unnamed stream is closed by the semicolon, so the script is complete on disk before the
    // game starts reading it.
    std::ofstream(scriptFile) << json{{"steps", EnterGameSteps()}}.dump();
    std::vector<std::string> args{"--headless", "--data-dir", dataDir, "--script",
                                  scriptFile,   "--seconds",  "2"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunGame(args);
}

json TracedSolutionPath(int levelNumber, float spacing) {
    char name[32];
    std::snprintf(name, sizeof name, "Levels/Level%04d", levelNumber);
    const engine::JsonLoad file = engine::Resources::LoadJson(name);
    if (!file.value) throw std::runtime_error(file.error);
    return TracedLevelPath(*file.value, spacing);
}

json TracedLevelPath(const json& level, float spacing) {
    // The level is read by the game's own loader in an engine of its own, at the origin; the
    // test process has no other engine.
    json path = json::array();
    {
        // The inner block ends this engine before the function returns; the path keeps plain
        // numbers, so nothing in it refers to the destroyed level.
        engine::Engine scratch;
        const LevelLoad load = LevelLoader::Build(level, "traced level", scratch.SceneRoot());
        if (!load.level) throw std::runtime_error(load.error);
        load.level->CalcHintLength();
        for (const engine::Vec3 p : HintWorldPath(*load.level, spacing))
            path.push_back({p.x, p.y + LevelContainerY});
    }
    return path;
}

json TapStep(const std::string& path, bool optional, double timeout) {
    json step = {{"tap", path}, {"timeout", timeout}};
    if (optional) step["optional"] = true;
    return step;
}

json DragStep(const json& worldPoints, double speed) {
    return {{"drag", {{"world", worldPoints}, {"speed", speed}}}};
}

json WaitStep(double seconds) {
    return {{"wait", seconds}};
}

// Searches depth first, a node before its children, and returns the first match. The pointer leads
// into the caller's dump, so it is valid only while that dump lives unchanged.
const json* FindNode(const json& node, const std::string& path) {
    if (node.value("path", "") == path) return &node;
    if (node.contains("children"))
        for (const auto& child : node["children"])
            if (auto* found = FindNode(child, path)) return found;
    return nullptr;
}

}  // namespace unbroken::testing
