// Every shipped level's finished figure stays whole on screen while the completion panel shows,
// in a tall and in a wide window: the figure's box (its points on every line as the final
// picture draws them, widened by the stroke) meets neither the panel, the top panel nor the
// check mark, and lies inside the screen. Played through the binary, dumping the scene while each
// level's panel shows: the play order is cut into stretches, and each run plays one stretch in a
// row from a new profile, with a copy of the assets whose play order is that stretch.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <tuple>

#include "support/RunBinary.h"
#include "support/ScriptSteps.h"

using nlohmann::json;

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

Box RectOf(const json& node) {
    const auto& r = node.at("rect");
    const float x = r[0], y = r[1], w = r[2], h = r[3];
    return {x, y, x + w, y + h};
}

const json& NodeAt(const json& dump, const std::string& path) {
    const json* node = FindNode(dump["scene"], path);
    if (!node) throw std::runtime_error("no node " + path);
    return *node;
}

// The finished figure as drawn: the control points span the figure's lines; the final picture
// shows them enlarged about the picture's centre by its texture's size over the picture's box.
Box FigureBox(const json& container) {
    const json& level = container["children"].at(0);
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    const json* picture = nullptr;
    for (const auto& child : level["children"]) {
        if (child["name"] == "Picture") picture = &child;
        if (child["name"] != "Container") continue;
        for (const auto& point : child["children"]) {
            const float x = point["position"][0], y = point["position"][1];
            box = {std::min(box.left, x), std::min(box.bottom, y), std::max(box.right, x),
                   std::max(box.top, y)};
        }
    }
    float k = 1;
    if (picture && picture->contains("children"))
        for (const auto& drawn : (*picture)["children"])
            if (drawn["name"] == "FinalPicture" && drawn["activeInHierarchy"]) {
                const Box p = RectOf(*picture), d = RectOf(drawn);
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
    const char* size;
};

constexpr size_t StretchSize = 42;
constexpr int Stretches = 8;  // room for 336 levels: the test below says when that is too few

class CompletionLayout : public ::testing::TestWithParam<std::tuple<Window, int>> {};

TEST(CompletionLayoutStretches, CoverThePlayOrder) {
    EXPECT_LE(LevelOrders().size(), StretchSize * Stretches);
}

TEST_P(CompletionLayout, EveryFinishedFigureStaysWholeOnScreen) {
    const auto [window, stretch] = GetParam();
    const std::vector<int> all = LevelOrders();
    const size_t first = stretch * StretchSize;
    if (first >= all.size()) GTEST_SKIP() << "no level at position " << first + 1;
    const std::vector<int> orders(
        all.begin() + static_cast<long>(first),
        all.begin() + static_cast<long>(std::min(all.size(), first + StretchSize)));
    TempDir dir;
    const std::string assets = AssetsPlaying(dir.File("assets"), orders);
    // A new player's way in: day one's reward on the menu, then the first level.
    json steps = EnterGameSteps();
    for (size_t i = 0; i < orders.size(); ++i) {
        steps.push_back(DragStep(TracedSolutionPath(orders[i]), 480));
        // The panel shows; the after-level advertisement comes later.
        steps.push_back(WaitStep(0.8));
        steps.push_back({{"dump", dir.File("level" + std::to_string(i + 1) + ".json")}});
        steps.push_back(TapStep(Screen + "/RateUs/Card/LaterButton", true, 1.5));
        steps.push_back(TapStep(Screen + "/IQLevelPopup/PopUp/Card/OkButton", true, 0.5));
        steps.push_back(TapStep(AdClosePath, true, 4));
        // A new rank's pop-up opens once the panel's bar has filled.
        steps.push_back(TapStep(Screen + "/IQLevelPopup/PopUp/Card/OkButton", true, 2));
        steps.push_back(TapStep(Screen + "/CompletePanel/NextButton"));
        steps.push_back(TapStep(AdClosePath, true, 4));
        steps.push_back(WaitStep(1));
    }
    std::ofstream(dir.File("script.json")) << json{{"steps", steps}}.dump(1);
    const RunResult run =
        RunGame({"--headless", "--seed", "3", "--size", window.size, "--assets", assets,
                 "--data-dir", dir.File("data"), "--script", dir.File("script.json")});
    ASSERT_EQ(run.status, 0) << run.output.substr(
        run.output.size() > 3000 ? run.output.size() - 3000 : 0);

    for (size_t i = 0; i < orders.size(); ++i) {
        SCOPED_TRACE("position " + std::to_string(first + i + 1) + ", level " +
                     std::to_string(orders[i]));
        const json dump = ReadJson(dir.File("level" + std::to_string(i + 1) + ".json"));
        const json& panel = NodeAt(dump, Screen + "/CompletePanel");
        ASSERT_TRUE(panel["activeInHierarchy"].get<bool>());
        const Box figure = FigureBox(NodeAt(dump, Screen + "/LevelContainer"));
        EXPECT_FALSE(figure.Meets(RectOf(panel))) << "the panel covers the figure";
        EXPECT_FALSE(figure.Meets(RectOf(NodeAt(dump, Screen + "/TopPanel"))));
        EXPECT_FALSE(figure.Meets(RectOf(NodeAt(dump, Screen + "/PreComplete"))))
            << "the check mark covers the figure";
        EXPECT_TRUE(figure.Inside(RectOf(NodeAt(dump, "Game")))) << "the figure leaves the screen";
        EXPECT_TRUE(RectOf(panel).Inside(RectOf(NodeAt(dump, "Game"))));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, CompletionLayout,
                         ::testing::Combine(::testing::Values(Window{"Portrait", "1080x1920"},
                                                              Window{"Landscape", "1920x1080"}),
                                            ::testing::Range(0, Stretches)),
                         [](const auto& info) {
                             const int stretch = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "Positions" +
                                    std::to_string(stretch * StretchSize + 1) + "To" +
                                    std::to_string((stretch + 1) * StretchSize);
                         });

}  // namespace
}  // namespace unbroken::testing
