// unbroken-level: checks level files, writes their solution order and prints their derived data.
//   unbroken-level validate FILE...    file checks, "Check For Doubles" and "Validate"
//   unbroken-level set-order FILE...   writes hintOrderLines, orderA and orderB from hintOrder
//   unbroken-level regenerate FILE...  prints each line's derived data and the graph's shape
//   unbroken-level bake-icons FILE...  draws each figure as the picture LevelIcons/<name>.svg
//   unbroken-level grade FILE...       prints each level's measured difficulty and grade
//   unbroken-level rules FILE...       checks each level against the generator's rules
//   unbroken-level generate ...        writes new figures from the families (see Usage)
//   unbroken-level compose FOLDER N    writes the hand-composed drawings numbered from N
//   unbroken-level order SETTINGS PLOT FILE...  writes the play order and its curve
//   unbroken-level sheet PNG FILE...   draws a contact sheet of the levels
//   unbroken-level sheets FOLDER OUT   draws the play order on sheets of 60, OUT/sheet-N.png
//   unbroken-level distinct SETTINGS FOLDER  checks the play order holds different puzzles
// The exit status is non-zero when any file fails.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/GameSettings.h"
#include "core/BaseLevel.h"
#include "core/ControlPoint.h"
#include "core/GameLine.h"
#include "core/LevelLoader.h"
#include "core/figure/Grade.h"
#include "core/figure/Loaded.h"
#include "core/figure/Rules.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "tools/level/Distinct.h"
#include "tools/level/Generate.h"
#include "tools/level/Order.h"
#include "tools/level/Sheet.h"

using namespace unbroken;

namespace {

// Picks a command from the first argument and runs it. Commands that work file by file share one
// signature, bool(file), and go through a common loop that counts failures; the others take their
// own arguments and return an exit status directly. The status is 0 for success, 1 when the work
// fails and 2 for bad usage. Most file commands load a level into a fresh Session or through
// LoadLevelFile, print errors to standard output and return false. The sheet commands depend on
// the level order in the game settings, which the order command writes into the settings file it
// is given.
const char* const Usage =
    "usage: unbroken-level validate|set-order|regenerate FILE...\n"
    "  validate    checks each file and runs \"Check For Doubles\" and \"Validate\"\n"
    "  set-order   writes hintOrderLines, orderA and orderB from each file's hintOrder\n"
    "  regenerate  prints the derived line data and the control-point graph\n"
    "  bake-icons  draws each figure into LevelIcons/<name>.svg beside its Levels folder\n"
    "  grade       prints the measurements and the grade of each level\n"
    "  rules       checks each level against the generator's rules\n"
    "usage: unbroken-level generate [--seed N] [--count N] [--first N] [--family NAME] [--explain] "
    "[--family-cap N] [--grade-quota G:N,...] [--family-quota NAME:N,...] FOLDER\n"
    "usage: unbroken-level compose FOLDER FIRST\n"
    "usage: unbroken-level order SETTINGS PLOT.svg FILE...\n"
    "usage: unbroken-level sheet PNG FILE...\n"
    "usage: unbroken-level sheets FOLDER OUT\n"
    "usage: unbroken-level distinct SETTINGS FOLDER\n";

// Prints the engine's log lines as they come, errors marked.
void PrintLog(engine::LogLevel level, std::string_view text) {
    (level == engine::LogLevel::Error ? std::cout << "error: " : std::cout << "  ") << text << "\n";
}

// Returns nothing, after printing the reason, when the file cannot be opened or does not parse.
// The ordered JSON type keeps keys in file order, so a file read here and written back does not
// have its fields sorted alphabetically.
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
    // Declared before the load so that it is destroyed after it: the level's root is built under
    // this engine's scene root.
    engine::Engine engine;
    LevelLoad load;
};

// Passes only if both readings succeed. The first also runs the two authoring checks; for the
// second, loading without an error is enough.
bool Validate(const std::string& file) {
    // The authoring commands first, on the figure as drawn, then the game's own reading.
    {
        // The inner block ends this session before the second one starts, so the second reading
        // begins in an engine of its own.
        Session s;
        s.load = LevelLoader::LoadFile(file, s.engine.SceneRoot(), false);
        if (!s.load.root) {
            std::cout << "error: " << s.load.error << "\n";
            return false;
        }
        BaseLevel& level = *s.load.level;
        // Both checks run before either result is tested, so one run reports what each finds.
        // Joining the calls with && would skip Validate after a failed check for doubles.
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

// Builds the level from a copy without the order fields, takes the order from the built lines, and
// writes it into the JSON as first read. A file that fails to parse, build or validate is left
// untouched.
bool SetOrder(const std::string& file) {
    auto json = ReadJson(file);
    if (!json) return false;
    // The order fields are what this command writes, so stale ones must not stop the build.
    nlohmann::ordered_json stripped = *json;
    // The shape is checked before anything is erased, so JSON of another shape still reaches the
    // loader, which can report it in its own words.
    if (stripped.is_object()) {
        stripped.erase("hintOrderLines");
        if (stripped.contains("lines") && stripped["lines"].is_array())
            for (auto& line : stripped["lines"])
                if (line.is_object()) line.erase("orderA"), line.erase("orderB");
    }
    Session s;
    // Writing the copy out and parsing it again turns the ordered JSON into the plain type passed
    // to Build. Losing the key order does not matter here, since this copy is never saved.
    s.load = LevelLoader::Build(nlohmann::json::parse(stripped.dump()), file, s.engine.SceneRoot());
    if (!s.load.root) {
        std::cout << "error: " << s.load.error << "\n";
        return false;
    }
    BaseLevel& level = *s.load.level;
    if (!level.Validate()) return false;

    // The names follow the sequence of hintOrderLines, so the array's order is the solution's
    // order.
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    for (GameLine* line : level.hintOrderLines) names.push_back(line->node().name);
    (*json)["hintOrderLines"] = names;
    // File entries and built lines are matched by name, since the level holds its own objects
    // rather than references to the JSON. For a line in the order, orderA and orderB become the
    // names of the points it holds.
    for (auto& item : (*json)["lines"]) {
        const std::string name = item.value("name", "");
        for (GameLine* line : level.hintOrderLines)
            if (line->node().name == name) {
                item["orderA"] = line->orderA->name;
                item["orderB"] = line->orderB->name;
            }
    }
    // Opening the stream empties the file, so it comes after every step that can reject the level.
    std::ofstream out(file);
    if (!out) {
        std::cout << "error: " << file << ": cannot write\n";
        return false;
    }
    out << json->dump(2) << "\n";
    std::cout << "  " << file << ": wrote the order of " << names.size() << " lines\n";
    return static_cast<bool>(out);
}

// Prints what the loaded level derives from its file and changes nothing on disk. It fails only
// when the level cannot be loaded.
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
    // These settings stay on std::cout after this function returns, so numbers are printed with
    // two decimals from here on.
    std::cout << std::fixed << std::setprecision(2);
    for (GameLine* line : lines) {
        std::cout << "  line " << line->node().name << " "
                  << (line->gameLineType == GameLine::GameLineTypes::Linear ? "Linear"
                                                                            : "CirclePart")
                  << (line->fake ? " fake" : "") << ": length " << line->lineLength << ", "
                  << line->Samples().size() << " samples, " << line->points.size()
                  << " markers, controlPointRadius " << line->controlPointRadius;
        // The radius and centre are printed for arcs alone; a linear line ends after its
        // controlPointRadius.
        if (line->gameLineType == GameLine::GameLineTypes::CirclePart)
            std::cout << ", radius " << line->radius << ", centre (" << line->circleCenter().x
                      << ", " << line->circleCenter().y << ")";
        std::cout << "\n";
    }
    // The graph and the solution length are computed here, before the counts and the summary below
    // read them.
    level.GenerateControlPoints();
    level.CalcHintLength();
    int junctions = 0, odd = 0;
    for (ControlPoint* p : level.controlPoints()) {
        // A point counts as a junction when its maxCount is two or more.
        if (p->maxCount >= 2) ++junctions;
        // Only anchor points are tested, so other control points do not add to the count. A point
        // with three neighbours is odd, one with four is not. A connected figure can be drawn in
        // one stroke only when this count is zero or two.
        if (p->anchorPoint && p->nearControlPoints.size() % 2 == 1) ++odd;
    }
    std::cout << "  graph: " << level.controlPoints().size() << " control points, " << junctions
              << " junctions, " << odd << " odd figure points; solution length "
              << level.hintLength() << " over " << level.hintOrderLines.size() << " lines\n";
    return true;
}

// Gives a colour as #rrggbb, dropping alpha. A channel of 0.5 becomes 127.5, rounds to 128 and
// prints as 80. Clamping first keeps each channel to two digits, so the text always fits.
std::string Hex(engine::Color c) {
    auto channel = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    // One for the hash, six for the digits and one for the terminating zero.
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
    // The picture node sets the size of the image, so the figure keeps its place and margins
    // instead of being cropped to its lines.
    const engine::Node& picture = *s.load.level->image;
    const engine::Vec2 size = picture.rect().sizeDelta;
    const GameSettings& settings = GameSettings::Instance();
    std::ostringstream svg;
    svg << std::fixed << std::setprecision(1);
    // The view box is centred on the origin: a width of 600 runs from -300 to 300. SVG's y axis
    // points down and the level's points up, so the group is flipped; because the box is
    // symmetric, the flipped figure stays inside it.
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size.x << "\" height=\""
        << size.y << "\" viewBox=\"" << -size.x / 2 << " " << -size.y / 2 << " " << size.x << " "
        << size.y << "\">\n"
        << "  <g transform=\"scale(1,-1)\" fill=\"none\" stroke=\""
        << Hex(settings.lineCompleteColor) << "\" stroke-width=\"" << settings.lineThickness
        << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
    std::vector<GameLine*> lines;
    s.load.root->GetComponentsInChildren<GameLine>(lines, true);
    // Each line becomes a polyline of its own, so lines that do not follow one another are not
    // joined by a stray stroke.
    for (GameLine* line : lines) {
        svg << "    <polyline points=\"";
        // The drawn points, as the level shows the line: an arc's samples alone are chords a
        // player sees as corners once the finished picture is shown large.
        for (const engine::Vec2& p : line->DrawnPoints()) svg << p.x << "," << p.y << " ";
        svg << "\"/>\n";
    }
    svg << "  </g>\n</svg>\n";

    const std::filesystem::path source(file);
    // Goes up from the file's folder to its parent: A/Levels/Level0042.json is drawn to
    // A/LevelIcons/Level0042.svg.
    const std::filesystem::path folder = source.parent_path().parent_path() / "LevelIcons";
    std::error_code ec;
    // The error code keeps a failure from throwing. If the folder could not be made, the stream
    // below does not open and the error is reported there.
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

// Fails both for a file that cannot be loaded and for a level that breaks a rule; the printed
// reason tells them apart.
bool CheckFile(const std::string& file) {
    std::string error;
    auto loaded = leveltool::LoadLevelFile(file, error);
    if (!loaded) {
        std::cout << "error: " << error << "\n";
        return false;
    }
    const leveltool::RuleCheck check = leveltool::CheckRules(*loaded);
    if (!check.ok) std::cout << "error: " << file << ": " << check.reason << "\n";
    return check.ok;
}

// The grade is only reported, so a very hard or very easy level still passes. Only a load error
// fails the file.
bool GradeFile(const std::string& file) {
    std::string error;
    auto loaded = leveltool::LoadLevelFile(file, error);
    if (!loaded) {
        std::cout << "error: " << error << "\n";
        return false;
    }
    std::cout << "  " << leveltool::Describe(leveltool::Measure(*loaded)) << "\n";
    return true;
}

// The file's number from its name (Level0042.json is 42).
int NumberOf(const std::string& file) {
    const std::string stem = std::filesystem::path(file).stem().string();
    // Reading starts at the first digit and stops at the first character that is not one. Leading
    // zeros do not make the number octal, and a name without digits gives -1.
    const auto digits = stem.find_first_of("0123456789");
    return digits == std::string::npos ? -1 : std::stoi(stem.substr(digits));
}

// Gathers what PlayOrder needs to know of one level. The grade and the relatives' form come from
// the loaded figure, while family, shape and the lesson mark come from the file's own JSON.
std::optional<leveltool::Graded> GradeForOrder(const std::string& file) {
    std::string error;
    auto loaded = leveltool::LoadLevelFile(file, error);
    if (!loaded) {
        std::cout << "error: " << error << "\n";
        return std::nullopt;
    }
    leveltool::Graded g;
    g.number = NumberOf(file);
    g.grade = leveltool::Measure(*loaded);
    g.relatives = leveltool::FamilyFormOf(loaded->level()).code;
    // Generated titles read "family / shape"; anything else is a drawing of its own.
    const auto json = ReadJson(file);
    // A missing title becomes empty text. It then has no separator and is treated as a drawing
    // with an empty shape.
    const std::string title = json ? json->value("title", "") : "";
    const auto slash = title.find(" / ");
    // PlayOrder treats the family name "drawing" specially: two drawings are of one kind only when
    // their shapes match too. Changing this word here alone would make all drawings count as one
    // family.
    g.family = slash == std::string::npos ? "drawing" : title.substr(0, slash);
    // The key's presence is what counts, whatever its value.
    g.lesson = json && json->contains("lesson");
    // Three is the length of the separator, so "ring / star" gives the family "ring" and the shape
    // "star".
    g.shape = slash == std::string::npos ? title : title.substr(slash + 3);
    return g;
}

// Grades all the files before writing anything, so one that cannot be read leaves the settings and
// the plot as they were.
int Order(const std::string& settingsFile, const std::string& plot,
          const std::vector<std::string>& files) {
    std::vector<leveltool::Graded> levels;
    for (const std::string& file : files) {
        auto g = GradeForOrder(file);
        if (!g) return 1;
        levels.push_back(*g);
    }
    const std::vector<int> order = leveltool::PlayOrder(levels);
    std::ifstream in(settingsFile);
    std::stringstream text;
    text << in.rdbuf();
    std::string settings = text.str();
    // Only the order's own text changes, so the rest of the file keeps its layout.
    const auto key = settings.find("\"levelOrders\"");
    // A failed search passes npos on to the next one, which then fails too, so the three results
    // can be tested together afterwards. A settings file that could not be read gives empty text
    // and ends in the same error.
    const auto open = settings.find('[', key);
    // Takes the first closing bracket after the opening one, so the list has to be flat, without
    // nested arrays.
    const auto close = settings.find(']', open);
    if (key == std::string::npos || open == std::string::npos || close == std::string::npos) {
        std::cout << "error: " << settingsFile << ": no levelOrders\n";
        return 1;
    }
    std::string list = "[";
    // Starts a new row before every twentieth number after the first, so the list is written
    // twenty to a row.
    for (size_t i = 0; i < order.size(); ++i)
        list += (i ? (i % 20 == 0 ? ",\n    " : ", ") : "") + std::to_string(order[i]);
    list += "]";
    // The added one covers the closing bracket, since the new list brings both of its own.
    settings.replace(open, close - open + 1, list);
    std::ofstream(settingsFile) << settings;
    std::ofstream(plot) << leveltool::CurveSvg(levels, order);
    // Looks levels up by number for the listing below. The pointers refer into levels, which must
    // not grow or shrink while they are in use.
    std::map<int, const leveltool::Graded*> byNumber;
    for (const auto& g : levels) byNumber[g.number] = &g;
    for (size_t i = 0; i < order.size(); ++i)
        std::cout << "  " << i + 1 << ": Level" << order[i] << " " << byNumber[order[i]]->family
                  << " / " << byNumber[order[i]]->shape << " grade "
                  << byNumber[order[i]]->grade.grade << "\n";
    std::cout << "wrote the order of " << order.size() << " levels\n";
    return 0;
}

// Loads and grades each level for its label, then leaves the drawing to DrawSheet. One file that
// cannot be loaded ends the command before a sheet is drawn.
int Sheet(const std::string& png, const std::vector<std::string>& files) {
    std::vector<leveltool::SheetEntry> entries;
    const auto& orders = GameSettings::Instance().levelOrders;
    for (const std::string& file : files) {
        std::string error;
        auto loaded = leveltool::LoadLevelFile(file, error);
        if (!loaded) {
            std::cout << "error: " << error << "\n";
            return 1;
        }
        const int number = NumberOf(file);
        // The label shows the 1-based position in the settings' order, or the level's number after
        // a hash when the order does not hold it. The third level in the order with grade 4 reads
        // "3  g4".
        const auto at = std::find(orders.begin(), orders.end(), number);
        const std::string position = at == orders.end() ? "#" + std::to_string(number)
                                                        : std::to_string(at - orders.begin() + 1);
        entries.push_back(
            {file, position + "  g" + std::to_string(leveltool::Measure(*loaded).grade)});
    }
    return leveltool::DrawSheet(entries, png) ? 0 : 1;
}

// The levels of `folder` in play order, sixty to a sheet: OUT/sheet-1.png holds positions 1-60.
int Sheets(const std::string& folder, const std::string& out) {
    constexpr size_t PerSheet = 60;
    const auto& orders = GameSettings::Instance().levelOrders;
    for (size_t first = 0; first < orders.size(); first += PerSheet) {
        std::vector<std::string> files;
        // The bound lets the last sheet be shorter: 130 levels give sheets of 60, 60 and 10.
        for (size_t p = first; p < std::min(orders.size(), first + PerSheet); ++p) {
            char name[32];
            // The number is padded to four digits to match the files' names, so 42 becomes
            // /Level0042.json.
            std::snprintf(name, sizeof name, "/Level%04d.json", orders[p]);
            files.push_back(folder + name);
        }
        const std::string png = out + "/sheet-" + std::to_string(first / PerSheet + 1) + ".png";
        // Stops at the first sheet that fails; sheets written before it stay on disk.
        if (const int status = Sheet(png, files); status != 0) return status;
    }
    return 0;
}

int GenerateCommand(int argc, char** argv) {
    leveltool::GenerateOptions options;
    // Starts after the program and command names. An argument that matches no option is taken as
    // the folder, a later one replacing an earlier one.
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // Steps the loop's own index forward, so a value is not read again as an option. At the
        // end of the arguments it gives empty text, which the number conversions reject by
        // throwing; the handler below then reports the option.
        auto value = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        try {
            if (arg == "--seed")
                options.seed = static_cast<uint32_t>(std::stoul(value()));
            else if (arg == "--count")
                options.count = std::stoi(value());
            else if (arg == "--first")
                options.first = std::stoi(value());
            else if (arg == "--explain")
                options.explain = true;
            else if (arg == "--family")
                options.family = value();
            else if (arg == "--family-cap")
                options.familyCap = std::stoul(value());
            else if (arg == "--grade-quota") {
                // "G:N,G:N,...": at most N figures of grade G.
                std::stringstream list(value());
                std::string item;
                // Each item is split at its colon: "3:40,4:25" sets 40 for grade 3 and 25 for
                // grade 4. A grade named twice keeps its last number.
                while (std::getline(list, item, ','))
                    options.gradeQuota[std::stoi(item.substr(0, item.find(':')))] =
                        std::stoi(item.substr(item.find(':') + 1));
            } else if (arg == "--family-quota") {
                // "NAME:N,...": at most N figures of the generator family NAME.
                std::stringstream list(value());
                std::string item;
                while (std::getline(list, item, ','))
                    options.familyQuota[item.substr(0, item.find(':'))] =
                        std::stoi(item.substr(item.find(':') + 1));
            } else
                options.folder = arg;
        } catch (const std::exception&) {
            std::cerr << "unbroken-level: bad value for " << arg << "\n" << Usage;
            return 2;
        }
    }
    return leveltool::Generate(options) ? 0 : 1;
}

// Every level of the play order a puzzle of its own, and no family of near relatives too big
// or too close together.
int Distinct(const std::string& settingsFile, const std::string& folder) {
    // Discards the engine's log lines, so the output holds just the faults and the summary.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    std::string error;
    const auto levels = leveltool::FormsInPlayOrder(settingsFile, folder, error);
    // A failed read is reported through this text rather than by the returned list, so it is
    // tested before the levels are used.
    if (!error.empty()) {
        std::cout << "error: " << error << "\n";
        return 1;
    }
    const auto faults = leveltool::DistinctFaults(levels);
    for (const std::string& fault : faults) std::cout << "error: " << fault << "\n";
    std::cout << levels.size() << " levels, " << faults.size() << " faults\n";
    return faults.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Each command needs at least one argument of its own. The check also lets the code below read
    // argv[2] without testing again.
    if (argc < 3) {
        std::cerr << Usage;
        return 2;
    }
    const std::string command = argv[1];
    if (command == "generate") return GenerateCommand(argc, argv);
    if (command == "compose") {
        // The comma prints the usage and then yields 2 as the value returned.
        if (argc < 4) return std::cerr << Usage, 2;
        return leveltool::Compose(argv[2], std::atoi(argv[3])) ? 0 : 1;
    }
    if (command == "order") {
        if (argc < 5) return std::cerr << Usage, 2;
        return Order(argv[2], argv[3], std::vector<std::string>(argv + 4, argv + argc));
    }
    if (command == "distinct") {
        if (argc < 4) return std::cerr << Usage, 2;
        return Distinct(argv[2], argv[3]);
    }
    // Needs no further check: with no files, both ends of the range are argv + argc and the list
    // is empty.
    if (command == "sheet") return Sheet(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    if (command == "sheets") {
        if (argc < 4) return std::cerr << Usage, 2;
        return Sheets(argv[2], argv[3]);
    }
    // The commands below differ only in what they do to one file, so the choice is made once and
    // the loop at the end serves them all.
    bool (*run)(const std::string&) = nullptr;
    if (command == "validate")
        run = Validate;
    else if (command == "set-order")
        run = SetOrder;
    else if (command == "regenerate")
        run = Regenerate;
    else if (command == "bake-icons")
        run = BakeIcon;
    else if (command == "grade")
        run = GradeFile;
    else if (command == "rules")
        run = CheckFile;
    else {
        std::cerr << "unbroken-level: unknown command " << command << "\n" << Usage;
        return 2;
    }
    // Set only for the file-by-file commands, and before the first load, so messages appear under
    // the name of the file they concern.
    engine::Log::SetSink(PrintLog);
    int failed = 0;
    for (int i = 2; i < argc; ++i) {
        std::cout << argv[i] << "\n";
        // A failure is counted and the loop goes on, so one run reports on all the files. With
        // three files and one failure it prints "2 of 3 files passed" and exits with 1.
        if (!run(argv[i])) ++failed;
    }
    std::cout << (argc - 2 - failed) << " of " << (argc - 2) << " files passed\n";
    return failed == 0 ? 0 : 1;
}
