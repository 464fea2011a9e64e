// Every shipped level, played by its own solution through the real tracing with a synthetic
// finger, completes without a mistake, also when the finger strays a little from the line. The
// levels are split into groups so the cases run side by side.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <tuple>

#include "engine/Resources.h"
#include "support/LevelFixture.h"

namespace unbroken::testing {
namespace {

constexpr size_t GroupSize = 40;
constexpr int Groups = 10;  // room for 400 levels; a group past the last level checks nothing

std::vector<std::string> ShippedLevels() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::Resources::Root() + "/Levels"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ShippedLevels, TheGroupsCoverEveryLevel) {
    EXPECT_GE(ShippedLevels().size(), 300u);
    EXPECT_LE(ShippedLevels().size(), GroupSize * Groups);
}

class ShippedLevelsTest : public LevelFixture,
                          public ::testing::WithParamInterface<std::tuple<float, int>> {};

TEST_P(ShippedLevelsTest, EveryLevelCompletesByItsOwnSolution) {
    const auto [wobble, group] = GetParam();
    const auto names = ShippedLevels();
    for (size_t i = group * GroupSize; i < std::min(names.size(), (group + 1) * GroupSize); ++i) {
        SCOPED_TRACE(names[i]);
        PlaySolution(LevelLoader::Load("Levels/" + names[i], engine.SceneRoot()), wobble);
    }
}

INSTANTIATE_TEST_SUITE_P(Finger, ShippedLevelsTest,
                         ::testing::Combine(::testing::Values(0.0f, 8.0f, 20.0f),
                                            ::testing::Range(0, Groups)),
                         [](const auto& info) {
                             const int group = std::get<1>(info.param);
                             return "Off" +
                                    std::to_string(static_cast<int>(std::get<0>(info.param))) +
                                    "UnitsLevels" + std::to_string(group * GroupSize + 1) + "To" +
                                    std::to_string((group + 1) * GroupSize);
                         });

}  // namespace
}  // namespace unbroken::testing
