// Level template files: parsing, checks and the node tree.
#include "core/LevelLoader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "common/JsonField.h"
#include "config/GameSettings.h"
#include "core/BaseLevel.h"
#include "core/ControlPoint.h"
#include "core/GameLine.h"
#include "core/LineDraw.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"

namespace unbroken {
namespace {

using nlohmann::json;

// A problem with one item of the file; the loader adds the file's name.
struct BadLevel : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Caps that keep a malformed file from building millions of samples or control points.
constexpr int MaxPartCount = 1000;

// The fallback serves only an absent key: a null or a quoted number is present but not a number,
// so it is refused. A value that JsonGet reports as out of range for a float becomes a BadLevel
// quoting it.
float Number(const json& item, const char* key, float fallback, const std::string& what) {
    auto it = item.find(key);
    if (it == item.end()) return fallback;
    if (!it->is_number()) throw BadLevel(what + ": '" + key + "' must be a number");
    try {
        return JsonGet<float>(*it);
    } catch (const std::out_of_range&) {
        throw BadLevel(what + ": '" + key + "' is out of range (" + it->dump() + ")");
    }
}

// An absent flag is false. Only a real boolean is accepted, so a 0 or 1 in the file is an error
// and is not converted.
bool Flag(const json& item, const char* key, const std::string& what) {
    auto it = item.find(key);
    if (it == item.end()) return false;
    if (!it->is_boolean()) throw BadLevel(what + ": '" + key + "' must be true or false");
    return it->get<bool>();
}

// Returns an empty string for an absent optional key. A key that is present but holds an empty
// string passes even when `required` is set, so callers that need a non-empty name test for it
// themselves.
std::string Text(const json& item, const char* key, const std::string& what, bool required) {
    auto it = item.find(key);
    if (it == item.end()) {
        if (required) throw BadLevel(what + ": '" + key + "' is missing");
        return {};
    }
    if (!it->is_string()) throw BadLevel(what + ": '" + key + "' must be a string");
    return it->get<std::string>();
}

// The result is a reference into the caller's document, or to one shared static empty array when
// an optional key is absent, so no caller ends up with a reference to a temporary.
const json& Array(const json& j, const char* key, bool required) {
    static const json empty = json::array();
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) throw BadLevel(std::string("'") + key + "' is missing");
        return empty;
    }
    if (!it->is_array()) throw BadLevel(std::string("'") + key + "' must be an array");
    return *it;
}

// Drops the directory and the last extension: "Levels/Level0001.json" gives "Level0001", which
// names the root node and the default picture.
std::string Stem(const std::string& file) {
    return std::filesystem::path(file).stem().string();
}

// Builds one level and is then discarded. It keeps references to the document and the file name,
// so both must outlive Run. BuildPoints fills `_points`, BuildLines reads it and fills `_lines`
// and `_lineOrder`, and the later steps look things up in all three.
class TreeBuilder {
  public:
    TreeBuilder(const json& j, const std::string& file, engine::Node& parent, bool checkSolution)
        : _json(j), _file(file), _parent(parent), _checkSolution(checkSolution) {}

    // The single place where a problem in the file turns into a result: the helpers throw, and
    // here the message gets the file's name in front. `root` and `level` are assigned only after
    // BuildInto returns, so a failed load leaves both null.
    LevelLoad Run() {
        LevelLoad result;
        engine::Node* root = nullptr;
        try {
            if (!_json.is_object()) throw BadLevel("the file must hold a JSON object");
            root = &_parent.AddChild(Stem(_file));
            // Switched off before any component or child is added, so the tree is never active
            // while half built and the caller decides when to show it.
            root->SetActive(false);
            BuildInto(*root);
            result.root = root;
            result.level = root->GetComponent<BaseLevel>();
        } catch (const std::exception& e) {
            // `root` is still null when the document was not an object. Otherwise the half-built
            // tree already hangs under the parent and has to be removed.
            if (root) root->Destroy();
            result.error = _file + ": " + e.what();
        }
        return result;
    }

  private:
    // The order of steps matters twice. Lines look up points, and dots and the solution need the
    // lines, so the data must be read in this sequence. The children are also added from back to
    // front: picture, lines, dots, then the stroke last.
    void BuildInto(engine::Node& root) {
        root.Stretch();
        const float scale = Number(_json, "scale", 1, "level");
        // BuildDots divides by the scale, so zero has to be refused before it gets there.
        if (scale <= 0) throw BadLevel("'scale' must be positive");
        root.localScale = {scale, scale, 1};
        auto& level = root.AddComponent<BaseLevel>();
        auto& lineDraw = root.AddComponent<LineDraw>();
        level.lineDraw = &lineDraw;

        engine::Node& picture = root.AddChild(LevelLoader::PictureName);
        auto& image = picture.AddComponent<engine::Image>();
        // Without a "picture" key the sprite follows the file name: Level0001.json uses
        // "LevelIcons/Level0001".
        image.sprite = _json.contains("picture") ? Text(_json, "picture", "level", true)
                                                 : "LevelIcons/" + Stem(_file);
        image.raycastTarget = false;
        image.preserveAspect = true;
        picture.SetSize({Number(_json, "pictureWidth", 900, "level"),
                         Number(_json, "pictureHeight", 900, "level")});
        level.image = &picture;
        if (_json.contains("lesson")) level.lessonText = Text(_json, "lesson", "level", true);

        engine::Node& lines = root.AddChild(LevelLoader::LinesName);
        engine::Node& dots = root.AddChild(LevelLoader::PointDotsName);
        level.pointDots = &dots;
        engine::Node& source = root.AddChild(LevelLoader::SourceName);
        engine::Node& container = root.AddChild(LevelLoader::ContainerName);
        level.recognizeContainer = &container;

        BuildPoints(source);
        BuildLines(lines);
        BuildDots(dots, scale);
        BuildSolution(level);

        engine::Node& stroke = root.AddChild(LevelLoader::StrokeName);
        stroke.Stretch();
        auto& piece = stroke.AddComponent<engine::Polyline>();
        // LineDraw keeps drawn points as fractions of the root's rectangle. The stroke node is
        // stretched over the root and its polyline reads points relative to its own rectangle, so
        // the two agree.
        piece.relativeToRect = true;
        lineDraw.line = &piece;
    }

    void BuildPoints(engine::Node& source) {
        const json& points = Array(_json, "points", true);
        if (points.empty()) throw BadLevel("'points' is empty");
        for (size_t i = 0; i < points.size(); ++i) {
            const json& p = points[i];
            const std::string what = "point " + std::to_string(i);
            if (!p.is_object()) throw BadLevel(what + " must be an object");
            // Until the name is known, errors can only point at the entry by its index; from here
            // on they use the name.
            const std::string name = Text(p, "name", what, true);
            const std::string named = "point '" + name + "'";
            if (name.empty()) throw BadLevel(what + ": 'name' is empty");
            if (_points.count(name)) throw BadLevel(named + " is defined twice");
            // Both coordinates are demanded here, so the fallback of 0 passed to Number below
            // never takes effect and a forgotten coordinate cannot quietly put a point on an axis.
            if (!p.contains("x") || !p.contains("y")) throw BadLevel(named + ": needs 'x' and 'y'");
            engine::Node& node = source.AddChild(name);
            node.SetLocalPosition({Number(p, "x", 0, named), Number(p, "y", 0, named), 0});
            _points[name] = &node;
        }
    }

    // A dot on every end of a line that is part of the puzzle, above the lines and below the
    // stroke, so that a point where lines meet reads differently from lines that only cross.
    void BuildDots(engine::Node& dots, float scale) {
        // The dots sit under the scaled root, so dividing by the scale cancels it: a setting of 30
        // at scale 1.5 gives a local size of 20, which shows as 30 again.
        const float size = GameSettings::Instance().figurePointSize / scale;
        if (size <= 0) return;
        std::set<const engine::Node*> done;
        for (const GameLine* line : _lineOrder) {
            if (line->fake) continue;
            for (const engine::Node* point : {line->pointA.Get(), line->pointB.Get()}) {
                // Lines that meet share a point node, and the set gives that point a single dot. A
                // point touched only by fake lines gets none.
                if (!done.insert(point).second) continue;
                engine::Node& dot = dots.AddChild(point->name);
                dot.SetLocalPosition(point->localPosition());
                dot.SetSize({size, size});
                auto& image = dot.AddComponent<engine::Image>();
                image.color = GameSettings::Instance().Colors().figure;
                // A corner radius of half the side turns the square image into a disc.
                image.cornerRadius = size / 2;
                image.raycastTarget = false;
            }
        }
    }

    // Returns null only for an optional key that is absent or empty. A required empty name falls
    // through to the lookup and fails there, because BuildPoints never stores a point with an
    // empty name.
    engine::Node* Point(const json& line, const char* key, const std::string& what, bool required) {
        const std::string name = Text(line, key, what, required);
        if (name.empty() && !required) return nullptr;
        auto it = _points.find(name);
        if (it == _points.end())
            throw BadLevel(what + ": '" + key + "' names the missing point '" + name + "'");
        return it->second;
    }

    void BuildLines(engine::Node& lines) {
        const json& items = Array(_json, "lines", true);
        if (items.empty()) throw BadLevel("'lines' is empty");
        const float pointRadius = GameSettings::Instance().pointRadius;
        for (size_t i = 0; i < items.size(); ++i) {
            const json& l = items[i];
            std::string what = "line " + std::to_string(i);
            if (!l.is_object()) throw BadLevel(what + " must be an object");
            const std::string name = Text(l, "name", what, true);
            what = "line '" + name + "'";
            if (name.empty()) throw BadLevel("line " + std::to_string(i) + ": 'name' is empty");
            if (_lines.count(name)) throw BadLevel(what + " is defined twice");

            engine::Node& node = lines.AddChild(name);
            node.AddComponent<engine::Polyline>();
            auto& line = node.AddComponent<GameLine>();
            line.pointA = Point(l, "pointA", what, true);
            line.pointB = Point(l, "pointB", what, true);
            if (line.pointA == line.pointB)
                throw BadLevel(what + ": both ends are the point '" + line.pointA->name +
                               "' (a zero-length segment)");
            const std::string type = l.contains("gameLineType")
                                         ? Text(l, "gameLineType", what, true)
                                         : std::string("Linear");
            if (type == "Linear")
                line.gameLineType = GameLine::GameLineTypes::Linear;
            else if (type == "CirclePart")
                line.gameLineType = GameLine::GameLineTypes::CirclePart;
            else
                throw BadLevel(what + ": 'gameLineType' must be \"Linear\" or \"CirclePart\"");
            line.radius = Number(l, "radius", 0, what);
            line.offset = Number(l, "offset", 0, what);
            const float parts = Number(l, "partCount", 10, what);
            // The count is read as a float so that a fraction can be refused instead of cut off:
            // 12.5 differs from its truncated 12 and throws. Writing the range test as a negation
            // makes it reject NaN as well.
            if (!(parts >= 1 && parts <= MaxPartCount) || parts != std::trunc(parts))
                throw BadLevel(what + ": 'partCount' must be a whole number from 1 to " +
                               std::to_string(MaxPartCount));
            line.partCount = static_cast<int>(parts);
            line.flip = Flag(l, "flip", what);
            line.force180 = Flag(l, "force180", what);
            line.fake = Flag(l, "fake", what);
            line.showOnComplete = Flag(l, "showOnComplete", what);
            line.orderA = Point(l, "orderA", what, false);
            line.orderB = Point(l, "orderB", what, false);
            // The order ends are optional, so null is skipped; one that is given must be pointA or
            // pointB of this same line.
            for (engine::Node* end : {line.orderA.Get(), line.orderB.Get()})
                if (end && end != line.pointA.Get() && end != line.pointB.Get())
                    throw BadLevel(what + ": order end '" + end->name + "' is not one of its ends");

            // Must follow the assignments above, since the samples and the length are derived from
            // them, and the checks below read those derived values.
            line.Regenerate();
            const auto& samples = line.Samples();
            for (size_t s = 1; s < samples.size(); ++s)
                if (engine::Vec3::Distance(samples[s], samples[s - 1]) <= 1e-4f)
                    throw BadLevel(what + ": sample " + std::to_string(s) +
                                   " makes a zero-length segment");
            // The finite test comes first, so MarkerSegmentCount is never asked about an infinite
            // or NaN length. The cap bounds how many markers one line can produce.
            if (!std::isfinite(line.lineLength) ||
                GameLine::MarkerSegmentCount(line.lineLength, pointRadius) >
                    GameLine::MaxMarkerSegments) {
                std::ostringstream text;
                text << what << ": length " << line.lineLength << " is too long for pointRadius "
                     << pointRadius;
                throw BadLevel(text.str());
            }
            // A count of zero means the line cannot carry even one segment between markers.
            if (GameLine::MarkerSegmentCount(line.lineLength, pointRadius) < 1) {
                std::ostringstream text;
                text << what << ": length " << line.lineLength << " is too short for pointRadius "
                     << pointRadius;
                throw BadLevel(text.str());
            }
            _lines[name] = &line;
            // The map sorts by name, while this list keeps the order of the file, which Joining
            // and the checks for left-out lines follow.
            _lineOrder.push_back(&line);
        }
    }

    // Matches the two ends in either direction and returns the first such line in file order. When
    // a straight line and an arc join the same two points it gives the same one each time, so a
    // hint order that uses both has to name them in hintOrderLines.
    GameLine* Joining(const engine::Node* a, const engine::Node* b) const {
        for (GameLine* line : _lineOrder) {
            if (line->fake) continue;
            if ((line->pointA == a && line->pointB == b) ||
                (line->pointA == b && line->pointB == a))
                return line;
        }
        return nullptr;
    }

    void BuildSolution(BaseLevel& level) {
        const json& order = Array(_json, "hintOrder", false);
        const json& orderLines = Array(_json, "hintOrderLines", false);
        for (size_t i = 0; i < order.size(); ++i) {
            if (!order[i].is_string())
                throw BadLevel("hintOrder entry " + std::to_string(i) + " must be a point name");
            auto it = _points.find(order[i].get<std::string>());
            if (it == _points.end())
                throw BadLevel("hintOrder entry " + std::to_string(i) +
                               " names the missing point '" + order[i].get<std::string>() + "'");
            level.hintOrder.emplace_back(it->second);
        }
        // Point names are resolved even for an unchecked load, so an unknown one still fails. What
        // is skipped is the line matching: hintOrderLines stays empty and the lines keep the order
        // ends read from the file.
        if (!_checkSolution) return;
        // A path through n points has n - 1 steps, so 5 points need 4 line names. Adding one on
        // the left avoids subtracting from an unsigned size that may be zero.
        if (!orderLines.empty() && orderLines.size() + 1 != order.size())
            throw BadLevel("hintOrderLines has " + std::to_string(orderLines.size()) +
                           " entries for " + std::to_string(order.size()) + " hintOrder points");
        std::set<GameLine*> used;
        for (size_t i = 1; i < order.size(); ++i) {
            const engine::Node* a = level.hintOrder[i - 1].Get();
            const engine::Node* b = level.hintOrder[i].Get();
            const std::string step =
                "hintOrder step " + std::to_string(i) + " (" + a->name + " - " + b->name + ")";
            GameLine* line = nullptr;
            if (!orderLines.empty()) {
                if (!orderLines[i - 1].is_string())
                    throw BadLevel("hintOrderLines entry " + std::to_string(i - 1) +
                                   " must be a line name");
                auto it = _lines.find(orderLines[i - 1].get<std::string>());
                if (it == _lines.end())
                    throw BadLevel("hintOrderLines entry " + std::to_string(i - 1) +
                                   " names the missing line '" +
                                   orderLines[i - 1].get<std::string>() + "'");
                line = it->second;
                const bool joins = (line->pointA == a && line->pointB == b) ||
                                   (line->pointA == b && line->pointB == a);
                if (!joins || line->fake)
                    throw BadLevel(step + ": line '" + line->node().name + "' does not join them");
            } else {
                line = Joining(a, b);
                if (!line)
                    throw BadLevel(step + ": no line joins them, so the hint order is not a path");
            }
            if (!used.insert(line).second)
                throw BadLevel(step + ": line '" + line->node().name + "' is traced twice");
            level.hintOrderLines.push_back(line);
            // An orderA given in the file fixes the end where the line is entered, so a hint order
            // that comes from the other end contradicts it.
            if (line->orderA && line->orderA.Get() != a)
                throw BadLevel("line '" + line->node().name + "': orderA '" + line->orderA->name +
                               "' disagrees with the hint order, which enters it at '" + a->name +
                               "'");
            // Records the direction of travel, which may run against the definition: a line from P
            // to Q that the hint walks from Q gets orderA Q and orderB P. The nodes were created
            // non-const, so casting the const away is valid.
            line->orderA = const_cast<engine::Node*>(a);
            line->orderB = const_cast<engine::Node*>(b);
        }
        // A hint order must cover each line that is not fake, so together with the check for
        // repeats it is one stroke over the whole figure. An empty order skips this, and the level
        // loads without a solution.
        if (!order.empty())
            for (GameLine* line : _lineOrder)
                if (!line->fake && !used.count(line))
                    throw BadLevel("the hint order leaves out line '" + line->node().name + "'");
    }

    const json& _json;
    const std::string& _file;
    engine::Node& _parent;
    bool _checkSolution;
    std::map<std::string, engine::Node*> _points;
    std::map<std::string, GameLine*> _lines;
    std::vector<GameLine*> _lineOrder;
};

}  // namespace

void LevelLoader::RegisterTemplates() {
    ControlPoint::RegisterTemplate();
}

LevelLoad LevelLoader::Build(const json& j, const std::string& file, engine::Node& parent,
                             bool checkSolution) {
    // Registers the control point's template on the first build, so callers need no setup call of
    // their own.
    if (!engine::Templates::Has(GameSettings::Instance().controlPointTemplate)) RegisterTemplates();
    return TreeBuilder(j, file, parent, checkSolution).Run();
}

LevelLoad LevelLoader::Load(const std::string& resourcePath, engine::Node& parent) {
    engine::JsonLoad load = engine::Resources::LoadJson(resourcePath);
    if (!load.value) {
        LevelLoad result;
        result.error = load.error;
        // `missing` tells an absent file from one that exists but could not be read as JSON; both
        // arrive here with no value.
        result.missing = !engine::Resources::Exists(resourcePath, ".json");
        return result;
    }
    return Build(*load.value, load.file, parent);
}

LevelLoad LevelLoader::LoadFile(const std::string& file, engine::Node& parent, bool checkSolution) {
    LevelLoad result;
    std::ifstream in(file);
    if (!in) {
        result.error = file + ": file not found";
        result.missing = true;
        return result;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        // Only parsing errors are handled here, as Run already returns problems with the level's
        // content in its result. The parsed temporary lives until the whole expression ends, which
        // covers the builder's reference to it.
        return Build(ParseJsonLimited(text.str()), file, parent, checkSolution);
    } catch (const json::exception& e) {
        result.error = file + ": invalid JSON: " + e.what();
    }
    return result;
}

}  // namespace unbroken
