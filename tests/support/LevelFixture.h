// A level built from inline JSON in a bare engine, with a level host for lives and a synthetic
// finger that works in world units. The puzzle-core tests use the recording host; tests of the
// game screen use the real controller.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/GameSettings.h"
#include "core/BaseLevel.h"
#include "core/ControlPoint.h"
#include "core/GameLine.h"
#include "core/LevelLoader.h"
#include "core/LineDraw.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/RecordingLevelHost.h"

namespace unbroken::testing {

struct FigurePoint {
    std::string name;
    float x, y;
};

// A figure of straight lines; each line is "A-B" by point names and is named after its ends.
inline nlohmann::json Figure(const std::vector<FigurePoint>& points,
                             const std::vector<std::string>& lines,
                             const std::vector<std::string>& hintOrder = {}) {
    nlohmann::json j;
    j["points"] = nlohmann::json::array();
    for (const auto& p : points) j["points"].push_back({{"name", p.name}, {"x", p.x}, {"y", p.y}});
    j["lines"] = nlohmann::json::array();
    for (const auto& l : lines) {
        const auto dash = l.find('-');
        j["lines"].push_back(
            {{"name", l}, {"pointA", l.substr(0, dash)}, {"pointB", l.substr(dash + 1)}});
    }
    if (!hintOrder.empty()) j["hintOrder"] = hintOrder;
    return j;
}

// Host is a component and a level host with ResetLifeCount().
template <typename Host>
class BasicLevelFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        GameSettings::Reset();
        auto& node = engine.SceneRoot().AddChild("GameController");
        host = &node.AddComponent<Host>();
        host->ResetLifeCount();
    }
    void TearDown() override { GameSettings::Reset(); }

    // Builds the level, activates it and steps one frame so it starts and builds its graph.
    void Load(const nlohmann::json& json) {
        LevelLoad load = LevelLoader::Build(json, "Fixture.json", engine.SceneRoot());
        ASSERT_NE(load.root, nullptr) << load.error;
        load.root->SetActive(true);
        level = load.level;
        backend.Step();
    }

    ControlPoint* Anchor(const std::string& pointName) const {
        for (ControlPoint* p : level->controlPoints())
            if (p->anchorPoint && p->anchorPoint->name == pointName) return p;
        return nullptr;
    }
    ControlPoint* Named(const std::string& nodeName) const {
        for (ControlPoint* p : level->controlPoints())
            if (p->node().name == nodeName) return p;
        return nullptr;
    }
    engine::Vec3 At(const std::string& pointName) const {
        return Anchor(pointName)->node().position();
    }

    void Press(engine::Vec3 world) {
        backend.Press(backend.WorldToScreen(world));
        backend.Step();
    }
    void MoveTo(engine::Vec3 world, int frames = 1) {
        backend.Move(backend.WorldToScreen(world));
        backend.Step(frames);
    }
    // Drags the pressed finger through the figure points, at a finger's pace.
    void Trace(const std::vector<std::string>& names, float speed = 600) {
        std::vector<engine::Vec3> path;
        for (const auto& n : names) path.push_back(At(n));
        backend.DragWorld(path, speed);
    }
    void Lift(int frames = 1) {
        backend.Release();
        backend.Step(frames);
    }

    // Plays a built level by its own solution with a finger that strays up to `wobble` units
    // sideways, about 480 world units per second at 60 frames per second, then removes it.
    // Expects a single completion without a mistake or a lost life.
    void PlaySolution(LevelLoad load, float wobble) {
        ASSERT_NE(load.root, nullptr) << load.error;
        host->ResetLifeCount();
        int mistakes = 0, reports = 0;
        const engine::Subscription<> onError(host->onError, [&] { ++mistakes; });
        const engine::Subscription<> onComplete(host->onLevelComplete, [&] { ++reports; });
        load.root->SetActive(true);
        level = load.level;
        backend.Step();
        EXPECT_GT(level->hintLength(), 0);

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

        load.root->Destroy();
        level = nullptr;
        backend.Step();
    }

    engine::Engine engine;
    HeadlessBackend backend{engine};
    Host* host = nullptr;
    BaseLevel* level = nullptr;
};

using LevelFixture = BasicLevelFixture<RecordingLevelHost>;

}  // namespace unbroken::testing
