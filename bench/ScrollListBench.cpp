// Scroll-list timings: one frame while a long list scrolls (cells recycled as rows pass), and
// reloading the data of a long list.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

// Feeds a scroll list of numbered rows, all 300 units high, and times it through a headless
// backend. The fixture registers the cell template, builds the view and hands the list its data
// source; both benchmarks then drive that list, one by moving the scroll position and stepping,
// the other by reloading. Setup happens before the timed loops, so it is not counted.
struct Rows : engine::ScrollListDataSource {
    int count = 0;
    int GetNumberOfCells(engine::ScrollList&) override { return count; }
    float GetCellViewSize(engine::ScrollList&, int) override { return 300; }
    engine::Node* GetCellView(engine::ScrollList& list, int i, int) override {
        engine::Node* cell = list.GetCellView("BenchCell");
        // The list may hand back a cell that showed another row, so the text is written on every
        // request.
        cell->GetComponent<engine::Text>()->text = std::to_string(i);
        return cell;
    }
};

struct Fixture {
    engine::Engine engine;
    // Declared after the engine because it is constructed from a reference to it.
    unbroken::HeadlessBackend backend{engine};
    Rows rows;
    engine::ScrollList* list = nullptr;

    explicit Fixture(int count) {
        engine::Templates::Register("BenchCell", [](engine::Node& cell) {
            cell.rect();
            cell.AddComponent<engine::Image>();
            cell.AddComponent<engine::Text>();
            cell.AddComponent<engine::Button>();
        });
        engine::Node& view = engine.SceneRoot().AddChild("View");
        // At 300 units a row, a height of 1500 shows five full rows, or parts of six when scrolled
        // between rows.
        view.rect().sizeDelta = {1000, 1500};
        view.AddComponent<engine::RectMask>();
        list = &view.AddComponent<engine::ScrollList>();
        // The count and the data source must be in place before the reload, which works from them.
        rows.count = count;
        list->dataSource = &rows;
        list->ReloadData();
        backend.Step();
    }
};

void BM_ScrollFrame(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    float y = 0;
    for (auto _ : state) {
        // A step of 47 against rows of 300 crosses a row edge about every six or seven frames, so
        // most frames only move cells and some bring in a new row.
        y += 47;
        // Past the end the list jumps back to the top, so the loop can run for any number of
        // iterations.
        if (y > f.list->ScrollSize()) y = 0;
        f.list->SetScrollPosition(y);
        f.backend.Step();
    }
}
// The same view over 100 and 10000 rows shows whether the cost of a frame grows with the length of
// the list.
BENCHMARK(BM_ScrollFrame)->Arg(100)->Arg(10000);

void BM_ReloadData(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    // No step follows the reload, so the figure leaves out the frame that would come after it.
    for (auto _ : state) f.list->ReloadData();
}
BENCHMARK(BM_ReloadData)->Arg(100)->Arg(10000);

}  // namespace
