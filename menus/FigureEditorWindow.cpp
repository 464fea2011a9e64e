// Gestures into edits, the drawing of the figure, and the verdict in slices.
#include "menus/FigureEditorWindow.h"

#include <algorithm>
#include <cmath>

#include "core/BaseLevel.h"
#include "core/LevelLoader.h"
#include "core/figure/FigureCode.h"
#include "core/figure/Rules.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "menus/FigurePlayWindow.h"
#include "menus/FiguresWindow.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserFigureTable.h"
#include "screens/WindowManager.h"
#include "services/AudioSettings.h"
#include "services/LocalizedItem.h"
#include "services/Theme.h"

namespace unbroken {
namespace {

using engine::Vec2;
using figures::Vec;

// Turns finger, mouse and wheel input into edits of one figure, draws it, and searches for a
// stroke in slices. An edit ends in Changed, which drops the old verdict and code and either
// settles the new verdict by counting or starts a search. Update handles input first and then
// gives a running search its share of the frame. A solvable figure can be tested, and completing
// the test of the same code allows keeping it. Points are stored in figure coordinates, gestures
// are measured on the canvas, and _viewScale and _viewCentre link the two.
constexpr size_t UndoDepth = 200;
// Lines shorter than this are not drawn in the preview: the game's loader refuses them, and
// the verdict says why.
constexpr double ShortestDrawn = 25;
// A new arc's radius over its chord: it bows a quarter of its chord from it.
constexpr double ArcBow = 0.625;

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Vec2 ToVec2(Vec v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

// The nearest spot is the projection of p on the segment, held between its ends: for (0, 0) to
// (10, 0) and p (13, 4), t is 1.3, becomes 1, and the distance is 5. A segment of no length is
// measured as the point a.
float SegmentDistance(Vec2 a, Vec2 b, Vec2 p) {
    const Vec2 ab{b.x - a.x, b.y - a.y};
    const float length2 = ab.x * ab.x + ab.y * ab.y;
    const float t =
        length2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2, 0.0f, 1.0f)
                    : 0.0f;
    return Distance({a.x + ab.x * t, a.y + ab.y * t}, p);
}

// A line as the game draws it, as a polyline: a straight line its two ends, an arc (on the short
// way, as the editor makes them) points along it, bulging to the left of a -> b unless flipped.
std::vector<Vec> Shape(Vec a, Vec b, const figures::FigureLine& line) {
    if (!line.arc) return {a, b};
    const Vec chord = b - a;
    const double half = figures::Length(chord) / 2;
    if (half <= 0) return {a, b};
    const Vec left = Vec{-chord.y, chord.x} * (1 / (2 * half));
    const double side = line.flip ? -1 : 1;
    // A circle narrower than the chord cannot pass through both ends. Raising the radius to half
    // the chord gives a half circle and keeps the square root below from going negative.
    const double radius = std::max(line.radius, half);
    // The centre lies on the side away from the bulge. For a chord of 100 and radius 62.5 it is
    // 37.5 from the chord's middle, which leaves a bow of 25.
    const Vec centre = (a + b) * 0.5 - left * (side * std::sqrt(radius * radius - half * half));
    const double from = std::atan2(a.y - centre.y, a.x - centre.x);
    // The difference of two atan2 angles may be a full turn off. The loops below give it the sign
    // of the short way, without which the arc could run round the rest of the circle.
    double sweep = std::atan2(b.y - centre.y, b.x - centre.x) - from;
    // The short way round a centre on the right of a -> b is clockwise, on the left
    // counter-clockwise.
    while (side > 0 && sweep >= 0) sweep -= 2 * M_PI;
    while (side < 0 && sweep <= 0) sweep += 2 * M_PI;
    constexpr int Steps = 24;
    std::vector<Vec> shape;
    for (int k = 0; k <= Steps; ++k) {
        const double angle = from + sweep * k / Steps;
        shape.push_back(centre + Vec{std::cos(angle), std::sin(angle)} * radius);
    }
    return shape;
}

// The values are replaced on each call, by none if none are given, so numbers of an earlier text
// do not linger. A text without a LocalizedItem is left as it is.
void SetTextId(engine::Text* text, const std::string& id, std::vector<std::string> values = {}) {
    if (!text) return;
    if (auto* item = text->node().GetComponent<LocalizedItem>()) {
        item->values = std::move(values);
        item->SetStringId(id);
    }
}

void DestroyChildren(engine::Node& node) {
    while (node.childCount() > 0) {
        engine::Node& child = node.child(0);
        // Detaching lowers the child count at once, so the loop ends even if Destroy takes effect
        // later.
        child.SetParent(nullptr);
        child.Destroy();
    }
}

engine::Image& Dot(engine::Node& parent, const std::string& name, Vec2 at, float size,
                   engine::Color color) {
    engine::Node& node = parent.AddChild(name);
    auto& r = node.rect();
    // Anchors and pivot in the middle make `at` an offset from the parent's centre, the same
    // measure ToCanvas gives.
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.sizeDelta = {size, size};
    r.anchoredPosition = at;
    auto& image = node.AddComponent<engine::Image>();
    image.color = color;
    // A corner radius of half the size rounds the square into a circle.
    image.cornerRadius = size / 2;
    image.raycastTarget = false;
    return image;
}

// What the verdict tells of a figure the reader refused: the rule it breaks.
std::string RuleTextId(const figures::DecodedFigure& decoded) {
    using figures::Rule;
    switch (decoded.playable.broken) {
        case Rule::TooClose:
            return "editor_rule_close";
        case Rule::TooShort:
            return "editor_rule_short";
        case Rule::OutsideArea:
            return "editor_rule_outside";
        case Rule::NarrowAngle:
            return "editor_rule_angle";
        case Rule::Crossing:
            return "editor_rule_crossing";
        case Rule::NotOnePiece:
            return "editor_rule_pieces";
        case Rule::None:
            // Refused before the rules were judged: two points on one spot.
            if (decoded.fault == figures::CodeFault::BrokenRules) return "editor_rule_close";
            break;
        // These two have no text of their own and take the general one at the end.
        case Rule::OddPoints:
        case Rule::NoStroke:
            break;
    }
    return "editor_no_stroke";
}

}  // namespace

void FigureEditorWindow::OnWindowShow(const std::any& showParams) {
    // A new figure when asked for; back from the test screen the figure stays as it was.
    if (const auto* fresh = std::any_cast<bool>(&showParams); fresh && *fresh) Clear();
    // A press left from an earlier showing would hold an old start and an old figure, and the next
    // release would be taken for its end.
    _press.reset();
    Redraw();
    ShowVerdict();
}

// The history goes too, so a new figure cannot be undone into the one before it. Changed comes
// last because it judges the emptied figure.
void FigureEditorWindow::Clear() {
    _figure = {};
    _viewScale = 1;
    _viewCentre = {};
    _undo.clear();
    _redo.clear();
    Changed();
}

void FigureEditorWindow::SetTool(Tool value) {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    tool = value;
    // A button's place is compared with the tool's numeric value, so toolButtons must follow the
    // order of the Tool enum.
    for (size_t i = 0; i < toolButtons.size(); ++i)
        if (toolButtons[i])
            if (engine::Node* chosen = toolButtons[i]->Find("Chosen"))
                chosen->SetActive(static_cast<size_t>(tool) == i);
}

void FigureEditorWindow::ToggleSnap() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    snap = !snap;
    if (snapOn) snapOn->SetActive(snap);
}

// Called before an edit, since it stores the whole figure as it stands. The oldest copy goes once
// there are more than UndoDepth, and redo is emptied because its figures do not contain the new
// edit.
void FigureEditorWindow::Record() {
    _undo.push_back(_figure);
    if (_undo.size() > UndoDepth) _undo.erase(_undo.begin());
    _redo.clear();
}

void FigureEditorWindow::Undo() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (_undo.empty()) return;
    // The present figure moves to the other stack before it is replaced, so undo and redo mirror
    // each other.
    _redo.push_back(_figure);
    _figure = _undo.back();
    _undo.pop_back();
    Changed();
}

void FigureEditorWindow::Redo() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (_redo.empty()) return;
    // Pushed directly and not through Record, which would empty the redo stack being read.
    _undo.push_back(_figure);
    _figure = _redo.back();
    _redo.pop_back();
    Changed();
}

// The inverse of ToCanvas: at scale 2 with centre (100, 0), canvas point (50, 0) is figure point
// (125, 0), and (125 - 100) * 2 gives 50 back.
Vec2 FigureEditorWindow::ToFigure(Vec2 canvasPoint) const {
    return {canvasPoint.x / _viewScale + _viewCentre.x, canvasPoint.y / _viewScale + _viewCentre.y};
}

Vec2 FigureEditorWindow::ToCanvas(Vec2 figurePoint) const {
    return {(figurePoint.x - _viewCentre.x) * _viewScale,
            (figurePoint.y - _viewCentre.y) * _viewScale};
}

// At scale 1 the reach is 0, which forces the centre to the middle; at scale 2 the centre may move
// half of AreaHalf either way. The scale is clamped first because the reach depends on it.
void FigureEditorWindow::ClampView() {
    _viewScale = std::clamp(_viewScale, 1.0f, MaxZoom);
    // The view stays inside the figure area: nothing is shown, or placed, outside it.
    const float reach = AreaHalf - AreaHalf / _viewScale;
    _viewCentre = {std::clamp(_viewCentre.x, -reach, reach),
                   std::clamp(_viewCentre.y, -reach, reach)};
}

void FigureEditorWindow::ZoomToFit() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    const float wasScale = _viewScale;
    const Vec2 wasCentre = _viewCentre;
    _viewScale = 1;
    _viewCentre = {};
    // One point or none has no extent to fit, so the view stays on the whole area.
    if (_figure.points.size() >= 2) {
        // The figure's bounds, its arcs' bulges included.
        Vec2 low = ToVec2(_figure.points.front()), high = low;
        auto take = [&](Vec p) {
            low = {std::min(low.x, static_cast<float>(p.x)),
                   std::min(low.y, static_cast<float>(p.y))};
            high = {std::max(high.x, static_cast<float>(p.x)),
                    std::max(high.y, static_cast<float>(p.y))};
        };
        for (const Vec& p : _figure.points) take(p);
        // An arc can bulge past both its ends, so its sampled points count towards the bounds as
        // well.
        for (const figures::FigureLine& l : _figure.lines)
            if (l.arc)
                for (const Vec& p : Shape(_figure.points[l.a], _figure.points[l.b], l)) take(p);
        // A margin inside the canvas round the figure, for a finger's reach.
        const float half = std::max({high.x - low.x, high.y - low.y, 1.0f}) / 2;
        // Half the larger side is scaled to AreaHalf less twice Reach. The lower bound of 1 on
        // that side keeps the division from zero, and ClampView then limits the zoom.
        _viewScale = (AreaHalf - 2 * Reach) / half;
        _viewCentre = {(low.x + high.x) / 2, (low.y + high.y) / 2};
        ClampView();
    }
    // Fitted already: the second press shows the whole area again.
    if (std::abs(_viewScale - wasScale) < 1e-3f && Distance(_viewCentre, wasCentre) < 0.5f) {
        _viewScale = 1;
        _viewCentre = {};
    }
    Redraw();
}

void FigureEditorWindow::ZoomAt(Vec2 canvasPoint, float factor) {
    // The figure point under the finger is taken before the scale changes and the centre is solved
    // to keep it there. From scale 1 and centre 0, doubling at canvas x 100 gives centre 50, and
    // 100 / 2 + 50 is still 100, if MaxZoom allows the factor.
    const Vec2 held = ToFigure(canvasPoint);
    _viewScale *= factor;
    // Clamped before the centre is worked out, or the centre would belong to a scale that is not
    // used.
    _viewScale = std::clamp(_viewScale, 1.0f, MaxZoom);
    _viewCentre = {held.x - canvasPoint.x / _viewScale, held.y - canvasPoint.y / _viewScale};
    // Near the edge this may shift the held point, since staying inside the figure area comes
    // first.
    ClampView();
    Redraw();
}

void FigureEditorWindow::Pan(Vec2 canvasDelta) {
    // The centre moves against the finger so that the figure moves with it, and the division by
    // the scale keeps the two at the same pace at any zoom.
    _viewCentre = {_viewCentre.x - canvasDelta.x / _viewScale,
                   _viewCentre.y - canvasDelta.y / _viewScale};
    ClampView();
    Redraw();
}

Vec2 FigureEditorWindow::Snapped(Vec2 at) const {
    // With the grid off points still round to steps of 5: 12 becomes 10 and 13 becomes 15.
    const auto step = snap ? static_cast<float>(GridStep) : 5.0f;
    auto onStep = [&](float v) {
        // The clamp follows the rounding, which could otherwise carry a point near the edge
        // outside the area.
        return std::clamp(std::round(v / step) * step, -AreaHalf, AreaHalf);
    };
    return {onStep(at.x), onStep(at.y)};
}

int FigureEditorWindow::PointAt(Vec2 at) const {
    int best = -1;
    // The distances are in figure units, so dividing by the scale keeps the finger's reach the
    // same size on the canvas, and zooming in separates close points. With nothing in reach the
    // result is -1.
    float nearest = Reach / _viewScale;
    for (size_t i = 0; i < _figure.points.size(); ++i) {
        const float d = Distance(ToVec2(_figure.points[i]), at);
        // Equal distances go to the later point, because the comparison accepts a tie.
        if (d <= nearest) nearest = d, best = static_cast<int>(i);
    }
    return best;
}

int FigureEditorWindow::LineAt(Vec2 at) const {
    // Nearest along the whole line, as it is drawn: a tap anywhere on it takes it.
    int best = -1;
    float nearest = Reach / _viewScale;
    for (size_t i = 0; i < _figure.lines.size(); ++i) {
        const figures::FigureLine& l = _figure.lines[i];
        // An arc is measured against the short chords of its sampled shape, so its bulge can be
        // tapped and the empty space under it is not taken for it.
        const std::vector<Vec> shape = Shape(_figure.points[l.a], _figure.points[l.b], l);
        for (size_t k = 1; k < shape.size(); ++k) {
            const float d = SegmentDistance(ToVec2(shape[k - 1]), ToVec2(shape[k]), at);
            if (d <= nearest) nearest = d, best = static_cast<int>(i);
        }
    }
    return best;
}

void FigureEditorWindow::AddPoint(Vec2 at) {
    // The comparison below uses the snapped place, since two different taps can round to the same
    // grid point. It comes before Record, so a refused tap leaves no undo step.
    const Vec2 p = Snapped(at);
    for (const Vec& q : _figure.points)
        if (Distance(ToVec2(q), p) < 1) return;
    Record();
    _figure.points.push_back({p.x, p.y});
    Changed();
}

void FigureEditorWindow::Connect(int a, Vec2 to, bool arc) {
    int b = PointAt(to);
    // Recorded before a new end point is added, so one undo takes back both the point and its
    // line.
    Record();
    if (b < 0) {
        const Vec2 p = Snapped(to);
        _figure.points.push_back({p.x, p.y});
        b = static_cast<int>(_figure.points.size()) - 1;
    }
    if (a == b) {
        // The drag came back to its own point; nothing was added, so dropping the undo step is
        // enough.
        _undo.pop_back();
        return;
    }
    // Two points are joined by at most one line, whichever way it was drawn and whether straight
    // or arc.
    for (const figures::FigureLine& l : _figure.lines)
        if ((l.a == a && l.b == b) || (l.a == b && l.b == a)) {
            _figure = _undo.back();
            _undo.pop_back();
            return;
        }
    const double chord = figures::Length(_figure.points[b] - _figure.points[a]);
    // An arc over a chord of 200 gets radius 125, and a straight line carries 0.
    _figure.lines.push_back({a, b, arc, arc ? chord * ArcBow : 0.0});
    Changed();
}

void FigureEditorWindow::MovePoint(int index, Vec2 to) {
    if (index < 0 || index >= static_cast<int>(_figure.points.size())) return;
    // During a drag the move is made from the figure as it was when the press began, so the
    // arcs' bow follows the point without drifting frame by frame.
    const figures::Figure& from = _press ? _press->before : _figure;
    if (index >= static_cast<int>(from.points.size())) return;
    figures::Figure moved = from;
    const Vec2 p = Snapped(to);
    moved.points[index] = {p.x, p.y};
    for (figures::FigureLine& l : moved.lines) {
        if (!l.arc || (l.a != index && l.b != index)) continue;
        const double was = figures::Length(from.points[l.b] - from.points[l.a]);
        const double now = figures::Length(moved.points[l.b] - moved.points[l.a]);
        // The radius grows with the chord, which keeps the bow's proportion: a chord stretched
        // from 100 to 200 takes radius 62.5 to 125.
        if (was > 0) l.radius *= now / was;
        // Half the chord is the smallest radius that can join the two ends.
        l.radius = std::max(l.radius, now / 2);
    }
    _figure = std::move(moved);
    // Drawing is enough during a drag. The undo step and the new verdict wait for the release in
    // FollowFinger, so the search does not restart on each frame.
    Redraw();
}

void FigureEditorWindow::DeleteAt(Vec2 at) {
    // A point within reach wins over a line, since the lines ending at it are within reach as
    // well.
    if (const int point = PointAt(at); point >= 0) {
        Record();
        auto& lines = _figure.lines;
        // Lines of the deleted point go before the others are renumbered, or a line lowered to
        // this index would be removed too.
        lines.erase(std::remove_if(
                        lines.begin(), lines.end(),
                        [&](const figures::FigureLine& l) { return l.a == point || l.b == point; }),
                    lines.end());
        for (figures::FigureLine& l : lines) {
            // Lines refer to points by index, and those after the gap move down by one: with point
            // 2 deleted, a line from 1 to 4 becomes 1 to 3.
            if (l.a > point) --l.a;
            if (l.b > point) --l.b;
        }
        _figure.points.erase(_figure.points.begin() + point);
        Changed();
    } else if (const int line = LineAt(at); line >= 0) {
        Record();
        _figure.lines.erase(_figure.lines.begin() + line);
        Changed();
    }
}

// Repeated calls go round three shapes: straight, an arc to the left of a -> b, the same arc
// flipped to the right, then straight again. An index outside the lines, such as the -1 of LineAt,
// does nothing and leaves no undo step.
void FigureEditorWindow::Bend(int line) {
    if (line < 0 || line >= static_cast<int>(_figure.lines.size())) return;
    Record();
    figures::FigureLine& l = _figure.lines[line];
    const double chord = figures::Length(_figure.points[l.b] - _figure.points[l.a]);
    if (!l.arc) {
        l.arc = true;
        l.flip = false;
        l.radius = chord * ArcBow;
    } else if (!l.flip) {
        l.flip = true;
    } else {
        // The arc's settings are reset together, so the line is as plain as one drawn straight.
        l.arc = l.flip = l.longWay = false;
        l.radius = 0;
    }
    Changed();
}

void FigureEditorWindow::BendAt(Vec2 at) {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    Bend(LineAt(at));
}

// Each result of the old figure is dropped here, and the search starts again from the small
// budget. An edit that skipped this could leave a code that no longer matches the figure.
void FigureEditorWindow::Changed() {
    _traced = false;
    _budget = FirstBudget;
    _playable = {};
    _code.clear();
    const std::vector<int> degrees = _figure.Degrees();
    // One stroke through each line once needs no more than two points where an odd number of lines
    // meet. A square with both diagonals that do not meet in a point has four such corners and is
    // refused without a search.
    _oddPoints = static_cast<int>(
        std::count_if(degrees.begin(), degrees.end(), [](int d) { return d % 2 == 1; }));
    if (_figure.lines.empty())
        _verdict = Verdict::Empty;
    else if (_oddPoints > 2)
        _verdict = Verdict::NotOneStroke;
    else
        _verdict = Verdict::Searching;
    Redraw();
    ShowVerdict();
}

void FigureEditorWindow::DrawGrid() {
    if (!grid) return;
    DestroyChildren(*grid);
    const auto& theme = Theme::Current();
    const auto step = static_cast<float>(GridStep);
    // The grid lines of the figure area that fall inside the view, the centre lines darker.
    const Vec2 low = ToFigure({-AreaHalf, -AreaHalf}), high = ToFigure({AreaHalf, AreaHalf});
    auto lines = [&](float from, float to, bool vertical) {
        // Starts at the first multiple of the step inside the view: from -130 with a step of 50,
        // the ceiling of -2.6 is -2 and the first line is at -100.
        for (float v = std::ceil(from / step) * step; v <= to; v += step) {
            // Both coordinates are converted and the one for the line's direction is used, so one
            // lambda serves both directions.
            const Vec2 at = ToCanvas({v, v});
            const float c = vertical ? at.x : at.y;
            // A line on the canvas rim or beyond it is left out.
            if (std::abs(c) >= AreaHalf - 1) continue;
            const engine::Color ink = theme.border.WithAlpha(std::abs(v) < 1 ? 1.0f : 0.6f);
            engine::Node& line =
                grid->AddChild((vertical ? "V" : "H") + std::to_string(static_cast<int>(v)));
            auto& r = line.rect();
            r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
            r.sizeDelta = vertical ? Vec2{2, 2 * AreaHalf} : Vec2{2 * AreaHalf, 2};
            r.anchoredPosition = vertical ? Vec2{c, 0} : Vec2{0, c};
            auto& image = line.AddComponent<engine::Image>();
            image.color = ink;
            image.raycastTarget = false;
        }
    };
    lines(low.x, high.x, true);
    lines(low.y, high.y, false);
    // The play area's edge: a line beyond it breaks a rule.
    const auto extent = static_cast<float>(figures::MaxExtent);
    const Vec2 corner = ToCanvas({-extent, -extent}), across = ToCanvas({extent, extent});
    const Vec2 middle{(corner.x + across.x) / 2, (corner.y + across.y) / 2};
    const float width = across.x - corner.x, height = across.y - corner.y;
    // Each entry is a middle and a size, for left, right, bottom and top. The thickness stays 4 on
    // the canvas while the length follows the zoom.
    const std::pair<Vec2, Vec2> edges[] = {{{corner.x, middle.y}, {4, height}},
                                           {{across.x, middle.y}, {4, height}},
                                           {{middle.x, corner.y}, {width, 4}},
                                           {{middle.x, across.y}, {width, 4}}};
    int side = 0;
    for (const auto& [at, size] : edges) {
        engine::Node& edge = grid->AddChild("Edge" + std::to_string(side++));
        auto& r = edge.rect();
        r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
        r.sizeDelta = size;
        r.anchoredPosition = at;
        auto& image = edge.AddComponent<engine::Image>();
        image.color = theme.accent.WithAlpha(0.5f);
        image.raycastTarget = false;
    }
}

// The grid, the preview and the marks are torn down and rebuilt from the figure and the view, so
// any change to either must end here to be seen.
void FigureEditorWindow::Redraw() {
    DrawGrid();
    if (preview) {
        DestroyChildren(*preview);
        // The figure as the view shows it: its points and arcs scaled, its lines' width not.
        figures::Figure drawn;
        for (const Vec& p : _figure.points) {
            const Vec2 at = ToCanvas(ToVec2(p));
            drawn.points.push_back({at.x, at.y});
        }
        // The line is a copy, so scaling its radius does not touch the figure. The radius takes
        // the same factor as the points, or arcs would flatten or bulge with the zoom. The length
        // test uses figure units, so zooming does not change which lines are drawn.
        for (figures::FigureLine l : _figure.lines)
            if (figures::Length(_figure.points[l.b] - _figure.points[l.a]) >= ShortestDrawn) {
                l.radius *= _viewScale;
                drawn.lines.push_back(l);
            }
        if (!drawn.lines.empty()) {
            nlohmann::json level = nlohmann::json::parse(drawn.ToJson().dump());
            const LevelLoad load = LevelLoader::Build(level, "editor", *preview, false);
            if (load.level) {
                // A drawing, not a puzzle: nothing follows the finger on it.
                load.level->SetEnabled(false);
                if (load.level->image) load.level->image->Destroy();
                // Cleared with the image's destruction so that the level does not keep pointing at
                // it.
                load.level->image = nullptr;
                load.root->SetActive(true);
            }
        }
    }
    if (marks) {
        DestroyChildren(*marks);
        const auto& theme = Theme::Current();
        // Degrees has one entry for each point in the same order, counting the lines that end
        // there.
        const std::vector<int> degrees = _figure.Degrees();
        for (size_t i = 0; i < _figure.points.size(); ++i) {
            const Vec2 at = ToCanvas(ToVec2(_figure.points[i]));
            // The odd points are the ones a stroke must start or end at.
            if (degrees[i] % 2 == 1) Dot(*marks, "Odd" + std::to_string(i), at, 64, theme.error);
            Dot(*marks, "Point" + std::to_string(i), at, 34, theme.textPrimary);
        }
    }
    if (testButton) testButton->SetActive(_verdict == Verdict::Solvable);
    if (keepButton) keepButton->SetActive(_verdict == Verdict::Solvable && _traced);
}

// The first text tells what counting the odd points showed, the second how the search stands.
void FigureEditorWindow::ShowVerdict() {
    switch (_verdict) {
        case Verdict::Empty:
            SetTextId(oneStroke.Get(), "editor_hint");
            SetTextId(search.Get(), "");
            if (search) search->text.clear();
            break;
        case Verdict::NotOneStroke:
            SetTextId(oneStroke.Get(), "editor_odd_points", {std::to_string(_oddPoints)});
            SetTextId(search.Get(), "");
            if (search) search->text.clear();
            break;
        case Verdict::Searching:
            SetTextId(oneStroke.Get(), "editor_one_stroke");
            SetTextId(search.Get(), "editor_not_sure");
            break;
        case Verdict::NoStroke:
            SetTextId(oneStroke.Get(), "editor_one_stroke");
            // _ruleId is set by JudgeSlice in the same step as this verdict.
            SetTextId(search.Get(), _ruleId);
            break;
        case Verdict::Solvable:
            SetTextId(oneStroke.Get(), "editor_one_stroke");
            SetTextId(search.Get(), _traced ? "editor_traced" : "editor_solvable",
                      {std::to_string(_playable.grade.grade)});
            break;
    }
    // Repeated from Redraw because a search that ends in JudgeSlice calls this method and not
    // Redraw.
    if (testButton) testButton->SetActive(_verdict == Verdict::Solvable);
    if (keepButton) keepButton->SetActive(_verdict == Verdict::Solvable && _traced);
}

// Each try reads the code anew with twice the budget of the last, so easy figures are settled
// quickly and hard ones spread over frames. The clock is checked after a try, so a frame makes at
// least one and may run past its share by the length of the last.
void FigureEditorWindow::JudgeSlice() {
    const double start = engine::Engine::SteadySeconds();
    while (_verdict == Verdict::Searching) {
        const std::string code = figures::EncodeFigure(_figure);
        // A figure that cannot be written as a code could not be kept or tested, so it counts as
        // having no stroke.
        if (code.empty()) {
            _verdict = Verdict::NoStroke;
            _ruleId = "editor_no_stroke";
            break;
        }
        // The figure as a code would carry it, read as a friend's game reads it: what is kept
        // is what was judged. The search gets this slice's budget.
        figures::DecodedFigure decoded = figures::DecodeFigure(code, _budget);
        if (decoded.fault == figures::CodeFault::None) {
            _playable = std::move(decoded.playable);
            _code = code;
            _verdict = Verdict::Solvable;
            break;
        }
        // A refusal is final when the reader is sure of it or the full budget is spent. An unsure
        // one below that budget means the search ran short and is worth another try.
        if (!decoded.playable.unsure || _budget >= figures::CodeSolveBudget) {
            _verdict = Verdict::NoStroke;
            _ruleId = RuleTextId(decoded);
            engine::Log::Info("Editor: " + decoded.detail);
            break;
        }
        // Doubled but held at the limit: starting from 1000 with a limit of 5000, the tries would
        // be 1000, 2000, 4000 and 5000.
        _budget = std::min(_budget * 2, figures::CodeSolveBudget);
        // The verdict stays Searching and the raised budget is kept, so the next frame goes on
        // from there; the texts already say so and need no refresh.
        if (engine::Engine::SteadySeconds() - start > FrameBudgetSeconds) return;
    }
    ShowVerdict();
}

// The result is in the canvas node's own coordinates, the ones ToFigure expects. Without an engine
// or a canvas there is no position.
std::optional<Vec2> FigureEditorWindow::InCanvas(Vec2 screen) const {
    const engine::Engine* engine = engine::Engine::Current();
    if (!engine || !canvas) return std::nullopt;
    const engine::Vec3 world = engine->camera.ScreenToWorldPoint(screen);
    const engine::Vec3 local = canvas->InverseTransformPoint(world);
    return Vec2{local.x, local.y};
}

std::optional<Vec2> FigureEditorWindow::FingerInCanvas() const {
    const engine::Engine* engine = engine::Engine::Current();
    if (!engine) return std::nullopt;
    const engine::Input& input = engine->input;
    Vec2 screen = input.mousePosition();
    // A single touch takes precedence over the mouse position.
    if (input.touchCount() == 1) screen = input.touches().front().position;
    return InCanvas(screen);
}

// Returns true while two fingers are down, which tells Update to leave the one-finger gestures
// alone for that frame.
bool FigureEditorWindow::FollowPinch() {
    const engine::Engine* engine = engine::Engine::Current();
    if (!engine) return false;
    std::vector<Vec2> fingers;
    for (const engine::Touch& touch : engine->input.touches())
        if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled)
            if (const auto at = InCanvas(touch.position)) fingers.push_back(*at);
    if (fingers.size() < 2) {
        // Forgetting the pinch makes the next one start from its own distance and not jump from
        // the old one.
        _pinch.reset();
        return false;
    }
    // A second finger turns the press of the first into a pinch: what it was doing is undone.
    if (_press) {
        _figure = _press->before;
        _press.reset();
        Redraw();
    }
    const Vec2 middle{(fingers[0].x + fingers[1].x) / 2, (fingers[0].y + fingers[1].y) / 2};
    // The floor of 1 keeps the next frame's ratio from dividing by zero when the fingers meet.
    const float distance = std::max(1.0f, Distance(fingers[0], fingers[1]));
    if (_pinch) {
        // The zoom is held at the old middle, where the fingers' figure point still lies, and the
        // pan then carries it to the new middle. Fingers spreading from 100 to 150 apart zoom by
        // 1.5. The first frame of a pinch has nothing to compare with and just stores its values.
        ZoomAt(_pinch->middle, distance / _pinch->distance);
        Pan(middle - _pinch->middle);
    }
    _pinch = Pinch{distance, middle};
    return true;
}

void FigureEditorWindow::FollowWheel() {
    const engine::Engine* engine = engine::Engine::Current();
    if (!engine || engine->input.scrollDelta() == 0 || !canvas) return;
    const std::optional<Vec2> at = InCanvas(engine->input.mousePosition());
    if (!at || std::abs(at->x) > AreaHalf || std::abs(at->y) > AreaHalf) return;
    // Raising to the power of the scroll makes steps multiply: two steps zoom by WheelZoom
    // squared, and the same scroll back divides it out again, within the zoom limits.
    ZoomAt(*at, std::pow(WheelZoom, engine->input.scrollDelta()));
}

// A press passes through three stages: it is stored with the point under it and the figure before
// it, followed while held, and turned into an edit at release. Small movements up to TapSlop still
// count as a tap.
void FigureEditorWindow::FollowFinger() {
    const engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    const engine::Input& input = engine->input;
    // A finger lifted this frame is still listed, as ended.
    const bool touching = input.touchCount() == 1 &&
                          input.touches().front().phase != engine::TouchPhase::Ended &&
                          input.touches().front().phase != engine::TouchPhase::Canceled;
    const bool held = input.GetMouseButton(0) || touching;
    const std::optional<Vec2> at = FingerInCanvas();
    if (held && !_press) {
        if (!at || std::abs(at->x) > AreaHalf || std::abs(at->y) > AreaHalf) return;
        // Only a press that begins on the canvas draws: not one that slid in from a button.
        if (!input.GetMouseButtonDown(0) &&
            !(touching && input.touches().front().phase == engine::TouchPhase::Began))
            return;
        Press press;
        press.start = press.now = press.last = *at;
        // What lay under the press is settled once here, so a drag keeps its point even when it
        // passes over others.
        press.point = PointAt(ToFigure(*at));
        // This copy is what a pinch restores, what MovePoint measures from and what the Move tool
        // puts on the undo stack.
        press.before = _figure;
        _press = press;
        return;
    }
    if (!_press) return;
    Press& press = *_press;
    if (held) {
        // The position is updated while held, so a release uses the last held place and not where
        // a lifted finger is reported.
        if (at) press.now = *at;
        press.seconds += engine->time.deltaTime;
        // Once set it stays set: a drag that returns to its start does not become a tap.
        if (Distance(press.now, press.start) > TapSlop) press.moved = true;
        if (press.moved && press.point < 0 && !press.longDone) {
            // A drag from an empty spot moves the view.
            Pan(press.now - press.last);
            // Pan takes steps, so the last place moves along; measured from the start, the view
            // would run away from the finger.
            press.last = press.now;
        } else if (tool == Tool::Move && press.moved && press.point >= 0) {
            MovePoint(press.point, ToFigure(press.now));
        }
        // Holding still deletes whatever the chosen tool is, and longDone keeps it from deleting
        // again on the following frames.
        if (!press.moved && !press.longDone && press.seconds >= LongPressSeconds) {
            press.longDone = true;
            DeleteAt(ToFigure(press.start));
        }
        return;
    }
    // Copied because the reset destroys what `press` refers to. The press is cleared before the
    // edit, so the methods called below see none in progress.
    const Press done = press;
    _press.reset();
    if (done.longDone) return;
    const Vec2 start = ToFigure(done.start), end = ToFigure(done.now);
    switch (tool) {
        case Tool::Delete:
            if (!done.moved) DeleteAt(start);
            break;
        case Tool::Bend:
            if (!done.moved) BendAt(start);
            break;
        case Tool::Move:
            if (done.moved && done.point >= 0) {
                // The drag has already moved the point, so Record would store the moved figure;
                // the copy from the start of the press is the state to return to.
                _undo.push_back(done.before);
                _redo.clear();
                Changed();
            }
            break;
        case Tool::Draw:
        case Tool::Arc:
            // A drag from a point draws a line to where it ends, and a tap on an empty spot adds a
            // point. A drag from an empty spot has already moved the view, and a tap on a point
            // changes nothing.
            if (done.point >= 0 && done.moved)
                Connect(done.point, end, tool == Tool::Arc);
            else if (!done.moved && done.point < 0)
                AddPoint(start);
            break;
    }
}

// The pinch is asked before the single finger because it may cancel that finger's press. The
// search comes last, so it works on the figure as this frame's input left it.
void FigureEditorWindow::Update() {
    FollowWheel();
    if (!FollowPinch()) FollowFinger();
    if (_verdict == Verdict::Searching) JudgeSlice();
}

void FigureEditorWindow::OnButtonBack() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    WindowManager::ShowWindow<FiguresWindow>();
}

void FigureEditorWindow::OnButtonTest() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (_verdict != Verdict::Solvable) return;
    FigurePlayRequest request;
    request.level = nlohmann::json::parse(_playable.level.dump());
    request.titleId = "editor_test_title";
    request.code = _code;
    engine::Ref<FigureEditorWindow> self = this;
    // Held by value, since the next edit clears _code while the test's callback may still be
    // waiting.
    const std::string tested = _code;
    request.onComplete = [self, tested] {
        // Only the figure that was traced may be kept, not one edited since.
        if (self && self->_code == tested) self->_traced = true;
    };
    request.onBack = [] { WindowManager::ShowWindow<FigureEditorWindow>(); };
    WindowManager::ShowWindow(typeid(FigurePlayWindow), true, false, request);
}

void FigureEditorWindow::OnButtonKeep() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    // The code and the grade saved below were set together by JudgeSlice and are dropped together
    // by Changed, so they belong to the same figure.
    if (_verdict != Verdict::Solvable || !_traced || !UserDBManager::userFigure) return;
    // A failed save is told by the save notice; the figure stays in the editor.
    if (UserDBManager::userFigure->Keep(_code, _playable.grade.grade) == 0) return;
    WindowManager::ShowWindow(typeid(FiguresWindow), true, false, std::string("editor_kept"));
}

}  // namespace unbroken
