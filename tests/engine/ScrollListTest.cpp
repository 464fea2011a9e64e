// The virtualised scroll list: only the rows in view have cells, scrolling recycles them, a drag
// scrolls without clicking, and taps do not reach what its mask clips away.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "platform/headless/HeadlessBackend.h"

using namespace engine;

namespace {

// SetUp registers the cell under this key and Rows asks for it by the same key, so the two uses
// must stay equal.
constexpr const char* CellTemplate = "ScrollListTestCell";

// Rows of given heights; each cell's text names its row and its button counts clicks per row.
struct Rows : ScrollListDataSource {
    std::vector<float> heights;
    std::vector<int> clicks;
    // Counts calls of GetCellView over the fixture's life; Load does not reset it, so a test that
    // reads it should load only once.
    int filled = 0;

    int GetNumberOfCells(ScrollList&) override { return static_cast<int>(heights.size()); }
    float GetCellViewSize(ScrollList&, int i) override { return heights[i]; }
    // Cells are recycled, so one may still carry the click handler of the row it showed before.
    // Without the Clear, a tap on it would count for the old row as well as the new one. The row
    // index is captured by value, as the handler runs long after this call.
    Node* GetCellView(ScrollList& list, int i, int) override {
        Node* cell = list.GetCellView(CellTemplate);
        cell->GetComponent<Text>()->text = std::to_string(i);
        auto* button = cell->GetComponent<Button>();
        button->onClick.Clear();
        button->onClick.Subscribe([this, i] { ++clicks[i]; });
        ++filled;
        return cell;
    }
};

// Members are built in this order: the backend and the canvas reference both need the engine, so
// it must come first.
struct ScrollListTest : ::testing::Test {
    Engine engine;
    unbroken::HeadlessBackend backend{engine};
    Node& canvas = engine.SceneRoot().AddChild("Canvas");
    Node* view = nullptr;
    ScrollList* list = nullptr;
    Rows rows;

    void SetUp() override {
        Templates::Register(CellTemplate, [](Node& cell) {
            cell.rect();
            cell.AddComponent<Image>();
            cell.AddComponent<Text>();
            cell.AddComponent<Button>();
        });
        canvas.Stretch();
        canvas.AddComponent<GraphicRaycaster>();
        view = &canvas.AddChild("View");
        // The view is centred on the world origin, so it spans x from -400 to 400 and y from 500
        // down to -500. The expected rows and pointer positions in the tests follow from this
        // size.
        view->rect().sizeDelta = {800, 1000};
        view->AddComponent<RectMask>();
        view->AddComponent<Image>().color = Color::Clear();
        list = &view->AddComponent<ScrollList>();
        list->dataSource = &rows;
    }
    void Load(std::vector<float> heights, float spacing = 0) {
        rows.heights = std::move(heights);
        // Must have one entry per row before any click arrives, since the cell handlers index it
        // without a bounds check.
        rows.clicks.assign(rows.heights.size(), 0);
        list->spacing = spacing;
        list->ReloadData();
        backend.Step();
    }
    // Besides listing the rows, checks that each active cell is visible and carries its own row's
    // text, so a recycled cell that was not refilled fails every test that calls this.
    std::vector<int> ShownRows() const {
        std::vector<int> out;
        for (auto& cell : list->ActiveCells()) {
            EXPECT_TRUE(cell.node->activeSelf());
            EXPECT_EQ(cell.node->GetComponent<Text>()->text, std::to_string(cell.dataIndex));
            out.push_back(cell.dataIndex);
        }
        return out;
    }
    Vec2 Screen(float worldY) const { return backend.WorldToScreen({0, worldY, 0}); }
    // Presses at a world height, moves up by `distance` world units in steps, releases.
    void Drag(float fromY, float distance, int steps = 10) {
        backend.Press(Screen(fromY));
        backend.Step();
        // Each move gets a frame of its own, so the list sees a gradual drag. Counting from 1 to
        // steps makes the last move land exactly on the target: 300 units in 10 steps is 30 per
        // frame.
        for (int i = 1; i <= steps; ++i) {
            backend.Move(Screen(fromY + distance * i / steps));
            backend.Step();
        }
        backend.Release();
        backend.Step();
    }
};

std::vector<int> Range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
}

}  // namespace

TEST_F(ScrollListTest, OnlyRowsInViewHaveCells) {
    struct Case {
        const char* name;
        std::vector<float> heights;
        float spacing;
        float scroll;
        std::vector<int> shown;
    };
    // The view is 1000 units high. In the mixed case the rows start at 0, 100, 1000, 1100, 1200,
    // 1700 and 2100; scrolled to 950 the view covers 950 to 1950, so row 1 still shows its last 50
    // units and row 6 is out. In the clamped case the content is 3000, the scroll stops at 2000,
    // and row 6 (1800 to 2100) comes first.
    const std::vector<Case> cases = {
        {"fewer rows than fit", {300, 300}, 0, 0, {0, 1}},
        {"ten equal rows at the start", std::vector<float>(10, 300), 0, 0, Range(0, 3)},
        {"row ending exactly at the edge is out", std::vector<float>(10, 250), 0, 250, Range(1, 4)},
        {"spacing counts", std::vector<float>(10, 300), 100, 0, Range(0, 2)},
        {"mixed heights mid-list", {100, 900, 100, 100, 500, 400, 100}, 0, 950, Range(1, 5)},
        {"scroll is clamped to the end", std::vector<float>(10, 300), 0, 1e6f, Range(6, 9)},
        {"no rows", {}, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.heights, c.spacing);
        // No frame is run before the rows are read, so the cells must be up to date when this call
        // returns.
        list->SetScrollPosition(c.scroll);
        EXPECT_EQ(ShownRows(), c.shown);
        int active = 0;
        if (Node* content = view->Find("Content"))
            for (auto& child : content->children()) active += child->activeSelf();
        EXPECT_EQ(active, static_cast<int>(c.shown.size())) << "pooled cells are hidden";
    }
}

TEST_F(ScrollListTest, ScrollingThroughRecyclesABoundedSetOfCells) {
    Load(std::vector<float>(200, 250));
    const float end = list->ScrollSize();
    ASSERT_GT(end, 0);
    int maxCreated = 0;
    // A step of 37 is smaller than a row, so no row is jumped over, and it does not divide 250, so
    // row edges meet the view at many offsets. The range is 200 * 250 - 1000 = 49000; the last
    // position tried is 48988, where row 199 is already in view.
    for (float y = 0; y <= end; y += 37) {
        list->SetScrollPosition(y);
        const auto shown = ShownRows();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back() - shown.front() + 1, static_cast<int>(shown.size()));
        maxCreated = std::max(maxCreated, list->createdCellCount());
    }
    // 1000 units show at most five rows of 250 at once; a sixth covers the swap.
    EXPECT_LE(maxCreated, 6);
    EXPECT_EQ(ShownRows().back(), 199);
    EXPECT_EQ(rows.filled, 200) << "each row filled once; cells staying in view are not refilled";
}

TEST_F(ScrollListTest, TapClicksButADragScrollsWithoutClicking) {
    struct Case {
        const char* name;
        float distance;
        bool clicks;
    };
    // The first element spells out Case so that the type of the braced list can be deduced; the
    // others follow it.
    for (Case c : {Case{"tap", 0, true},
                   {"finger trembles within the threshold", 3, true},
                   {"drag up", 300, false},
                   {"drag down at the start", -300, false}}) {
        SCOPED_TRACE(c.name);
        Load(std::vector<float>(20, 250));
        Drag(-100, c.distance);
        // Counts rows clicked exactly once, so a double click on one row would not pass for a
        // single one.
        const int total = std::count(rows.clicks.begin(), rows.clicks.end(), 1);
        EXPECT_EQ(total, c.clicks ? 1 : 0);
        // The trembling finger, at 3 units, falls in neither branch: its click is checked but its
        // scroll position is left open.
        if (c.distance > 10) {
            EXPECT_GT(list->scrollPosition(), 0);
        } else if (c.distance <= 0) {
            EXPECT_EQ(list->scrollPosition(), 0);
        }
    }
}

TEST_F(ScrollListTest, AFlungListCoastsAndComesToRestInRange) {
    Load(std::vector<float>(30, 250));
    // 400 units in 4 frames is 100 per frame, so the pointer is still moving fast when it is
    // released.
    Drag(-300, 400, 4);
    const float atRelease = list->scrollPosition();
    EXPECT_GT(list->velocity(), 0);
    backend.StepSeconds(5);
    EXPECT_GT(list->scrollPosition(), atRelease) << "inertia carries it on";
    EXPECT_EQ(list->velocity(), 0);
    EXPECT_LE(list->scrollPosition(), list->ScrollSize());

    // A fling toward the end stops at the end.
    for (int i = 0; i < 6; ++i) Drag(-400, 800, 2);
    backend.StepSeconds(5);
    // The range here is 30 * 250 - 1000 = 6500, and the coasting must end exactly on it, neither
    // short nor past it.
    EXPECT_FLOAT_EQ(list->scrollPosition(), list->ScrollSize());
}

TEST_F(ScrollListTest, PressOnACoveringPanelDoesNotScroll) {
    Load(std::vector<float>(20, 250));
    // Added after the view, so it lies over it. The drag below is the one that scrolls the list in
    // the tap and drag test, which leaves the cover as the only reason for the position to stay 0.
    Node& cover = canvas.AddChild("Cover");
    cover.Stretch();
    cover.AddComponent<Image>();
    Drag(-100, 300);
    EXPECT_EQ(list->scrollPosition(), 0);
}

TEST_F(ScrollListTest, JumpPutsTheRowAtTheTopAsFarAsTheRangeAllows) {
    struct Case {
        int row;
        float scroll;
        int firstShown;
    };
    Load(std::vector<float>(10, 300), 20);  // content 3180, scroll range 2180
    // Row 3 starts at 3 * (300 + 20) = 960. Row 9 would start at 2880 and is held at 2180, where
    // row 6 (1920 to 2220) is the first in view. Rows -1 and 42 do not exist, so the jump is
    // ignored.
    for (Case c : {Case{0, 0, 0}, {3, 960, 3}, {9, 2180, 6}, {-1, 500, 1}, {42, 500, 1}}) {
        // Starting from 500 tells an ignored jump from one clamped to either end; there row 1 (320
        // to 620) is first.
        list->SetScrollPosition(500);
        list->JumpToDataIndex(c.row);
        EXPECT_FLOAT_EQ(list->scrollPosition(), c.scroll) << "row " << c.row;
        EXPECT_EQ(ShownRows().front(), c.firstShown) << "row " << c.row;
    }
}

TEST_F(ScrollListTest, TapsOutsideTheMaskMissCellsThatOverhangIt) {
    Load(std::vector<float>(4, 700));  // the second row hangs 400 units below the view
    list->SetScrollPosition(0);
    backend.Step();
    ASSERT_EQ(ShownRows(), (std::vector<int>{0, 1}));
    // Row 1 reaches from -200 down to -900 while the mask ends at -500, so both taps lie on the
    // row's rectangle but only the second is inside the mask.
    for (float y : {-600.0f, -300.0f}) {  // below the view, then inside it on row 1
        backend.Press(Screen(y));
        backend.Step();
        backend.Release();
        backend.Step();
    }
    EXPECT_EQ(rows.clicks[1], 1) << "only the tap inside the view reached row 1";
}

TEST_F(ScrollListTest, TheMouseWheelScrollsTheListUnderThePointer) {
    Load(std::vector<float>(40, 250));
    const float step = list->wheelStep;
    struct Case {
        const char* name;
        float startAt;
        float notches;
        Vec2 pointer;
        float scrolled;  // expected position afterwards
    };
    // The view ends at x = 400, so 480 is just past its right edge at the same height.
    const Vec2 over = Screen(0), beside = backend.WorldToScreen({480, 0, 0});
    for (const Case& c :
         {Case{"towards the player scrolls on", 0, -2, over, 2 * step},
          {"away goes back towards the start", 1000, 1, over, 1000 - step},
          {"not past the start", 50, 3, over, 0},
          {"not past the end", list->ScrollSize() - 10, -1, over, list->ScrollSize()},
          {"beside the list nothing moves", 500, -1, beside, 500}}) {
        SCOPED_TRACE(c.name);
        list->SetScrollPosition(c.startAt);
        backend.Move(c.pointer);
        // The notches are queued on the input and take effect in the next frame, after the pointer
        // has been moved to its place.
        engine.input.AddScroll(c.notches);
        backend.Step();
        EXPECT_FLOAT_EQ(list->scrollPosition(), c.scrolled);
        EXPECT_FALSE(rows.clicks[0] || rows.clicks[1]) << "a wheel turn clicks nothing";
    }
}

TEST_F(ScrollListTest, TheWheelDoesNotScrollAListCoveredByAnotherPanel) {
    Load(std::vector<float>(40, 250));
    Node& cover = canvas.AddChild("Cover");
    cover.rect().sizeDelta = {1080, 1920};
    cover.AddComponent<Image>();
    // Away from both ends of the range, so a scroll in either direction would show and not be
    // hidden by clamping.
    list->SetScrollPosition(300);
    backend.Move(Screen(0));
    engine.input.AddScroll(-1);
    backend.Step();
    EXPECT_FLOAT_EQ(list->scrollPosition(), 300);
}
