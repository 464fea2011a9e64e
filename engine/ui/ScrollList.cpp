// Row layout, cell recycling, dragging and inertia of the virtualised scroll list.
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Templates.h"

namespace engine {
namespace {

// Below this speed (world units per second) inertia stops.
constexpr float RestSpeed = 5;

// A node counts as within itself, since the walk starts at the node and goes up through its
// parents.
bool IsWithin(const Node& node, const Node& ancestor) {
    for (const Node* n = &node; n; n = n->parent())
        if (n == &ancestor) return true;
    return false;
}

}  // namespace

float ScrollList::ViewHeight() const {
    return node().LocalRect().height;
}

// Never negative: content shorter than the view gives 0, which keeps every clamp to this range
// valid and pins the list at its start.
float ScrollList::ScrollSize() const {
    return std::max(0.0f, _contentHeight - ViewHeight());
}

Node& ScrollList::Content() {
    if (!_content) {
        Node& content = node().AddChild("Content");
        content.Stretch();
        _content = &content;
    }
    return *_content;
}

// Rows are measured only here, so a changed row count or height shows after another reload.
// Existing cells go back to the pool rather than being destroyed. With paddingTop 10, spacing 5
// and heights 100 and 50, the offsets are 10 and 115, and y ends at 165 before paddingBottom.
void ScrollList::ReloadData(float scrollPositionFactor) {
    for (auto& cell : _cells) {
        if (cell.node) cell.node->SetActive(false);
        cell.dataIndex = -1;
        cell.taken = false;
    }
    _sizes.clear();
    _offsets.clear();
    const int count = dataSource ? std::max(0, dataSource->GetNumberOfCells(*this)) : 0;
    float y = paddingTop;
    for (int i = 0; i < count; ++i) {
        if (i > 0) y += spacing;
        _offsets.push_back(y);
        // A negative height counts as zero, so it can't pull the next offset back; the binary
        // searches in Refresh need ascending offsets.
        _sizes.push_back(std::max(0.0f, dataSource->GetCellViewSize(*this, i)));
        y += _sizes.back();
    }
    _contentHeight = y + paddingBottom;
    _velocity = 0;
    // Must follow the new _contentHeight, which ScrollSize reads.
    _scroll = std::clamp(scrollPositionFactor, 0.0f, 1.0f) * ScrollSize();
    Refresh();
}

Node* ScrollList::GetCellView(const std::string& templateName) {
    for (auto& cell : _cells)
        if (cell.node && cell.dataIndex < 0 && !cell.taken && cell.templateName == templateName) {
            // Keeps a second request from getting the same cell before Refresh gives this one its
            // row.
            cell.taken = true;
            cell.node->SetActive(true);
            return cell.node.Get();
        }
    Node* made = Templates::Instantiate(templateName, Content());
    if (made) _cells.push_back({made, templateName, -1, true});
    return made;
}

void ScrollList::JumpToDataIndex(int dataIndex) {
    if (dataIndex < 0 || dataIndex >= numberOfCells()) return;
    _velocity = 0;
    // Leaves paddingTop free above the row, so row 0 gives position 0.
    SetScrollPosition(RowTop(dataIndex) - paddingTop);
}

// Leaves _velocity alone: running inertia carries on from the new position.
void ScrollList::SetScrollPosition(float position) {
    _scroll = std::clamp(position, 0.0f, ScrollSize());
    Refresh();
}

std::vector<ScrollList::ActiveCell> ScrollList::ActiveCells() const {
    std::vector<ActiveCell> out;
    for (const auto& cell : _cells)
        if (cell.node && cell.dataIndex >= 0) out.push_back({cell.node, cell.dataIndex});
    std::sort(out.begin(), out.end(),
              [](const ActiveCell& a, const ActiveCell& b) { return a.dataIndex < b.dataIndex; });
    return out;
}

void ScrollList::Place(Node& cell, int dataIndex) const {
    auto& r = cell.rect();
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {0, _sizes[dataIndex]};
    // Local y points up, so rows further down get lower values: at scroll 100, a row whose top is
    // 115 sits at -15.
    r.anchoredPosition = {0, _scroll - RowTop(dataIndex)};
}

void ScrollList::Refresh() {
    // Cells whose node is gone are dropped first, as the loops below dereference cell.node
    // unchecked.
    std::erase_if(_cells, [](const Cell& c) { return !c.node; });
    // An empty range, so with no rows every shown cell is recycled and none is requested.
    int first = 0, last = -1;
    if (!_sizes.empty()) {
        // With offsets 0, 110, 220, 330, heights of 100, scroll 105 and a view of 200, the first
        // search finds row 0; it ends at 100, above the edge, so first moves to 1. The bottom is
        // 305, so last is 2.
        const float top = _scroll, bottom = _scroll + ViewHeight();
        // First row whose bottom is below the top edge, last row whose top is above the bottom.
        first =
            std::max(0, static_cast<int>(std::upper_bound(_offsets.begin(), _offsets.end(), top) -
                                         _offsets.begin()) -
                            1);
        while (first < numberOfCells() && RowTop(first) + _sizes[first] <= top) ++first;
        last = static_cast<int>(std::lower_bound(_offsets.begin(), _offsets.end(), bottom) -
                                _offsets.begin()) -
               1;
    }
    // Runs before rows are filled, so a cell that just left can serve a row entering in the same
    // pass.
    for (auto& cell : _cells)
        if (cell.dataIndex >= 0 && (cell.dataIndex < first || cell.dataIndex > last)) {
            cell.node->SetActive(false);
            cell.dataIndex = -1;
        }
    for (int i = first; i <= last; ++i) {
        auto shown = std::find_if(_cells.begin(), _cells.end(),
                                  [i](const Cell& c) { return c.dataIndex == i; });
        // A row already showing is only moved; the data source isn't asked to fill it again.
        if (shown != _cells.end()) {
            Place(*shown->node, i);
            continue;
        }
        // This call may append to _cells and invalidate its iterators, so the cell is looked up
        // only afterwards.
        Node* view = dataSource ? dataSource->GetCellView(*this, i, i - first) : nullptr;
        auto cell = std::find_if(_cells.begin(), _cells.end(),
                                 [view](const Cell& c) { return view && c.node.Get() == view; });
        if (cell == _cells.end()) {
            Log::Error(node().name + ": the data source gave no recycled cell for row " +
                       std::to_string(i));
            continue;
        }
        cell->taken = false;
        cell->dataIndex = i;
        Place(*view, i);
    }
}

void ScrollList::HandleInput() {
    Engine& engine = *Engine::Current();
    const Input& input = engine.input;
    const Vec2 pointer = input.mousePosition();
    // Distances along the list's own vertical axis, whatever its scale.
    auto localY = [&](Vec2 screen) {
        return node().InverseTransformPoint(engine.camera.ScreenToWorldPoint(screen)).y;
    };
    const float dt = engine.time.deltaTime;

    if (input.scrollDelta() != 0 && !_dragging && PointerOver(pointer)) {
        _velocity = 0;
        _scroll = std::clamp(_scroll - input.scrollDelta() * wheelStep, 0.0f, ScrollSize());
    }

    // A press on the list stops its inertia at once, before any drag begins.
    if (input.GetMouseButtonDown()) {
        Component* target = engine.TargetAt(pointer);
        _tracking = target && IsWithin(target->node(), node());
        _dragging = false;
        _pressPosition = _lastPosition = pointer;
        if (_tracking) _velocity = 0;
        return;
    }
    if (_tracking && input.GetMouseButton()) {
        if (!_dragging && (pointer - _pressPosition).Length() > dragThreshold) {
            _dragging = true;
            engine.CancelPress();
            _lastPosition = _pressPosition;  // the movement so far scrolls too
        }
        if (_dragging) {
            // Moving the pointer up raises _scroll by the same local distance, so the content
            // follows it.
            const float delta = localY(pointer) - localY(_lastPosition);
            _scroll = std::clamp(_scroll + delta, 0.0f, ScrollSize());
            // Smooths uneven frames: a delta of 10 in 0.02 s is 500, and with 300 before it gives
            // 460. Holding still cuts the speed to a fifth each frame, so a pause before release
            // leaves little inertia.
            if (dt > 0) _velocity = 0.8f * (delta / dt) + 0.2f * _velocity;
        }
        _lastPosition = pointer;
        return;
    }
    if (_tracking) {
        _tracking = false;
        if (!_dragging) _velocity = 0;
        _dragging = false;
    }
    if (_velocity != 0) {
        const float next = _scroll + _velocity * dt;
        _scroll = std::clamp(next, 0.0f, ScrollSize());
        // The power of dt makes the decay independent of frame rate: at 0.135, a speed of 1000
        // falls to 135 after one second.
        _velocity *= std::pow(decelerationRate, dt);
        // next differs from _scroll only when the clamp cut it, so inertia ends at either edge.
        if (std::abs(_velocity) < RestSpeed || next != _scroll) _velocity = 0;
    }
}

bool ScrollList::PointerOver(Vec2 screen) const {
    const Engine& engine = *Engine::Current();
    const Vec3 local = node().InverseTransformPoint(engine.camera.ScreenToWorldPoint(screen));
    if (!node().LocalRect().Contains({local.x, local.y})) return false;
    // The topmost element there is one of the list's rows or the panel the list lies on, not
    // something drawn over the list.
    const Component* target = engine.TargetAt(screen);
    if (!target) return true;
    if (IsWithin(target->node(), node())) return true;
    return IsWithin(node(), target->node());
}

// Input comes first because HandleInput only changes _scroll; Refresh then places the cells for it
// in the same frame.
void ScrollList::Update() {
    HandleInput();
    Refresh();
}

// Drops a held press and any inertia, so neither resumes on enabling; the scroll position stays.
void ScrollList::OnDisable() {
    _tracking = false;
    _dragging = false;
    _velocity = 0;
}

}  // namespace engine
