// unbroken-level: checks level files, writes their solution order and prints their derived data.
//   unbroken-level validate FILE...    file checks, "Check For Doubles" and "Validate"
//   unbroken-level set-order FILE...   writes hintOrderLines, orderA and orderB from hintOrder
//   unbroken-level regenerate FILE...  prints each line's derived data and the graph's shape
//   unbroken-level bake-icons FILE...  draws each figure as the picture LevelIcons/<name>.svg
// The exit status is non-zero when any file fails.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/GameSettings.h"
#include "core/BaseLevel.h"
#include "core/ControlPoint.h"
#include "core/GameLine.h"
#include "core/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"

using namespace unbroken;

namespace {

const char* const Usage =
    "usage: unbroken-level validate|set-order|regenerate FILE...\n"
    "  validate    checks each file and runs \"Check For Doubles\" and \"Validate\"\n"
    "  set-order   writes hintOrderLines, orderA and orderB from each file's hintOrder\n"
    "  regenerate  prints the derived line data and the control-point graph\n"
    "  bake-icons  draws each figure into LevelIcons/<name>.svg beside its Levels folder\n";

// Prints the engine's log lines as they come, errors marked.
void PrintLog(engine::LogLevel level, std::string_view text) {
    (level == engine::LogLevel::Error ? std::cout << "error: " : std::cout << "  ") << text << "\n";
}

std::optional<nlohmann::ordered_json> ReadJson(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        std::cout << "error: " << file << ": file not found\n";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::ordered_json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        std::cout << "error: " << file << ": invalid JSON: " << e.what() << "\n";
        return std::nullopt;
    }
}

// A level built from a file in its own engine, so files do not see each other.
struct Session {
    engine::Engine engine;
    LevelLoad load;
};

bool Validate(const std::string& file) {
    // The authoring commands first, on the figure as drawn, then the game's own reading.
    {
        Session s;
        s.load = LevelLoader::LoadFile(file, s.engine.SceneRoot(), false);
        if (!s.load.root) {
            std::cout << "error: " << s.load.error << "\n";
            return false;
        }
        BaseLevel& level = *s.load.level;
        const bool doubles = level.CheckForDoubles();
        const bool valid = level.Validate();
        if (!doubles || !valid) return false;
    }
    Session s;
    s.load = LevelLoader::LoadFile(file, s.engine.SceneRoot());
    if (!s.load.root) {
        std::cout << "error: " << s.load.error << "\n";
        return false;
    }
    return true;
}

bool SetOrder(const std::string& file) {
    auto json = ReadJson(file);
    if (!json) return false;
    // The order fields are what this command writes, so stale ones must not stop the build.
    nlohmann::ordered_json stripped = *json;
    if (stripped.is_object()) {
        stripped.erase("hintOrderLines");
        if (stripped.contains("lines") && stripped["lines"].is_array())
            for (auto& line : stripped["lines"])
                if (line.is_object()) line.erase("orderA"), line.erase("orderB");
    }
    Session s;
    s.load = LevelLoader::Build(nlohmann::json::parse(stripped.dump()), file, s.engine.SceneRoot());
    if (!s.load.root) {
        std::cout << "error: " << s.load.error << "\n";
        return false;
    }
    BaseLevel& level = *s.load.level;
    if (!level.Validate()) return false;

    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    for (GameLine* line : level.hintOrderLines) names.push_back(line->node().name);
    (*json)["hintOrderLines"] = names;
    for (auto& item : (*json)["lines"]) {
        const std::string name = item.value("name", "");
        for (GameLine* line : level.hintOrderLines)
            if (line->node().name == name) {
                item["orderA"] = line->orderA->name;
                item["orderB"] = line->orderB->name;
            }
    }
    std::ofstream out(file);
    if (!out) {
        std::cout << "error: " << file << ": cannot write\n";
        return false;
    }
    out << json->dump(2) << "\n";
    std::cout << "  " << file << ": wrote the order of " << names.size() << " lines\n";
    return static_cast<bool>(out);
}

bool Regenerate(const std::string& file) {
    Session s;
    s.load = LevelLoader::LoadFile(file, s.engine.SceneRoot());
    if (!s.load.root) {
        std::cout << "error: " << s.load.error << "\n";
        return false;
    }
    BaseLevel& level = *s.load.level;
    std::vector<GameLine*> lines;
    level.node().GetComponentsInChildren<GameLine>(lines, true);
    std::cout << std::fixed << std::setprecision(2);
    for (GameLine* line : lines) {
        std::cout << "  line " << line->node().name << " "
                  << (line->gameLineType == GameLine::GameLineTypes::Linear ? "Linear"
                                                                            : "CirclePart")
                  << (line->fake ? " fake" : "") << ": length " << line->lineLength << ", "
                  << line->Samples().size() << " samples, " << line->points.size()
                  << " markers, controlPointRadius " << line->controlPointRadius;
        if (line->gameLineType == GameLine::GameLineTypes::CirclePart)
            std::cout << ", radius " << line->radius << ", centre (" << line->circleCenter().x
                      << ", " << line->circleCenter().y << ")";
        std::cout << "\n";
    }
    level.GenerateControlPoints();
    level.CalcHintLength();
    int junctions = 0, odd = 0;
    for (ControlPoint* p : level.controlPoints()) {
        if (p->maxCount >= 2) ++junctions;
        if (p->anchorPoint && p->nearControlPoints.size() % 2 == 1) ++odd;
    }
    std::cout << "  graph: " << level.controlPoints().size() << " control points, " << junctions
              << " junctions, " << odd << " odd figure points; solution length "
              << level.hintLength() << " over " << level.hintOrderLines.size() << " lines\n";
    return true;
}

std::string Hex(engine::Color c) {
    auto channel = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
    return text;
}

// The finished figure as a picture the size of the level's picture node, fake lines included.
bool BakeIcon(const std::string& file) {
    Session s;
    s.load = LevelLoader::LoadFile(file, s.engine.SceneRoot());
    if (!s.load.root) {
        std::cout << "error: " << s.load.error << "\n";
        return false;
    }
    const engine::Node& picture = *s.load.level->image;
    const engine::Vec2 size = picture.rect().sizeDelta;
    const GameSettings& settings = GameSettings::Instance();
    std::ostringstream svg;
    svg << std::fixed << std::setprecision(1);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size.x << "\" height=\""
        << size.y << "\" viewBox=\"" << -size.x / 2 << " " << -size.y / 2 << " " << size.x << " "
        << size.y << "\">\n"
        << "  <g transform=\"scale(1,-1)\" fill=\"none\" stroke=\""
        << Hex(settings.lineCompleteColor) << "\" stroke-width=\"" << settings.lineThickness
        << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
    std::vector<GameLine*> lines;
    s.load.root->GetComponentsInChildren<GameLine>(lines, true);
    for (GameLine* line : lines) {
        svg << "    <polyline points=\"";
        for (const engine::Vec3& p : line->Samples()) svg << p.x << "," << p.y << " ";
        svg << "\"/>\n";
    }
    svg << "  </g>\n</svg>\n";

    const std::filesystem::path source(file);
    const std::filesystem::path folder = source.parent_path().parent_path() / "LevelIcons";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path out = folder / (source.stem().string() + ".svg");
    std::ofstream stream(out);
    stream << svg.str();
    if (!stream) {
        std::cout << "error: " << out.string() << ": cannot write\n";
        return false;
    }
    std::cout << "  wrote " << out.string() << "\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << Usage;
        return 2;
    }
    const std::string command = argv[1];
    bool (*run)(const std::string&) = nullptr;
    if (command == "validate")
        run = Validate;
    else if (command == "set-order")
        run = SetOrder;
    else if (command == "regenerate")
        run = Regenerate;
    else if (command == "bake-icons")
        run = BakeIcon;
    else {
        std::cerr << "unbroken-level: unknown command " << command << "\n" << Usage;
        return 2;
    }
    engine::Log::SetSink(PrintLog);
    int failed = 0;
    for (int i = 2; i < argc; ++i) {
        std::cout << argv[i] << "\n";
        if (!run(argv[i])) ++failed;
    }
    std::cout << (argc - 2 - failed) << " of " << (argc - 2) << " files passed\n";
    return failed == 0 ? 0 : 1;
}
