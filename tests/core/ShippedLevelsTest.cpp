// Every shipped level, played by its own solution through the real tracing with a synthetic
// finger, completes without a mistake, also when the finger strays a little from the line.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/Resources.h"
#include "support/LevelFixture.h"

namespace unbroken::testing {
namespace {

std::vector<std::string> ShippedLevels() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::Resources::Root() + "/Levels"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ShippedLevelsTest : public LevelFixture, public ::testing::WithParamInterface<float> {};

TEST_P(ShippedLevelsTest, EveryLevelCompletesByItsOwnSolution) {
    const float wobble = GetParam();
    const auto names = ShippedLevels();
    ASSERT_GE(names.size(), 13u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        host->ResetLifeCount();
        int mistakes = 0, reports = 0;
        auto onError = host->onError.Subscribe([&] { ++mistakes; });
        auto onComplete = host->onLevelComplete.Subscribe([&] { ++reports; });

        LevelLoad load = LevelLoader::Load("Levels/" + name, engine.SceneRoot());
        ASSERT_NE(load.root, nullptr) << load.error;
        load.root->SetActive(true);
        level = load.level;
        backend.Step();
        ASSERT_GT(level->hintLength(), 0);

        // About 480 world units per second at 60 frames per second, wobbling sideways by up
        // to `wobble` units the way a real finger strays from the line.
        std::vector<engine::Vec3> path;
        for (float len = 0; len < level->hintLength(); len += 8) {
            const engine::Vec3 at = level->GetHintWorldPosition(len);
            const engine::Vec3 ahead = level->GetHintWorldPosition(len + 4);
            const engine::Vec3 along = (ahead - at).Normalized();
            const engine::Vec3 side{-along.y, along.x, 0};
            path.push_back(at + side * (wobble * std::sin(len / 23.0f)));
        }
        path.push_back(level->GetHintWorldPosition(level->hintLength()));
        backend.DragWorld(path, 480);
        backend.Release();
        backend.StepUntil([&] { return reports > 0; }, 240);

        EXPECT_TRUE(level->complete);
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(mistakes, 0);
        EXPECT_EQ(host->LifeCount(), GameSettings::Instance().lifeCount);

        host->onError.Unsubscribe(onError);
        host->onLevelComplete.Unsubscribe(onComplete);
        load.root->Destroy();
        backend.Step();
    }
}

INSTANTIATE_TEST_SUITE_P(Finger, ShippedLevelsTest, ::testing::Values(0.0f, 8.0f, 20.0f),
                         [](const auto& info) {
                             return "Off" + std::to_string(static_cast<int>(info.param)) + "Units";
                         });

}  // namespace
}  // namespace unbroken::testing
