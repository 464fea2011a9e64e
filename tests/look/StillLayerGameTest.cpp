// The game screen drawn frame after frame while a finger traces a level: each frame, the renderer
// that keeps the unchanged start of the list in a layer must give the pixels of a renderer that
// draws the same list from nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "core/BaseLevel.h"
#include "flow/GameController.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "services/Theme.h"
#include "support/GameHarness.h"

namespace unbroken::testing {
namespace {

constexpr int ScreenWidth = 540, ScreenHeight = 960;

// The pixels where a colour channel differs by more than `tolerance` between two captures.
int Differing(SDL_Surface* a, SDL_Surface* b, int tolerance) {
    int count = 0;
    for (int y = 0; y < ScreenHeight; ++y) {
        const auto* pa =
            reinterpret_cast<const Uint32*>(static_cast<Uint8*>(a->pixels) + y * a->pitch);
        const auto* pb =
            reinterpret_cast<const Uint32*>(static_cast<Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < ScreenWidth; ++x) {
            int worst = 0;
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(static_cast<int>((pa[x] >> shift) & 0xFF) -
                                                 static_cast<int>((pb[x] >> shift) & 0xFF)));
            count += worst > tolerance;
        }
    }
    return count;
}

TEST(StillLayerGameTest, TracingALevelDrawsEveryFrameAsAFreshRendererWould) {
    GameHarness game;
    ASSERT_TRUE(game.BootToGame());
    game.engine().camera.SetScreenSize(ScreenWidth, ScreenHeight);
    OffscreenCanvas canvas(ScreenWidth, ScreenHeight);
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    BaseLevel* level = GameController::instance->currentLevel.Get();
    ASSERT_TRUE(level);
    game.StepSeconds(1.5);  // the level's entrance
    const float length = level->hintLength();
    ASSERT_GT(length, 0);
    const engine::Color background = Theme::Current().background;
    int frame = 0, compared = 0;
    for (float at = 0; at <= length; at += 8, ++frame) {
        const engine::Vec2 finger = game.backend().WorldToScreen(level->GetHintWorldPosition(at));
        if (frame == 0)
            game.backend().Press(finger);
        else
            game.backend().Move(finger);
        game.Step();
        canvas.Draw(game.engine().drawList, background);
        if (frame % 7 != 3) continue;
        OffscreenCanvas fresh(ScreenWidth, ScreenHeight);
        fresh.Draw(game.engine().drawList, background);
        SDL_Surface* kept = canvas.Capture();
        SDL_Surface* drawn = fresh.Capture();
        ASSERT_TRUE(kept && drawn);
        // A button's sprite writes each rim triangle as the rasteriser's scratch surface has it;
        // where two rim triangles overlap (their corners snapped to whole pixels), drawing
        // blends them one over the other, which can round a level or two apart.
        EXPECT_LT(Differing(kept, drawn, 0), ScreenWidth * ScreenHeight / 1000)
            << "frame " << frame;
        EXPECT_EQ(Differing(kept, drawn, 2), 0) << "frame " << frame;
        SDL_FreeSurface(kept);
        SDL_FreeSurface(drawn);
        ++compared;
    }
    EXPECT_GE(compared, 3);
}

}  // namespace
}  // namespace unbroken::testing
