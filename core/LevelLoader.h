// Builds a level's node tree from its template file (the format is in docs/levels.md): the root
// with BaseLevel and LineDraw, the picture, the line nodes, a dot on each figure point (under
// "Dots"), the figure points under "Source",
// the control-point container and the stroke's template piece. The derived line data is
// computed while the file is read, and a malformed file is refused with an error that names the
// file and the item at fault.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Node;
}

namespace unbroken {

class BaseLevel;

struct LevelLoad {
    engine::Node* root = nullptr;  // built inactive under the parent; null on failure
    BaseLevel* level = nullptr;
    std::string error;     // names the file and the item; empty on success
    bool missing = false;  // the file does not exist (as opposed to being malformed)
};

class LevelLoader {
  public:
    static constexpr const char* SourceName = "Source";
    static constexpr const char* LinesName = "Lines";
    static constexpr const char* PointDotsName = "Dots";
    static constexpr const char* ContainerName = "Container";
    static constexpr const char* PictureName = "Picture";
    static constexpr const char* StrokeName = "Stroke";

    // Registers the node templates a level needs (the control point's).
    static void RegisterTemplates();

    // A level by resource path ("Levels/Level0001").
    static LevelLoad Load(const std::string& resourcePath, engine::Node& parent);
    // A level file by its path on disk. Without `checkSolution` the solution is read but not
    // checked, so the authoring commands can report on it themselves.
    static LevelLoad LoadFile(const std::string& file, engine::Node& parent,
                              bool checkSolution = true);
    // A level from parsed JSON; `file` names it in errors.
    static LevelLoad Build(const nlohmann::json& json, const std::string& file,
                           engine::Node& parent, bool checkSolution = true);
};

}  // namespace unbroken
