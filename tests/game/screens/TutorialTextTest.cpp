// The first levels' tutorial text keeps clear of the figure under it and of the hearts above
// it, in a tall and in a wide window: on every early level that shows it, its box meets neither
// the figure's extent (its points, with the dots drawn on them) nor the hearts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "core/BaseLevel.h"
#include "engine/Node.h"
#include "flow/GameController.h"
#include "screens/CompletionLayout.h"
#include "screens/GameWindow.h"
#include "support/GameHarness.h"

namespace unbroken {
namespace {

engine::Rect WorldRect(const engine::Node& node) {
    const engine::Rect r = node.LocalRect();
    const engine::Vec3 a = node.TransformPoint({r.x, r.y, 0});
    const engine::Vec3 b = node.TransformPoint({r.x + r.width, r.y + r.height, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

TEST(TutorialText, KeepsClearOfTheFigureAndTheHearts) {
    constexpr float DotRadius = 24;  // the points' dots reach past the figure's lines
    for (const auto& size : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
        testing::GameHarness game(testing::GameHarness::FastAds(), size);
        ASSERT_TRUE(game.BootToGame());
        GameController::notPlayAdsBeforeLevel = true;
        GameWindow* window = GameWindowOf(*GameController::instance);
        ASSERT_NE(window, nullptr);
        engine::Node* text = window->hintOverlay.tutorialText.Get();
        engine::Node* hearts = game.Find(std::string(testing::GameHarness::GamePath) + "/Hearts");
        ASSERT_TRUE(text && hearts);
        int shown = 0;
        for (int position = 1; position <= 12; ++position) {
            SCOPED_TRACE("position " + std::to_string(position));
            GameController::instance->LoadLevel(position);
            game.StepSeconds(2);
            const BaseLevel* level = GameController::instance->currentLevel.Get();
            ASSERT_NE(level, nullptr);
            if (!text->activeInHierarchy()) continue;
            ++shown;
            const engine::Rect box = WorldRect(*text);
            const engine::Rect figure = CompletionLayout::FigureBounds(*level);
            EXPECT_GE(box.y, figure.y + figure.height + DotRadius) << "the text meets the figure";
            EXPECT_LE(box.y + box.height, WorldRect(*hearts).y) << "the text meets the hearts";
        }
        EXPECT_GT(shown, 1) << "the early levels show the tutorial text";
    }
    GameController::notPlayAdsBeforeLevel = false;
}

}  // namespace
}  // namespace unbroken
