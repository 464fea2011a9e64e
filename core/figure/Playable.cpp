// Loading, the rules, the solution and the grade of one figure.
#include "core/figure/Playable.h"

#include "core/BaseLevel.h"
#include "core/ControlPoint.h"
#include "core/figure/Loaded.h"
#include "core/figure/Trace.h"
#include "engine/Node.h"

namespace unbroken::figures {

// `path` holds indexes into the anchors of a Trace built afresh here, so `loaded` must be the
// level read from this same figure. An empty path leaves both hint lists empty.
void SetSolution(Figure& figure, Loaded& loaded, const std::vector<int>& path) {
    engine::Engine::Scope scope(loaded.engine);
    Trace trace(loaded.level());
    figure.hintOrder.clear();
    figure.hintLines.clear();
    for (int anchor : path) {
        const std::string& name = trace.anchors()[anchor]->anchorPoint->name;
        // The point's number is the anchor's name without its first character; stoi throws if no
        // digits follow.
        figure.hintOrder.push_back(std::stoi(name.substr(1)));
    }
    // Rules refuse two lines between the same two points, so each pair names one line.
    for (size_t k = 0; k + 1 < figure.hintOrder.size(); ++k) {
        const int a = figure.hintOrder[k], b = figure.hintOrder[k + 1];
        // A line matches whichever way it was drawn: the order 3, 0, 2 looks for 3-0 or 0-3, then
        // 0-2 or 2-0, so two lines join three points.
        for (size_t i = 0; i < figure.lines.size(); ++i)
            if ((figure.lines[i].a == a && figure.lines[i].b == b) ||
                (figure.lines[i].a == b && figure.lines[i].b == a)) {
                figure.hintLines.push_back(static_cast<int>(i));
                break;
            }
    }
}

// The figure is loaded twice: first without hints, to check the rules and find a stroke, then with
// that stroke written in, so the loader and Validate judge the solution itself.
Playable MakePlayable(Figure figure, long budget) {
    Playable result;
    figure.hintOrder.clear();
    figure.hintLines.clear();
    std::string error;
    auto loaded = LoadJson(nlohmann::json::parse(figure.ToJson().dump()), "figure", error, false);
    if (!loaded) {
        result.reason = error;
        return result;
    }
    RuleCheck check;
    {
        engine::Engine::Scope scope(loaded->engine);
        check = CheckRules(*loaded, budget);
    }
    if (!check.ok) {
        result.reason = check.reason;
        result.broken = check.broken;
        result.unsure = check.unsure;
        return result;
    }
    SetSolution(figure, *loaded, check.path);
    // Filled before the second load, so a refusal below still leaves a level here; `ok` tells
    // whether it may be used.
    result.level = figure.ToJson();
    auto solved = LoadJson(nlohmann::json::parse(result.level.dump()), "figure", error, true);
    if (!solved) {
        result.reason = "the game refuses the solution: " + error;
        return result;
    }
    // Declared after `solved`, so the scope ends before the engine it refers to is destroyed.
    engine::Engine::Scope scope(solved->engine);
    if (!solved->level().Validate()) {
        result.reason = "the game refuses the solution";
        return result;
    }
    // Graded the same on every platform: the editor and the day's figure show this grade.
    result.grade = Measure(*solved, {}, PlayerTrials, PlayerSeed, Choices::Kind::Portable);
    result.ok = true;
    return result;
}

}  // namespace unbroken::figures
