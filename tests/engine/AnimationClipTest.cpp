// Animation clips and their player: what a track gives at a moment for each kind of curve, the
// pose a clip puts on a node (position as an offset, colour as a tint), a clip played once or in
// a loop with its end event, the faults a clip file is refused for, and the shipped clips.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "platform/headless/HeadlessBackend.h"

namespace unbroken::testing {
namespace {

using Channel = engine::AnimationClip::Channel;

// Parses a clip that is expected to be valid. A refused clip fails the test with the reason, then
// an empty clip is returned so the caller can go on without dereferencing an empty result.
// Malformed JSON never gets that far, because parse throws.
engine::AnimationClip Clip(const std::string& text) {
    std::string error;
    auto clip = engine::AnimationClip::FromJson(nlohmann::json::parse(text), error);
    EXPECT_TRUE(clip) << error;
    return clip ? *clip : engine::AnimationClip{};
}

TEST(AnimationClip, TracksFollowTheirCurvesBetweenKeysAndHoldOutsideThem) {
    // Four curve forms in one clip: linear when no curve is named, the two named curves, and keys
    // written as objects with their own slopes. Scale and position carry two numbers per key, read
    // back through separate X and Y channels.
    const auto clip = Clip(R"({"length": 2, "tracks": {
        "rotation": {"keys": [[0, 0], [1, 10], [2, 0]]},
        "alpha": {"curve": "easeInOut", "keys": [[0, 0], [1, 1]]},
        "scale": {"curve": "smooth", "keys": [[0, [0, 0]], [1, [1, 2]], [2, [2, 4]]]},
        "position": {"keys": [{"time": 0, "value": [0, 0], "out": 0},
                              {"time": 1, "value": [10, 0], "in": 0}]}}})");
    struct Case {
        const char* name;
        Channel channel;
        float time, value;
    };
    // Linear at 0.25 is a quarter of the way from 0 to 10, so 2.5. Easing follows 3t² - 2t³: at
    // 0.25 that is 0.1875 - 0.03125 = 0.15625. Zero slopes at both keys give the same shape, so
    // position X, running to 10, reads 1.5625. Times -1 and 1.7 lie outside their tracks' keys and
    // hold the nearest key's value.
    const Case cases[] = {
        {"linear, at a key", Channel::Rotation, 1, 10},
        {"linear, between keys", Channel::Rotation, 0.25f, 2.5f},
        {"linear, falling", Channel::Rotation, 1.5f, 5},
        {"linear, before the first key", Channel::Rotation, -1, 0},
        {"ease in and out, a quarter in", Channel::Alpha, 0.25f, 0.15625f},
        {"ease in and out, half way", Channel::Alpha, 0.5f, 0.5f},
        {"ease in and out, after the last key", Channel::Alpha, 1.7f, 1},
        {"smooth keeps moving through an inner key", Channel::ScaleY, 1, 2},
        {"smooth, on a straight line", Channel::ScaleX, 0.5f, 0.5f},
        {"given flat slopes", Channel::PositionX, 0.5f, 5},
        {"given flat slopes, a quarter in", Channel::PositionX, 0.25f, 1.5625f},
    };
    for (const Case& c : cases) {
        const auto value = clip.Value(c.channel, c.time);
        ASSERT_TRUE(value) << c.name;
        EXPECT_NEAR(*value, c.value, 1e-4f) << c.name;
    }
    // A channel without a track yields no value at all, not a zero that could pass for a real key.
    EXPECT_FALSE(clip.Value(Channel::ColorR, 0.5f)) << "no colour track";
}

TEST(AnimationClip, FaultyClipsAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each reason is only a fragment of the expected message. The length 1e30 is above 0 and still
    // refused, so there is an upper limit too. Two keys both at 0.5 are refused as well: times
    // must rise strictly, not merely stay in order.
    const Case cases[] = {
        {R"([])", "a clip is an object"},
        {R"({"tracks": {}})", "\"length\" must be seconds above 0"},
        {R"({"length": -1, "tracks": {}})", "\"length\" must be seconds above 0"},
        {R"({"length": 1e30, "tracks": {}})", "\"length\" must be seconds above 0"},
        {R"({"length": 1, "wrap": "twice", "tracks": {}})", "\"wrap\" must be"},
        {R"({"length": 1})", "\"tracks\" must be an object"},
        {R"({"length": 1, "tracks": {"size": {"keys": [[0, 1]]}}})",
         "track \"size\": not a track of a clip"},
        {R"({"length": 1, "tracks": {"alpha": {"keys": []}}})", "track \"alpha\": needs"},
        {R"({"length": 1, "tracks": {"alpha": {"curve": "bouncy", "keys": [[0, 1]]}}})",
         "\"curve\" must be"},
        {R"({"length": 1, "tracks": {"scale": {"keys": [[0, 1]]}}})", "needs 2 number(s)"},
        {R"({"length": 1, "tracks": {"color": {"keys": [[0, [1, 1, 1]]]}}})", "needs 4 number(s)"},
        {R"({"length": 1, "tracks": {"alpha": {"keys": [[0, "a"]]}}})", "a key's value"},
        {R"({"length": 1, "tracks": {"alpha": {"keys": [[2, 1]]}}})", "outside the clip"},
        {R"({"length": 1, "tracks": {"alpha": {"keys": [[0.5, 1], [0.5, 0]]}}})",
         "key times must rise"},
        {R"({"length": 1, "tracks": {"alpha": {"keys": [{"time": 0, "value": 1, "in": "x"}]}}})",
         "\"in\" is not a slope"},
        {R"({"length": 1, "tracks": {"alpha": {"keys": [7]}}})", "a key is [time, value]"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by an earlier clip cannot satisfy the search
        // below.
        std::string error;
        EXPECT_FALSE(engine::AnimationClip::FromJson(nlohmann::json::parse(c.json), error))
            << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << ": " << error;
    }
}

// The player sits on its own node under the scene root, and tests move time on by stepping the
// backend. Member order matters: the node comes from the engine, and the player from the node.
class AnimationPlayer : public ::testing::Test {
  protected:
    engine::Engine engine;
    HeadlessBackend backend{engine};
    engine::Node& node = engine.SceneRoot().AddChild("Animated");
    engine::Animation& player = node.AddComponent<engine::Animation>();
    int ends = 0;

    // Sets the clip without starting it. Every call adds another subscription, so a second call in
    // one test would count each end twice.
    void Use(const std::string& clip) {
        player.clip = std::make_shared<engine::AnimationClip>(Clip(clip));
        player.onEnd.Subscribe([this] { ++ends; });
    }
};

TEST_F(AnimationPlayer, PosesTheNodeFromWhereItWasAndTintsItsOwnColour) {
    // The offset and the half red below are set before Play, so the checks can tell adding to the
    // node's position and multiplying its colour from overwriting them.
    node.SetLocalPosition({100, 50, 0});
    auto& image = node.AddComponent<engine::Image>();
    image.color = {0.5f, 1, 1, 1};
    auto& group = node.AddComponent<engine::CanvasGroup>();
    Use(R"({"length": 1, "tracks": {
        "position": {"keys": [[0, [0, 0]], [1, [20, -10]]]},
        "scale": {"keys": [[0, [1, 1]], [1, [2, 3]]]},
        "rotation": {"keys": [[0, 0], [1, 90]]},
        "color": {"keys": [[0, [1, 1, 1, 1]], [1, [0, 0.5, 1, 1]]]},
        "alpha": {"keys": [[0, 1], [1, 0]]}}})");
    player.Play();
    backend.StepSeconds(0.5);
    // Stepping may not land exactly on 0.5, so the expected pose is worked out from the player's
    // own time. At t = 0.5 that is position (110, 45), scale (1.5, 2), rotation 45, red 0.25,
    // green 0.75 and alpha 0.5.
    const float t = player.time();
    EXPECT_NEAR(t, 0.5f, 0.02f);
    EXPECT_NEAR(node.localPosition().x, 100 + 20 * t, 1e-3f);
    EXPECT_NEAR(node.localPosition().y, 50 - 10 * t, 1e-3f);
    EXPECT_NEAR(node.localScale.x, 1 + t, 1e-3f);
    EXPECT_NEAR(node.localScale.y, 1 + 2 * t, 1e-3f);
    EXPECT_NEAR(node.localRotation, 90 * t, 1e-3f);
    EXPECT_NEAR(image.color.r, 0.5f * (1 - t), 1e-3f);
    EXPECT_NEAR(image.color.g, 1 - 0.5f * t, 1e-3f);
    EXPECT_NEAR(group.alpha, 1 - t, 1e-3f);
}

TEST_F(AnimationPlayer, AClipPlayedOnceHoldsItsLastPoseStopsAndEndsOnce) {
    Use(R"({"length": 0.5, "wrap": "once", "tracks": {"rotation": {"keys": [[0, 0], [0.5, 30]]}}})");
    player.Play();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FLOAT_EQ(node.localRotation, 0) << "posed at once";
    backend.StepSeconds(0.3);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(ends, 0);
    // Runs well past the 0.5 second length; the end event must still have come only once.
    backend.StepSeconds(1);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FLOAT_EQ(node.localRotation, 30);
    EXPECT_EQ(ends, 1);
    // A value that is neither the first pose (0) nor the last (30), so any further write by the
    // stopped player would show.
    node.localRotation = 5;
    backend.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(node.localRotation, 5) << "a stopped clip leaves the node alone";
    player.Play();
    EXPECT_FLOAT_EQ(node.localRotation, 0) << "played again from the start";
}

TEST_F(AnimationPlayer, ALoopingClipStartsOverAndEndsAtEveryTurn) {
    Use(R"({"length": 1, "wrap": "loop", "tracks": {"rotation": {"keys": [[0, 0], [1, 100]]}}})");
    player.Play();
    // Two and a half turns of a one second clip: it starts over at 1 and 2, giving two ends, and
    // stands near 0.5 with the rotation near 50.
    backend.StepSeconds(2.5);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(ends, 2);
    EXPECT_NEAR(player.time(), 0.5f, 0.02f);
    EXPECT_NEAR(node.localRotation, 100 * player.time(), 1e-3f);
    // Stopping raises no end event itself, and the following second would have crossed the turn at
    // 3 had the clip kept playing.
    player.Stop();
    backend.StepSeconds(1);
    EXPECT_EQ(ends, 2);
}

TEST_F(AnimationPlayer, WithoutAClipNothingPlays) {
    // Use was not called, so the player has been given no clip; Play must leave it stopped and the
    // node unposed.
    player.Play();
    EXPECT_FALSE(player.isPlaying());
    backend.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(node.localRotation, 0);
}

TEST(ShippedClips, EveryClipUnderAnimationsLoads) {
    int clips = 0;
    // Goes through the folder itself, not a fixed list, so a newly added clip is covered without
    // changing the test. Subfolders are not descended into.
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(engine::Resources::Root()) / "Animations")) {
        // Clips are loaded by a path relative to the resource root and without the file extension;
        // the clip's name must then equal the bare file name.
        const std::string path = "Animations/" + entry.path().stem().string();
        const auto clip = engine::AnimationClip::Load(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_FALSE(clip->tracks.empty()) << path;
        EXPECT_EQ(clip->name, entry.path().stem().string());
        ++clips;
    }
    // Without a minimum, an empty folder would pass, since the loop would check nothing.
    EXPECT_GE(clips, 2);
}

}  // namespace
}  // namespace unbroken::testing
