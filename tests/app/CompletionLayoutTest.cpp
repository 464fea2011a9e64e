// Every shipped level's finished figure stays whole on screen while the completion panel shows,
// in a tall and in a wide window: the figure's box (its points on every line as the final
// picture draws them, widened by the stroke) meets neither the panel, the top panel nor the
// check mark, and lies inside the screen. The real game runs in-process at the window's size;
// each position of the play order is loaded through the controller, traced by its own solution,
// and measured on the live scene while its panel shows. The positions are cut into shards that
// run side by side; the sanitizer build measures a sample (support/ShippedLevelSet.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <tuple>

#include "core/BaseLevel.h"
#include "engine/Log.h"
#include "flow/GameController.h"
#include "support/GameHarness.h"
#include "support/HintPath.h"
#include "support/ScriptSteps.h"
#include "support/ShippedLevelSet.h"

namespace unbroken::testing {
namespace {

const std::string Screen = GameWindowPath;

struct Box {
    float left, bottom, right, top;
    bool Meets(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
    bool Inside(const Box& o) const {
        return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top;
    }
};

// The node's rectangle in world units.
Box RectOf(const engine::Node& node) {
    const engine::Rect r = node.LocalRect();
    const engine::Vec3 a = node.TransformPoint({r.x, r.y, 0});
    const engine::Vec3 b = node.TransformPoint({r.x + r.width, r.y + r.height, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The finished figure as drawn: the control points span the figure's lines; the final picture
// shows them enlarged about the picture's centre by its texture's size over the picture's box.
Box FigureBox(const engine::Node& container) {
    const engine::Node& level = container.child(0);
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    const engine::Node* picture = nullptr;
    for (const auto& child : level.children()) {
        if (child->name == "Picture") picture = child.get();
        if (child->name != "Container") continue;
        for (const auto& point : child->children()) {
            const engine::Vec3 p = point->position();
            box = {std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x),
                   std::max(box.top, p.y)};
        }
    }
    float k = 1;
    if (picture)
        for (const auto& drawn : picture->children())
            if (drawn->name == "FinalPicture" && drawn->activeInHierarchy()) {
                const Box p = RectOf(*picture), d = RectOf(*drawn);
                k = (d.right - d.left) / (p.right - p.left);
                const float cx = (p.left + p.right) / 2, cy = (p.bottom + p.top) / 2;
                box = {cx + (box.left - cx) * k, cy + (box.bottom - cy) * k,
                       cx + (box.right - cx) * k, cy + (box.top - cy) * k};
            }
    // Half the stroke, at the figure's drawn scale.
    const Box c = RectOf(container);
    const float half = 11 * k * (c.right - c.left) / 1000;
    return {box.left - half, box.bottom - half, box.right + half, box.top + half};
}

struct Window {
    const char* name;
    int width, height;
};

class CompletionLayout : public ::testing::TestWithParam<std::tuple<Window, int>> {
  protected:
    engine::Node& NodeAt(const std::string& path) {
        engine::Node* node = _game->Find(path);
        if (!node) throw std::runtime_error("no node " + path);
        return *node;
    }

    // Loads the level at the position, traces its solution and lets the panel come up.
    void PlayPosition(int position) {
        // No advertisement before the level: it would take the stroke.
        GameController::notPlayAdsBeforeLevel = true;
        GameController::instance->LoadLevel(position);
        _game->StepSeconds(1.5);  // the level's entrance
        BaseLevel* level = GameController::instance->currentLevel.Get();
        ASSERT_NE(level, nullptr);
        _game->backend().DragWorld(testing::HintWorldPath(*level), 480);
        _game->backend().Release();
        _game->Step();
        // The panel shows; the after-level advertisement comes later.
        _game->StepSeconds(0.8);
    }

    std::unique_ptr<GameHarness> _game;
};

TEST_P(CompletionLayout, EveryFinishedFigureStaysWholeOnScreen) {
    const auto [window, shard] = GetParam();
    std::vector<int> positions(LevelOrders().size());
    std::iota(positions.begin(), positions.end(), 1);
    // Every frame of a stroke logs a line; kept out of the test's output.
    engine::LogCapture log;
    _game = std::make_unique<GameHarness>(GameHarness::FastAds(),
                                          std::pair{window.width, window.height});
    ASSERT_TRUE(_game->BootToGame());

    for (int position : LevelsToPlay(positions, shard)) {
        SCOPED_TRACE("position " + std::to_string(position) + ", level " +
                     std::to_string(LevelOrders()[position - 1]));
        PlayPosition(position);
        if (HasFatalFailure()) return;
        log.Clear();
        const engine::Node& panel = NodeAt(Screen + "/CompletePanel");
        ASSERT_TRUE(panel.activeInHierarchy());
        const Box figure = FigureBox(NodeAt(Screen + "/LevelContainer"));
        const Box screen = RectOf(NodeAt("Game"));
        ASSERT_LT(figure.left, figure.right) << "no figure points were found";
        EXPECT_FALSE(figure.Meets(RectOf(panel))) << "the panel covers the figure";
        EXPECT_FALSE(figure.Meets(RectOf(NodeAt(Screen + "/TopPanel"))));
        EXPECT_FALSE(figure.Meets(RectOf(NodeAt(Screen + "/PreComplete"))))
            << "the check mark covers the figure";
        EXPECT_TRUE(figure.Inside(screen)) << "the figure leaves the screen";
        EXPECT_TRUE(RectOf(panel).Inside(screen));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CompletionLayout,
                         ::testing::Combine(::testing::Values(Window{"Portrait", 1080, 1920},
                                                              Window{"Landscape", 1920, 1080}),
                                            ::testing::Range(0, LevelShards)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "Shard" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace unbroken::testing
