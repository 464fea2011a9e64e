// The application-quit event: raised once, while the scenes are still whole.
#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

// The engine's destructor raises the quit event and then tears the scene down. The flags live
// outside the engine's block, so they can be read once it is gone.
struct Watcher : engine::Component {
    bool* destroyed = nullptr;
    void OnDestroy() override { *destroyed = true; }
};

TEST(QuitEvent, RaisedOnceBeforeTheSceneIsDestroyed) {
    bool destroyed = false;
    int raised = 0;
    bool sceneWholeWhenRaised = false;
    {
        engine::Engine engine;
        auto& watcher = engine.SceneRoot().AddChild("Watcher").AddComponent<Watcher>();
        watcher.destroyed = &destroyed;
        engine.RunFrame(1.0f / 60);
        engine.onApplicationQuit.Subscribe([&] {
            ++raised;
            // Evaluated inside the handler, since after the block there is no scene left to look
            // in.
            sceneWholeWhenRaised = !destroyed && engine.Find("Scene/Watcher") != nullptr;
        });
    }
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(sceneWholeWhenRaised);
    EXPECT_TRUE(destroyed);
}

}  // namespace
