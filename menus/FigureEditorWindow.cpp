// Gestures into edits, the drawing of the figure, and the verdict in slices.
#include "menus/FigureEditorWindow.h"

#include <algorithm>
#include <cmath>

#include "core/BaseLevel.h"
#include "core/LevelLoader.h"
#include "core/figure/FigureCode.h"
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

constexpr size_t UndoDepth = 200;
// The canvas reaches this far from its centre in figure units.
constexpr float CanvasHalf = 500;
// Lines shorter than this are not drawn in the preview: the game's loader refuses them, and
// the verdict says why.
constexpr double ShortestDrawn = 25;

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Vec2 ToVec2(Vec v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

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
        child.SetParent(nullptr);
        child.Destroy();
    }
}

engine::Image& Dot(engine::Node& parent, const std::string& name, Vec2 at, float size,
                   engine::Color color) {
    engine::Node& node = parent.AddChild(name);
    auto& r = node.rect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.sizeDelta = {size, size};
    r.anchoredPosition = at;
    auto& image = node.AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = size / 2;
    image.raycastTarget = false;
    return image;
}

}  // namespace

void FigureEditorWindow::OnWindowShow(const std::any& showParams) {
    // A new figure when asked for; back from the test screen the figure stays as it was.
    if (const auto* fresh = std::any_cast<bool>(&showParams); fresh && *fresh) Clear();
    _press.reset();
    Redraw();
    ShowVerdict();
}

void FigureEditorWindow::Clear() {
    _figure = {};
    _undo.clear();
    _redo.clear();
    Changed();
}

void FigureEditorWindow::SetTool(Tool value) {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    tool = value;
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

void FigureEditorWindow::Record() {
    _undo.push_back(_figure);
    if (_undo.size() > UndoDepth) _undo.erase(_undo.begin());
    _redo.clear();
}

void FigureEditorWindow::Undo() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (_undo.empty()) return;
    _redo.push_back(_figure);
    _figure = _undo.back();
    _undo.pop_back();
    Changed();
}

void FigureEditorWindow::Redo() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (_redo.empty()) return;
    _undo.push_back(_figure);
    _figure = _redo.back();
    _redo.pop_back();
    Changed();
}

void FigureEditorWindow::FitToArea() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (_figure.points.size() < 2) return;
    Record();
    _figure.Fit(340);
    // Fitting keeps the figure's shape; on the grid it keeps its points on grid steps too.
    for (Vec& p : _figure.points) p = {std::round(p.x / 5) * 5, std::round(p.y / 5) * 5};
    Changed();
}

Vec2 FigureEditorWindow::Snapped(Vec2 at) const {
    if (!snap) return {std::round(at.x / 5) * 5, std::round(at.y / 5) * 5};
    const auto step = static_cast<float>(GridStep);
    return {std::round(at.x / step) * step, std::round(at.y / step) * step};
}

int FigureEditorWindow::PointAt(Vec2 at) const {
    int best = -1;
    float nearest = Reach;
    for (size_t i = 0; i < _figure.points.size(); ++i) {
        const float d = Distance(ToVec2(_figure.points[i]), at);
        if (d <= nearest) nearest = d, best = static_cast<int>(i);
    }
    return best;
}

int FigureEditorWindow::LineAt(Vec2 at) const {
    // Nearest by the line's middle: an arc's middle is where it bulges to.
    int best = -1;
    float nearest = Reach;
    for (size_t i = 0; i < _figure.lines.size(); ++i) {
        const figures::FigureLine& l = _figure.lines[i];
        const Vec a = _figure.points[l.a], b = _figure.points[l.b];
        Vec middle = (a + b) * 0.5;
        if (l.arc) {
            const Vec chord = b - a;
            const double half = figures::Length(chord) / 2;
            const double rise =
                l.radius - std::sqrt(std::max(0.0, l.radius * l.radius - half * half));
            // Left of a -> b, or right when flipped.
            const Vec left = Vec{-chord.y, chord.x} * (1 / std::max(1e-9, 2 * half));
            middle = middle + left * (l.flip ? -rise : rise);
        }
        const float d = Distance(ToVec2(middle), at);
        if (d <= nearest) nearest = d, best = static_cast<int>(i);
    }
    return best;
}

void FigureEditorWindow::AddPoint(Vec2 at) {
    const Vec2 p = Snapped(at);
    for (const Vec& q : _figure.points)
        if (Distance(ToVec2(q), p) < 1) return;
    Record();
    _figure.points.push_back({p.x, p.y});
    Changed();
}

void FigureEditorWindow::Connect(int a, Vec2 to, bool arc) {
    int b = PointAt(to);
    Record();
    if (b < 0) {
        const Vec2 p = Snapped(to);
        _figure.points.push_back({p.x, p.y});
        b = static_cast<int>(_figure.points.size()) - 1;
    }
    if (a == b) {
        _undo.pop_back();
        return;
    }
    for (const figures::FigureLine& l : _figure.lines)
        if ((l.a == a && l.b == b) || (l.a == b && l.b == a)) {
            _figure = _undo.back();
            _undo.pop_back();
            return;
        }
    const double chord = figures::Length(_figure.points[b] - _figure.points[a]);
    // A gentle bow: the radius of an arc a quarter of its chord high.
    _figure.lines.push_back({a, b, arc, arc ? chord * 0.625 : 0.0});
    Changed();
}

void FigureEditorWindow::MovePoint(int index, Vec2 to) {
    if (index < 0 || index >= static_cast<int>(_figure.points.size())) return;
    const Vec2 p = Snapped(to);
    _figure.points[index] = {p.x, p.y};
    Redraw();
}

void FigureEditorWindow::DeleteAt(Vec2 at) {
    if (const int point = PointAt(at); point >= 0) {
        Record();
        auto& lines = _figure.lines;
        lines.erase(std::remove_if(
                        lines.begin(), lines.end(),
                        [&](const figures::FigureLine& l) { return l.a == point || l.b == point; }),
                    lines.end());
        for (figures::FigureLine& l : lines) {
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

void FigureEditorWindow::Changed() {
    _traced = false;
    _budget = FirstBudget;
    _playable = {};
    _code.clear();
    const std::vector<int> degrees = _figure.Degrees();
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

void FigureEditorWindow::Redraw() {
    if (preview) {
        DestroyChildren(*preview);
        figures::Figure drawn;
        drawn.points = _figure.points;
        for (const figures::FigureLine& l : _figure.lines)
            if (figures::Length(_figure.points[l.b] - _figure.points[l.a]) >= ShortestDrawn)
                drawn.lines.push_back(l);
        if (!drawn.lines.empty()) {
            nlohmann::json level = nlohmann::json::parse(drawn.ToJson().dump());
            const LevelLoad load = LevelLoader::Build(level, "editor", *preview, false);
            if (load.level) {
                // A drawing, not a puzzle: nothing follows the finger on it.
                load.level->SetEnabled(false);
                if (load.level->image) load.level->image->Destroy();
                load.level->image = nullptr;
                load.root->SetActive(true);
            }
        }
    }
    if (marks) {
        DestroyChildren(*marks);
        const auto& theme = Theme::Current();
        const std::vector<int> degrees = _figure.Degrees();
        for (size_t i = 0; i < _figure.points.size(); ++i) {
            const Vec2 at = ToVec2(_figure.points[i]);
            // The odd points are the ones a stroke must start or end at.
            if (degrees[i] % 2 == 1) Dot(*marks, "Odd" + std::to_string(i), at, 64, theme.error);
            Dot(*marks, "Point" + std::to_string(i), at, 34, theme.textPrimary);
        }
    }
    if (testButton) testButton->SetActive(_verdict == Verdict::Solvable);
    if (keepButton) keepButton->SetActive(_verdict == Verdict::Solvable && _traced);
}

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
            SetTextId(search.Get(), "editor_no_stroke");
            break;
        case Verdict::Solvable:
            SetTextId(oneStroke.Get(), "editor_one_stroke");
            SetTextId(search.Get(), _traced ? "editor_traced" : "editor_solvable",
                      {std::to_string(_playable.grade.grade)});
            break;
    }
    if (testButton) testButton->SetActive(_verdict == Verdict::Solvable);
    if (keepButton) keepButton->SetActive(_verdict == Verdict::Solvable && _traced);
}

void FigureEditorWindow::JudgeSlice() {
    const double start = engine::Engine::SteadySeconds();
    while (_verdict == Verdict::Searching) {
        const std::string code = figures::EncodeFigure(_figure);
        if (code.empty()) {
            _verdict = Verdict::NoStroke;
            break;
        }
        // The figure as a code would carry it: what is kept is what was judged.
        figures::DecodedFigure decoded = figures::DecodeFigure(code);
        if (decoded.fault == figures::CodeFault::None) {
            _playable = std::move(decoded.playable);
            _code = code;
            _verdict = Verdict::Solvable;
            break;
        }
        figures::Playable judged = figures::MakePlayable(decoded.figure, _budget);
        if (judged.ok) {
            _playable = std::move(judged);
            _code = code;
            _verdict = Verdict::Solvable;
            break;
        }
        if (!judged.unsure || _budget >= figures::CodeSolveBudget) {
            _verdict = Verdict::NoStroke;
            engine::Log::Info("Editor: " + judged.reason);
            break;
        }
        _budget = std::min(_budget * 2, figures::CodeSolveBudget);
        if (engine::Engine::SteadySeconds() - start > FrameBudgetSeconds) return;
    }
    ShowVerdict();
}

std::optional<Vec2> FigureEditorWindow::FingerInCanvas() const {
    const engine::Engine* engine = engine::Engine::Current();
    if (!engine || !canvas) return std::nullopt;
    const engine::Input& input = engine->input;
    Vec2 screen = input.mousePosition();
    if (input.touchCount() == 1) screen = input.touches().front().position;
    const engine::Vec3 world = engine->camera.ScreenToWorldPoint(screen);
    const engine::Vec3 local = canvas->InverseTransformPoint(world);
    return Vec2{local.x, local.y};
}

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
        if (!at || std::abs(at->x) > CanvasHalf || std::abs(at->y) > CanvasHalf) return;
        // Only a press that begins on the canvas draws: not one that slid in from a button.
        if (!input.GetMouseButtonDown(0) &&
            !(touching && input.touches().front().phase == engine::TouchPhase::Began))
            return;
        Press press;
        press.start = press.now = *at;
        press.point = PointAt(*at);
        press.before = _figure;
        _press = press;
        return;
    }
    if (!_press) return;
    Press& press = *_press;
    if (held) {
        if (at) press.now = *at;
        press.seconds += engine->time.deltaTime;
        if (Distance(press.now, press.start) > TapSlop) press.moved = true;
        if (tool == Tool::Move && press.moved && press.point >= 0)
            MovePoint(press.point, press.now);
        if (!press.moved && !press.longDone && press.seconds >= LongPressSeconds) {
            press.longDone = true;
            DeleteAt(press.start);
        }
        return;
    }
    const Press done = press;
    _press.reset();
    if (done.longDone) return;
    switch (tool) {
        case Tool::Delete:
            if (!done.moved) DeleteAt(done.start);
            break;
        case Tool::Move:
            if (done.moved && done.point >= 0) {
                _undo.push_back(done.before);
                _redo.clear();
                Changed();
            }
            break;
        case Tool::Draw:
        case Tool::Arc:
            if (done.point >= 0 && done.moved)
                Connect(done.point, done.now, tool == Tool::Arc);
            else if (!done.moved && done.point < 0)
                AddPoint(done.start);
            break;
    }
}

void FigureEditorWindow::Update() {
    FollowFinger();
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
    if (_verdict != Verdict::Solvable || !_traced || !UserDBManager::userFigure) return;
    // A failed save is told by the save notice; the figure stays in the editor.
    if (UserDBManager::userFigure->Keep(_code, _playable.grade.grade) == 0) return;
    WindowManager::ShowWindow(typeid(FiguresWindow), true, false, std::string("editor_kept"));
}

}  // namespace unbroken
