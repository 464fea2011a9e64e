// The figure's way to a file: fitted to the play area, read by the game's loader, judged by
// the rules, given the stroke the search found, refused when a figure like it exists, read
// again with its solution so the game accepts the file as written, and played by a finger.
#include "tools/level/Generate.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "core/BaseLevel.h"
#include "core/ControlPoint.h"
#include "core/GameLine.h"
#include "core/figure/Families.h"
#include "core/figure/Loaded.h"
#include "core/figure/Rules.h"
#include "core/figure/Trace.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "tools/level/Drawings.h"
#include "tools/level/FingerCheck.h"

namespace unbroken::leveltool {

namespace {

// Turns figures into numbered level files. Generate draws from the families until enough levels
// are written, Compose goes once through the drawings, and both send their figures through
// LevelWriter::Make, which returns the file's text or a reason. The writer's memory of forms and
// family counts ties the run together: Remember fills it from the folder first, and Make adds what
// it accepts. A caller that drops an accepted level must call ForgetLast, or its form stays taken.
std::string FileName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "Level%04d.json", number);
    return name;
}

// Why the level does not look as `looks` asks; empty when it does.
std::string LooksRefusal(Loaded& loaded, const Looks& looks) {
    BaseLevel& level = loaded.level();
    engine::Vec3 lo{1e9f, 1e9f, 0}, hi{-1e9f, -1e9f, 0};
    for (GameLine* line : level.gameLines()) {
        if (line->gameLineType == GameLine::GameLineTypes::CirclePart &&
            line->lineLength < looks.minArcLength)
            return "an arc shorter than " + std::to_string(static_cast<int>(looks.minArcLength));
        for (const engine::Vec3& s : line->Samples()) {
            // Samples go from the line's space through the world into the level's, so the bounds
            // do not depend on where the nodes stand.
            const engine::Vec3 p =
                level.node().InverseTransformPoint(line->node().TransformPoint(s));
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), 0};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), 0};
        }
    }
    const double width = hi.x - lo.x, height = hi.y - lo.y;
    // A maxAspect of 0 turns the test off. With 3, a figure of 600 by 180 is refused, since 600 is
    // more than 540; multiplying also copes with a height of zero.
    if (looks.maxAspect > 0 && std::max(width, height) > looks.maxAspect * std::min(width, height))
        return "a thin strip";
    // Few closed cells and mostly bare corners read as scattered pieces of a network.
    const Trace trace(level);
    const int points = static_cast<int>(trace.anchors().size());
    int bare = 0;
    for (int a = 0; a < points; ++a) bare += trace.Degree(a) == 2;
    // Lines - points + 1 is the number of closed cells of a connected figure. A square with one
    // diagonal has 5 - 4 + 1 = 2 cells, and two of its four corners are bare.
    if (trace.lineCount() - points + 1 < looks.minCells || bare > looks.maxBareShare * points)
        return "a few pieces of a network";
    return {};
}

}  // namespace

// A name outside the three networks, even an unknown one, gets GeneratedLooks.
const Looks& LooksOf(const std::string& family) {
    static const std::set<std::string> networks = {"grid", "triangles", "rings"};
    return networks.count(family) ? NetworkLooks : GeneratedLooks;
}

void LevelWriter::Remember(const std::string& folder) {
    engine::LogSilence quiet;
    std::error_code ec;
    // With the error code, a folder that does not exist yet gives an empty walk and no exception.
    // Files that do not load are passed over, so their puzzles block nothing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json") continue;
        std::string error;
        auto loaded = LoadLevelFile(entry.path().string(), error);
        if (loaded) Add(loaded->level(), entry.path().stem().string());
    }
}

// For a form already known, emplace keeps the first name, while the family count still rises,
// since it counts levels and not forms.
void LevelWriter::Add(const BaseLevel& level, const std::string& name) {
    const CanonicalForm family = FamilyFormOf(level);
    _last = CanonicalFormOf(level);
    _forms.emplace(_last, Known{name, family});
    ++_families[family];
}

// Meant for the moment after Make returned a text: Make has refused known forms by then, so the
// entry under _last belongs to that level alone. A second call finds nothing and changes nothing.
void LevelWriter::ForgetLast() {
    if (auto at = _forms.find(_last); at != _forms.end()) {
        --_families[at->second.family];
        _forms.erase(at);
    }
}

// The form is looked up before the family, so a copy is reported as a copy even when its family is
// full. MakeDrawing reads the start of that text, so the wording must stay in step with it. A
// familyCap of 0 means no limit; with 3, the fourth relative is refused.
std::string LevelWriter::Refusal(const BaseLevel& level) const {
    if (auto same = _forms.find(CanonicalFormOf(level)); same != _forms.end())
        return "the same puzzle as " + same->second.name;
    if (auto family = _families.find(FamilyFormOf(level));
        familyCap > 0 && family != _families.end() && family->second >= familyCap)
        return "its family of near relatives is full";
    return {};
}

// Takes the figure by value, so the caller's copy stays as drawn and can be split and tried again.
// An empty text means refused, with the cause in `reason`; on success `reason` is left as it was,
// and `grade` is written only then.
std::string LevelWriter::Make(Figure figure, std::string& reason, Grade* grade) {
    engine::LogSilence quiet;
    figure.Planarize();
    // Fitting places the points; arcs may bulge past them, so a smaller size is tried when the
    // figure leaves the play area.
    std::unique_ptr<Loaded> loaded;
    RuleCheck check;
    std::string error;
    for (double half : {360.0, 320.0, 280.0}) {
        figure.Fit(half);
        // Going through text makes the loader see what it would read from a file.
        const nlohmann::json drawn = nlohmann::json::parse(figure.ToJson().dump());
        loaded = LoadJson(drawn, figure.title, error, false);
        if (!loaded) {
            reason = error;
            return {};
        }
        check = CheckRules(*loaded, SolveBudget, looks.gap);
        // A smaller size can cure only a figure that leaves the area, so another fault ends the
        // loop at once. If 280 is still too large, the last refusal stands.
        if (check.ok || check.reason.find("outside") == std::string::npos) break;
    }
    // The comma puts both assignments under the one condition: looks are judged after the rules
    // pass, and `ok` then follows from whether a reason came back.
    if (check.ok) check.reason = LooksRefusal(*loaded, looks), check.ok = check.reason.empty();
    if (!check.ok) {
        reason = check.reason;
        return {};
    }
    if (std::string refused = Refusal(loaded->level()); !refused.empty()) {
        reason = refused;
        return {};
    }
    // The stroke in figure points, and the line between each pair.
    Trace trace(loaded->level());
    figure.hintOrder.clear();
    figure.hintLines.clear();
    for (int anchor : check.path) {
        const std::string name = trace.anchors()[anchor]->anchorPoint->name;
        // The point's number follows one leading character, so a name ending in 12 after that
        // character gives point 12.
        figure.hintOrder.push_back(std::stoi(name.substr(1)));
    }
    // A path of n points gives n - 1 lines, matched in either direction. The search does not stop
    // at the first match, so it counts on no two lines joining the same pair of points.
    for (size_t k = 0; k + 1 < figure.hintOrder.size(); ++k) {
        const int a = figure.hintOrder[k], b = figure.hintOrder[k + 1];
        for (size_t i = 0; i < figure.lines.size(); ++i)
            if ((figure.lines[i].a == a && figure.lines[i].b == b) ||
                (figure.lines[i].a == b && figure.lines[i].b == a))
                figure.hintLines.push_back(static_cast<int>(i));
    }
    const nlohmann::ordered_json level = figure.ToJson();
    auto solved = LoadJson(nlohmann::json::parse(level.dump()), figure.title, error, true);
    if (!solved || !solved->level().Validate()) {
        reason = "the game refuses the solution: " + error;
        return {};
    }
    if (std::string fault = FingerCheck(nlohmann::json::parse(level.dump()), figure.title);
        !fault.empty()) {
        reason = fault;
        return {};
    }
    if (grade) *grade = Measure(*solved);
    // Added last, so a figure refused by an earlier step leaves no trace in the memory.
    Add(loaded->level(), figure.title);
    return FormatLevel(level);
}

namespace {

bool Write(const std::string& folder, int number, const std::string& text) {
    std::filesystem::create_directories(folder);
    const auto file = std::filesystem::path(folder) / FileName(number);
    // An existing file of that number is overwritten, so the first number must lie past the levels
    // to be kept.
    std::ofstream out(file);
    out << text;
    if (!out) {
        std::cout << "error: " << file.string() << ": cannot write\n";
        return false;
    }
    return true;
}

// Drawings may be split at most this often to find a puzzle of their own.
constexpr int MaxSplits = 3;

// The figure's straight lines, longest first, after it is made a proper graph.
std::vector<size_t> StraightLinesByLength(Figure& figure) {
    // The caller's figure itself is made a graph, because the indices returned refer to its lines
    // and hold only until it changes.
    figure.Planarize();
    auto length = [&](size_t i) {
        return Length(figure.points[figure.lines[i].b] - figure.points[figure.lines[i].a]);
    };
    std::vector<size_t> straight;
    for (size_t i = 0; i < figure.lines.size(); ++i)
        if (!figure.lines[i].arc) straight.push_back(i);
    // Lines of equal length keep their drawn order, so the same drawing is split the same way on
    // each run.
    std::stable_sort(straight.begin(), straight.end(),
                     [&](size_t a, size_t b) { return length(a) > length(b); });
    return straight;
}

void SplitLine(Figure& figure, size_t line) {
    // Adds just the point; the line is cut there when Make planarizes the figure. That works for
    // straight lines, since the middle of an arc's chord lies off the arc.
    figure.Point((figure.points[figure.lines[line].a] + figure.points[figure.lines[line].b]) * 0.5);
}

// A simple drawing may have the puzzle of an earlier one; a point halfway along one of its
// straight lines makes it a puzzle of its own, as one more turn would. Each straight line is
// tried, longest first; when none will do, the longest is split and the lines are tried again.
std::string MakeDrawing(LevelWriter& writer, Figure figure, std::string& reason, Grade& grade) {
    std::string text = writer.Make(figure, reason, &grade);
    for (int depth = 0; text.empty() && depth < MaxSplits; ++depth) {
        // A point more helps only against a form already taken. A refusal for rules, looks or the
        // finger ends the attempts.
        if (reason.rfind("the same puzzle", 0) != 0) break;
        const std::vector<size_t> lines = StraightLinesByLength(figure);
        if (lines.empty()) break;
        // Kept apart from `reason`, which the loop's test reads and which should speak of the
        // figure itself and not of a trial split.
        std::string tried;
        for (size_t line : lines) {
            Figure split = figure;
            SplitLine(split, line);
            text = writer.Make(split, tried, &grade);
            if (!text.empty()) break;
        }
        if (!text.empty()) break;
        // The figure has not changed since the lines were listed, so the index still holds. The
        // trial above was refused with this same split; making it again puts its refusal into
        // `reason` for the next round.
        SplitLine(figure, lines.front());
        text = writer.Make(figure, reason, &grade);
    }
    return text;
}

}  // namespace

bool Generate(const GenerateOptions& options) {
    std::vector<const Family*> families;
    for (const Family& f : Families())
        if (options.family.empty() || f.name == options.family) families.push_back(&f);
    if (families.empty()) {
        std::cout << "error: no family " << options.family << "\n";
        return false;
    }
    LevelWriter writer;
    writer.familyCap = options.familyCap;
    writer.Remember(options.folder);
    std::map<std::string, int> familyLeft = options.familyQuota;
    std::mt19937 random(options.seed);
    Choices choices(random);
    std::map<int, int> quotaLeft = options.gradeQuota;
    int written = 0, tries = 0;
    // Bounds the run when quotas or known forms leave nothing more to find; the function then
    // returns false with the levels written so far kept.
    const int maxTries = options.count * 400;
    while (written < options.count && tries < maxTries) {
        // Families take turns. A try is counted even when the family's quota is used up, so the
        // loop ends although every family may be skipped.
        const Family& family = *families[tries++ % families.size()];
        if (auto left = familyLeft.find(family.name); left != familyLeft.end() && left->second <= 0)
            continue;
        Figure figure = family.draw(choices);
        // Set before Make, which takes the gap and the limits on looks from the writer.
        writer.looks = LooksOf(family.name);
        figure.family = family.name;
        figure.title = family.name + " / " + figure.shape;
        std::string reason;
        Grade grade;
        const std::string text = writer.Make(figure, reason, &grade);
        auto quota = quotaLeft.find(grade.grade);
        // The grade is known only once Make has accepted and remembered the level, so a full grade
        // has to be undone there, or the dropped form would block a later figure. A grade missing
        // from the quota has no limit.
        if (!text.empty() && quota != quotaLeft.end() && quota->second <= 0) {
            reason = "grade " + std::to_string(grade.grade) + " is full";
            writer.ForgetLast();
        }
        if (text.empty() || !reason.empty()) {
            if (options.explain)
                std::cout << "  refused " << figure.title << ": " << reason << "\n";
            continue;
        }
        if (quota != quotaLeft.end()) --quota->second;
        if (auto left = familyLeft.find(family.name); left != familyLeft.end()) --left->second;
        // Counts written levels and not tries, so numbers have no gaps: from 50, the third level
        // is Level0052.json.
        const int number = options.first + written;
        if (!Write(options.folder, number, text)) return false;
        std::cout << "  " << FileName(number) << " " << figure.title << ": grade " << grade.grade
                  << "\n";
        ++written;
    }
    std::cout << "wrote " << written << " levels in " << tries << " tries\n";
    return written == options.count;
}

// Tries each drawing once, and a refused one takes no number. Levels already in the folder count
// as taken, so a second run over its own output meets its own drawings and has to split or refuse
// them. The result is true only when nothing was refused.
bool Compose(const std::string& folder, int first) {
    LevelWriter writer;
    writer.Remember(folder);
    int number = first, refused = 0;
    for (const Drawing& drawing : Drawings()) {
        Figure figure = drawing.draw();
        figure.family = "drawing";
        figure.shape = drawing.name;
        figure.title = drawing.name;
        std::string reason;
        Grade grade;
        const std::string text = MakeDrawing(writer, figure, reason, grade);
        if (text.empty()) {
            std::cout << "  refused " << drawing.name << ": " << reason << "\n";
            ++refused;
            continue;
        }
        if (!Write(folder, number, text)) return false;
        std::cout << "  " << FileName(number) << " " << drawing.name << ": grade " << grade.grade
                  << "\n";
        ++number;
    }
    std::cout << "wrote " << number - first << " drawings, refused " << refused << "\n";
    return refused == 0;
}

}  // namespace unbroken::leveltool
