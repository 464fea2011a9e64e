// A virtualised vertical scroll list: a data source gives the row count, each row's height and
// the cell view for a row; the list makes only the cells that show in its rectangle and recycles
// the ones that scroll out. A finger dragged on it scrolls it with inertia, and a press that
// turns into a drag clicks no button. Put a RectMask on the list's node to clip the cells.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Node;
class ScrollList;

class ScrollListDataSource {
  public:
    virtual ~ScrollListDataSource() = default;
    virtual int GetNumberOfCells(ScrollList& scroller) = 0;
    virtual float GetCellViewSize(ScrollList& scroller, int dataIndex) = 0;
    // The cell for a row, taken from `scroller.GetCellView(templateName)` and filled in;
    // `cellIndex` is its place among the cells on screen.
    virtual Node* GetCellView(ScrollList& scroller, int dataIndex, int cellIndex) = 0;
};

class ScrollList : public Component {
  public:
    // Not owned; it must outlive the list or be cleared first.
    ScrollListDataSource* dataSource = nullptr;
    float spacing = 0;         // between rows, in world units
    float paddingTop = 0;      // before the first row
    float paddingBottom = 0;   // after the last row
    float dragThreshold = 12;  // screen pixels a press may move before it becomes a drag
    float wheelStep = 160;     // world units one notch of the mouse wheel scrolls
    // Share of the inertial speed left after one second.
    float decelerationRate = 0.135f;

    // Forgets every cell, asks the data source again and scrolls to a fraction of the scrollable
    // range (0 the start, 1 the end).
    void ReloadData(float scrollPositionFactor = 0);
    // A recycled cell made from the template (engine::Templates) of that name, or a new one;
    // the data source calls this from its GetCellView. The cell is shown.
    Node* GetCellView(const std::string& templateName);
    // Scrolls at once so that the row's top is at the top of the list, as far as the range allows.
    void JumpToDataIndex(int dataIndex);

    // Distance scrolled from the start, in world units, from 0 to ScrollSize().
    float scrollPosition() const { return _scroll; }
    void SetScrollPosition(float position);
    float ScrollSize() const;
    float velocity() const { return _velocity; }
    bool dragging() const { return _dragging; }
    int numberOfCells() const { return static_cast<int>(_sizes.size()); }
    // The cells on screen with their rows, top first; and how many cells exist at all.
    struct ActiveCell {
        Ref<Node> node;
        int dataIndex;
    };
    std::vector<ActiveCell> ActiveCells() const;
    int createdCellCount() const { return static_cast<int>(_cells.size()); }

    void Update() override;
    void OnDisable() override;

  private:
    struct Cell {
        Ref<Node> node;
        std::string templateName;
        int dataIndex = -1;  // -1 while waiting in the pool
        bool taken = false;  // handed out by GetCellView and not yet placed
    };

    float ViewHeight() const;
    float RowTop(int dataIndex) const { return _offsets[dataIndex]; }
    void HandleInput();
    // Whether the pointer is over the list and nothing above it covers it there.
    bool PointerOver(Vec2 screen) const;
    void Refresh();
    void Place(Node& cell, int dataIndex) const;
    Node& Content();

    std::vector<float> _sizes;
    std::vector<float> _offsets;  // top of each row from the top of the content
    float _contentHeight = 0;
    std::vector<Cell> _cells;
    Ref<Node> _content;
    float _scroll = 0;
    float _velocity = 0;
    bool _tracking = false;
    bool _dragging = false;
    Vec2 _pressPosition;
    Vec2 _lastPosition;
};

}  // namespace engine
