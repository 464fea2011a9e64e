// Every shipped level, played by its own solution through the real tracing with a synthetic
// finger, completes without a mistake, also when the finger strays a little from the line. The
// levels are cut into shards that run side by side; the sanitizer build plays a sample
// (support/ShippedLevelSet.h).
#include <gtest/gtest.h>

#include <tuple>

#include "engine/Log.h"
#include "support/LevelFixture.h"
#include "support/ShippedLevelSet.h"

namespace unbroken::testing {
namespace {

TEST(ShippedLevels, ThereAreAtLeastThreeHundred) {
    EXPECT_GE(ShippedLevelNames().size(), 300u);
}

class ShippedLevelsTest : public LevelFixture,
                          public ::testing::WithParamInterface<std::tuple<float, int>> {};

TEST_P(ShippedLevelsTest, EveryLevelCompletesByItsOwnSolution) {
    const auto [wobble, shard] = GetParam();
    // Every frame of the stroke logs a line; kept out of the test's output.
    engine::LogCapture log;
    for (const std::string& name : LevelsToPlay(ShippedLevelNames(), shard)) {
        SCOPED_TRACE(name);
        PlaySolution(LevelLoader::Load("Levels/" + name, engine.SceneRoot()), wobble);
        log.Clear();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ShippedLevelsTest,
                         ::testing::Combine(::testing::Values(0.0f, 8.0f, 20.0f),
                                            ::testing::Range(0, LevelShards)),
                         [](const auto& info) {
                             return "Off" +
                                    std::to_string(static_cast<int>(std::get<0>(info.param))) +
                                    "UnitsShard" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace unbroken::testing
