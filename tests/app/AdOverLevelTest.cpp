// A press on an advertisement shown over a level is the advertisement's: the level's figure,
// which reads the pointer itself, must not trace a stroke through the ad.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/BaseLevel.h"
#include "flow/GameController.h"
#include "monetisation/AdsSettings.h"
#include "support/GameHarness.h"
#include "support/HintPath.h"

namespace unbroken {
namespace {

using testing::GameHarness;

class AdOverLevel : public ::testing::Test {
  protected:
    static LocalAdNetworkSettings AdsThatStay() {
        LocalAdNetworkSettings ads = GameHarness::FastAds();
        ads.adDuration = 30;
        ads.interstitialCloseDelay = 0;
        ads.autoClose = false;
        return ads;
    }

    void SetUp() override {
        ASSERT_TRUE(game.BootToGame());
        const std::string& unit = AdsSettings::Instance().InterstitialAdUnitId;
        ASSERT_TRUE(game.backend().StepUntil(
            [&] { return game.services().adNetwork->IsInterstitialReady(unit); }, 600));
        GameController::notPlayAdsBeforeLevel = true;
        GameController::instance->LoadLevel(3);  // past the tutorial's own trail
        game.StepSeconds(1.5);
    }

    void Trace(const BaseLevel& level) {
        game.backend().DragWorld(testing::HintWorldPath(level), 480);
        game.backend().Release();
        game.Step(2);
    }

    GameHarness game{AdsThatStay()};
};

TEST_F(AdOverLevel, AStrokeDrawnOnTheAdLeavesTheLevelUntouched) {
    BaseLevel* level = GameController::instance->currentLevel.Get();
    ASSERT_NE(level, nullptr);
    const int lives = GameController::instance->LifeCount();
    game.services().adNetwork->ShowInterstitial(AdsSettings::Instance().InterstitialAdUnitId);
    game.Step(3);  // the ad is on screen before the finger comes down
    ASSERT_NE(game.services().adNetwork->overlay(), nullptr);

    Trace(*level);
    EXPECT_FALSE(level->complete) << "the figure was traced through the advertisement";
    EXPECT_EQ(GameController::instance->LifeCount(), lives) << "a stroke on the ad cost a life";

    // Once the ad is gone the same stroke is the level's.
    game.services().adNetwork->CloseAd();
    game.Step(3);
    ASSERT_EQ(game.services().adNetwork->overlay(), nullptr);
    Trace(*level);
    EXPECT_TRUE(level->complete);
}

}  // namespace
}  // namespace unbroken
