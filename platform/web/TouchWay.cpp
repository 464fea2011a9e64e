// The touch's way between two moves, read from the page's pointer events.
#include "platform/web/TouchWay.h"

#include <emscripten.h>

namespace unbroken {

namespace {

// Each pointermove of the primary touch queues the positions sensed before its own, as fractions
// of the canvas: pointer events reach the page just before the touch event of the same move,
// which SDL queues as that finger's motion.
// clang-format off
EM_JS(void, ListenTouchWay, (), {
    const canvas = document.getElementById("canvas");
    Module.touchWay = [];
    canvas.addEventListener("pointerdown", (e) => {
        if (e.pointerType === "touch" && e.isPrimary) Module.touchWay = [];
    }, { passive: true });
    canvas.addEventListener("pointermove", (e) => {
        if (e.pointerType !== "touch" || !e.isPrimary) return;
        const box = canvas.getBoundingClientRect();
        const sensed = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
        const way = [];
        for (const c of sensed.slice(0, -1))
            way.push((c.clientX - box.left) / box.width, (c.clientY - box.top) / box.height);
        Module.touchWay.push(way);
    }, { passive: true });
});

EM_JS(int, TakeTouchWay, (float* out, int capacity, int press), {
    if (!Module.touchWay) return 0;
    if (press) {
        Module.touchWay = [];
        return 0;
    }
    const way = Module.touchWay.shift() || [];
    const n = Math.min(way.length, capacity * 2);
    for (let i = 0; i < n; i++) HEAPF32[(out >> 2) + i] = way[i];
    return n >> 1;
});
// clang-format on

}  // namespace

void TouchWay::Listen() {
    ListenTouchWay();
}

std::vector<engine::Vec2> TouchWay::Take(bool press) {
    // A move is a frame's worth of sensing at most: a few dozen positions.
    constexpr int Capacity = 256;
    float values[Capacity * 2];
    const int n = TakeTouchWay(values, Capacity, press ? 1 : 0);
    std::vector<engine::Vec2> way;
    way.reserve(n);
    for (int i = 0; i < n; ++i) way.push_back({values[2 * i], values[2 * i + 1]});
    return way;
}

}  // namespace unbroken
