// The confetti burst: pieces are thrown up, fall back and are gone after their lifetime.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/ParticleEffect.h"

using namespace engine;

TEST(ParticleEffect, BurstRisesFallsAndEndsAfterItsLifetime) {
    Engine engine;
    Node& node = engine.SceneRoot().AddChild("confetti");
    node.SetActive(false);
    auto& effect = node.AddComponent<ParticleEffect>();
    effect.burstCount = 30;
    effect.lifetime = 1;
    node.SetActive(true);  // plays when enabled
    EXPECT_EQ(effect.particleCount(), 30u);

    engine.RunFrame(0.1f);
    ASSERT_EQ(engine.drawList.commands.size(), 30u);
    float highest = -1e9f;
    for (const auto& c : engine.drawList.commands) highest = std::max(highest, c.points[0].y);
    EXPECT_GT(highest, engine.camera.WorldToScreenPoint({0, 0, 0}).y);  // thrown upwards

    for (int i = 0; i < 11; ++i) engine.RunFrame(0.1f);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(engine.drawList.commands.empty());
}
