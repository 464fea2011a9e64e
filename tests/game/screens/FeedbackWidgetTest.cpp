// Feedback widgets: hearts, the error-marker ring, the marker's fade, the completion banner,
// the clips the marker and the banner play, the star and the stroke shake's reset; and, in the
// running game, the shipped clips playing on the real marker and banner.
#include <gtest/gtest.h>

#include <algorithm>

#include "config/GameSettings.h"
#include "core/BaseLevel.h"
#include "core/ControlPoint.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Templates.h"
#include "flow/GameController.h"
#include "platform/headless/HeadlessBackend.h"
#include "screens/ErrorWidget.h"
#include "screens/GameWindow.h"
#include "screens/LifeWidget.h"
#include "screens/PreCompleteWidget.h"
#include "screens/Star.h"
#include "screens/WindowManager.h"
#include "support/GameHarness.h"

namespace unbroken {
namespace {

// Most tests here build a few nodes by hand in a bare engine and drive its clock through the
// headless backend, which keeps timing exact and needs no scene. Those about the shipped scene
// boot a GameHarness of their own.
class FeedbackTest : public ::testing::Test {
  protected:
    // GameSettings is shared by the whole process, so it is reset on both sides of a test to keep
    // changes from leaking in or out.
    void SetUp() override { GameSettings::Reset(); }
    void TearDown() override { GameSettings::Reset(); }
    // The engine must be declared before the backend, which is constructed from it.
    engine::Engine engine;
    HeadlessBackend backend{engine};
};

TEST_F(FeedbackTest, HeartsFollowTheLifeCount) {
    auto& widget = engine.SceneRoot().AddChild("Hearts").AddComponent<LifeWidget>();
    for (int i = 0; i < 3; ++i) {
        widget.activeHearts.emplace_back(&widget.node().AddChild("Full" + std::to_string(i)));
        widget.passiveHearts.emplace_back(&widget.node().AddChild("Empty" + std::to_string(i)));
    }
    struct Case {
        int lives;
        int lit;
    };
    // Counts outside the three hearts are held to the ends: 5 lights all three and -1 lights none.
    for (Case c : {Case{3, 3}, {2, 2}, {1, 1}, {0, 0}, {5, 3}, {-1, 0}}) {
        SCOPED_TRACE(c.lives);
        widget.SetLifeCount(c.lives);
        for (int i = 0; i < 3; ++i) {
            // At each position exactly one of the two hearts shows. With 2 lives, full hearts 0
            // and 1 are on and only empty heart 2 is.
            EXPECT_EQ(widget.activeHearts[i]->activeSelf(), i < c.lit);
            EXPECT_EQ(widget.passiveHearts[i]->activeSelf(), i >= c.lit);
        }
    }
}

TEST_F(FeedbackTest, TwentyOneErrorsUseRingPositionsOneToNineteenThenZeroThenOne) {
    // The window makes its markers from a template found by name, so the template is registered
    // before the buffer is created. The short showTime lets markers run out while the ring is
    // still going round.
    engine::Templates::Register("TestErrorMarker", [](engine::Node& marker) {
        marker.AddComponent<ErrorWidget>().showTime = 0.1f;
    });
    auto& controller = engine.SceneRoot().AddChild("GameController").AddComponent<GameController>();
    controller.SetLifeCount(100);
    engine::Node& screen = engine.SceneRoot().AddChild("GameWindow");
    auto& window = screen.AddComponent<GameWindow>();
    window.errorMarkers.errorContainer = &screen.AddChild("Errors");
    window.errorMarkers.errorWidget = "TestErrorMarker";
    window.CreateErrorWidgetBuffer();
    // The whole ring is made in advance, with its markers hidden until an error needs one.
    ASSERT_EQ(window.errorWidgetBuffer().size(), 20u);
    for (const auto& marker : window.errorWidgetBuffer()) EXPECT_FALSE(marker->node().activeSelf());

    std::vector<int> used;
    for (int i = 0; i < 21; ++i) {
        window.ShowError();
        backend.Step(2);
        used.push_back(window.errorWidgetIndex());
        EXPECT_TRUE(window.errorWidgetBuffer()[used.back()]->node().activeSelf());
    }
    // This is the order of an index that moves on before it is used. From 0 the first error takes
    // 1, the nineteenth takes 19, the twentieth wraps to (19 + 1) mod 20 = 0, and the twenty-first
    // takes 1 again.
    std::vector<int> expected;
    for (int i = 1; i <= 19; ++i) expected.push_back(i);
    expected.push_back(0);
    expected.push_back(1);
    EXPECT_EQ(used, expected);
    EXPECT_EQ(window.errorMarkers.errorContainer->childCount(), 20u)
        << "markers are reused, never made again";
}

TEST_F(FeedbackTest, MarkerWithoutProgramAnimationKeepsItsLookAndHidesAfterShowTime) {
    engine::Node& node = engine.SceneRoot().AddChild("Marker");
    auto& group = node.AddComponent<engine::CanvasGroup>();
    auto& marker = node.AddComponent<ErrorWidget>();
    marker.canvasGroup = &group;
    marker.showTime = 0.5f;
    // The marker starts hidden, so being active afterwards is Init's doing.
    node.SetActive(false);
    marker.Init();
    // The two steps fall well to either side of the 0.5 second showTime: 0.3 is inside it and 0.6
    // past it, so frame rounding cannot change the outcome.
    backend.StepSeconds(0.3);
    EXPECT_TRUE(node.activeSelf());
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_FLOAT_EQ(node.localScale.x, 1);
    backend.StepSeconds(0.3);
    EXPECT_FALSE(node.activeSelf());
}

TEST_F(FeedbackTest, MarkerWithProgramAnimationSwellsAndShrinks) {
    engine::Node& node = engine.SceneRoot().AddChild("Marker");
    auto& group = node.AddComponent<engine::CanvasGroup>();
    auto& marker = node.AddComponent<ErrorWidget>();
    marker.canvasGroup = &group;
    marker.playProgramAnimation = true;
    marker.showTime = 1;
    marker.Init();
    backend.StepSeconds(0.5);
    // Alpha follows half a sine wave over showTime, sin(pi * t / showTime), and peaks at the
    // middle. The tolerance allows for time moving in whole frames.
    EXPECT_NEAR(group.alpha, 1, 0.02f);
    // Scale and alpha come from the same value, so they are compared with each other much more
    // tightly than with the curve.
    EXPECT_NEAR(node.localScale.x, group.alpha, 1e-6f);
    backend.StepSeconds(0.25);
    // At three quarters of the time the curve is on its way down, at about 0.71.
    EXPECT_NEAR(group.alpha, std::sin(0.75f * 3.14159265f), 0.05f);
    // The total is now 1.05 seconds, just past showTime, so the marker has hidden itself and its
    // alpha is at zero.
    backend.StepSeconds(0.3);
    EXPECT_FALSE(node.activeSelf());
    EXPECT_FLOAT_EQ(group.alpha, 0);
}

TEST_F(FeedbackTest, BannerGrowsInAndStays) {
    engine::Node& node = engine.SceneRoot().AddChild("Banner");
    auto& group = node.AddComponent<engine::CanvasGroup>();
    auto& banner = node.AddComponent<PreCompleteWidget>();
    banner.canvasGroup = &group;
    banner.playProgramAnimation = true;
    banner.showTime = 1;
    node.SetActive(false);
    banner.Init();
    EXPECT_TRUE(node.activeSelf());
    backend.StepSeconds(0.5);
    // The banner follows only the rising quarter of the wave, so halfway it stands at sin(pi / 4),
    // about 0.71, and it ends at full size instead of shrinking again.
    EXPECT_NEAR(group.alpha, std::sin(0.5f * 3.14159265f / 2), 0.05f);
    // At 1.5 seconds showTime is well over. Unlike the marker, the banner holds its last look and
    // stays active.
    backend.StepSeconds(1);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_TRUE(node.activeSelf());
}

// A clip that turns its node a quarter turn over a second.
std::shared_ptr<engine::AnimationClip> QuarterTurn() {
    std::string error;
    // The text is a fixed literal known to parse, so the result is dereferenced below without a
    // check of the error string.
    auto clip = engine::AnimationClip::FromJson(
        nlohmann::json::parse(
            R"({"length": 1, "tracks": {"rotation": {"keys": [[0, 0], [1, 90]]}}})"),
        error);
    return std::make_shared<engine::AnimationClip>(*clip);
}

TEST_F(FeedbackTest, MarkerAndBannerPlayTheirClipsWhenTheyHaveOne) {
    engine::Node& markerNode = engine.SceneRoot().AddChild("Marker");
    auto& marker = markerNode.AddComponent<ErrorWidget>();
    marker.anima = &markerNode.AddComponent<engine::Animation>();
    // The marker must still be showing when its rotation is read, so it gets far more time than
    // the half second stepped.
    marker.showTime = 2;
    engine::Node& bannerNode = engine.SceneRoot().AddChild("Banner");
    auto& banner = bannerNode.AddComponent<PreCompleteWidget>();
    banner.animation = &bannerNode.AddComponent<engine::Animation>();

    // Without a clip the players stay still.
    marker.Init();
    banner.Init();
    backend.StepSeconds(0.5);
    EXPECT_FALSE(marker.anima->isPlaying());
    EXPECT_FALSE(banner.animation->isPlaying());
    EXPECT_FLOAT_EQ(markerNode.localRotation, 0);

    // The clips are given after the first Init, so the same widgets are tried without a clip and
    // then with one.
    marker.anima->clip = QuarterTurn();
    banner.animation->clip = QuarterTurn();
    marker.Init();
    banner.Init();
    backend.StepSeconds(0.5);
    for (engine::Node* node : {&markerNode, &bannerNode}) {
        // Half a second into a one-second turn of 90 degrees should be near 45. The wide bounds
        // leave room for frame timing and easing between the keys.
        EXPECT_GT(node->localRotation, 30) << node->name;
        EXPECT_LT(node->localRotation, 60) << node->name;
    }
    // A marker shown again restarts its clip.
    marker.Init();
    // No frame runs after Init, so the rewind to the first key must happen inside the call and not
    // at the next update.
    EXPECT_FLOAT_EQ(markerNode.localRotation, 0);
}

TEST(FeedbackClipsInTheGame, TheErrorMarkerAndTheBannerPlayTheShippedClips) {
    testing::GameHarness game;
    ASSERT_TRUE(game.BootToGame());
    GameController::instance->Error();
    game.Step(3);
    auto* window = WindowManager::GetWindow<GameWindow>();
    ASSERT_NE(window, nullptr);
    // The index names the marker used last, which is the one this error has just shown.
    ErrorWidget* marker = window->errorWidgetBuffer()[window->errorWidgetIndex()].Get();
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(marker->anima && marker->anima->clip);
    EXPECT_EQ(marker->anima->clip->name, "ErrorMarker");
    EXPECT_TRUE(marker->anima->isPlaying());
    // A rotation other than zero shows that the clip really moves the node, beyond reporting that
    // it plays.
    EXPECT_NE(marker->node().localRotation, 0) << "the marker shakes its head";

    GameController::instance->LevelComplete();
    game.Step(3);
    PreCompleteWidget* banner = window->popups.preCompleteWidget.Get();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->animation && banner->animation->clip);
    EXPECT_EQ(banner->animation->clip->name, "PreComplete");
    EXPECT_TRUE(banner->animation->isPlaying());
    EXPECT_NE(banner->node().localRotation, 0);
    // One more second is enough for the clip to run out, after which the rotation must be back at
    // zero.
    game.StepSeconds(1);
    EXPECT_FALSE(banner->animation->isPlaying());
    EXPECT_FLOAT_EQ(banner->node().localRotation, 0) << "the clip ends upright";
}

// Each kind of mistake the level reports is named under the figure in the player's language,
// for a moment; a real lift in the middle of a stroke on the first level names the lift.
TEST_F(FeedbackTest, AMistakeSaysWhyItWasOne) {
    // This test uses the harness's engine and leaves the fixture's own one idle.
    testing::GameHarness game;
    ASSERT_TRUE(game.BootToGame());
    auto* window = WindowManager::GetWindow<GameWindow>();
    ASSERT_NE(window, nullptr);
    engine::Text* reason = window->errorMarkers.reasonText.Get();
    ASSERT_NE(reason, nullptr);
    EXPECT_FALSE(reason->node().activeInHierarchy());
    // A reason counts as shown only if its node is active, the words match and the group is more
    // than half opaque, so text set on a faded label does not pass.
    auto shows = [&](const std::string& text) {
        return reason->node().activeInHierarchy() && reason->text == text &&
               window->errorMarkers.reasonGroup->alpha > 0.5f;
    };
    struct Case {
        MistakeReason reason;
        const char* text;
    };
    for (const Case& c : {Case{MistakeReason::LineTraced, "A line already traced"},
                          {MistakeReason::DeadEnd, "A dead end"},
                          {MistakeReason::Crossing, "The stroke crossed itself"},
                          {MistakeReason::FingerLifted, "The finger was lifted"}}) {
        SCOPED_TRACE(c.text);
        // Four mistakes in a row are more than the three lives of a level, so the count is
        // refilled before each to keep running out of lives from interfering.
        GameController::instance->ResetLifeCount();
        GameController::instance->ReportMistake(c.reason);
        game.StepSeconds(0.5);
        EXPECT_TRUE(shows(c.text)) << reason->text;
    }
    game.StepSeconds(3);
    EXPECT_FALSE(reason->node().activeInHierarchy()) << "the reason shows only for a moment";

    // Half along the first level's first line, then lifted.
    GameController::instance->ResetLifeCount();
    BaseLevel* level = GameController::instance->currentLevel.Get();
    ASSERT_NE(level, nullptr);
    const ControlPoint* start = nullptr;
    // The loop has no break. The check for an empty start keeps the first anchor point and ignores
    // later ones.
    for (const ControlPoint* p : level->controlPoints())
        if (p->anchorPoint && !start) start = p;
    ASSERT_NE(start, nullptr);
    ASSERT_FALSE(start->nearControlPoints.empty());
    // A marker and a half along a line from a figure point.
    const engine::Vec3 from = start->node().position();
    // The neighbour lies at factor 1, so 1.5 carries the stroke past it by half that distance.
    // With from at x = 0 and to at x = 2 the finger stops at x = 3, between markers and not on
    // one.
    const engine::Vec3 to = start->nearControlPoints.front()->node().position();
    // This local name hides the fixture's backend, so the drag and the release below go to the
    // running game.
    HeadlessBackend& backend = game.backend();
    backend.DragWorld({from, from + (to - from) * 1.5f}, 400);
    ASSERT_NE(level->currentControlPoint, nullptr) << "the stroke started";
    // The drag leaves the finger down. The release is a step of its own, and it is the mistake
    // being tested.
    backend.Release();
    game.StepSeconds(0.5);
    EXPECT_TRUE(shows("The finger was lifted")) << reason->text;
}

bool Under(const engine::Node* node, const std::string& name) {
    // The walk starts at the node itself and ends above the root. A null node gives false at once,
    // so draw commands that belong to no node are simply not matched.
    for (; node; node = node->parent())
        if (node->name == name) return true;
    return false;
}

// After a win the confetti bursts from behind the completion panel's top edge and falls behind
// it: in every frame of the burst no piece is drawn after the panel, so its texts stay readable.
TEST_F(FeedbackTest, TheConfettiNeverCoversTheCompletionPanel) {
    testing::GameHarness game;
    ASSERT_TRUE(game.BootToGame());
    BaseLevel* level = GameController::instance->currentLevel.Get();
    ASSERT_NE(level, nullptr);
    level->OnComplete();
    int bothFrames = 0;
    for (int frame = 0; frame < 180; ++frame) {
        game.Step();
        const auto& commands = game.engine().drawList.commands;
        // Commands are in drawing order, with later ones covering earlier ones. It is enough to
        // compare the panel's first command with the confetti's last.
        const auto first = std::find_if(commands.begin(), commands.end(), [](const auto& c) {
            return Under(c.node, "CompletePanel");
        });
        const auto last = std::find_if(commands.rbegin(), commands.rend(),
                                       [](const auto& c) { return Under(c.node, "Celebration"); });
        // A frame that lacks either of the two has no order to check.
        if (first == commands.end() || last == commands.rend()) continue;
        ++bothFrames;
        // The base of a reverse iterator points one past the element found, hence the minus one.
        // If the last confetti command is at index 5, base is at 6 and the result is 5, which
        // passes when the panel starts at 6.
        EXPECT_LT(std::distance(commands.begin(), last.base()) - 1,
                  std::distance(commands.begin(), first))
            << "frame " << frame;
    }
    // Without a minimum number of compared frames, the test would also pass if the confetti never
    // appeared.
    EXPECT_GT(bothFrames, 30) << "the panel and the confetti show together";
}

TEST_F(FeedbackTest, StarShowsOneOfItsLooks) {
    auto& star = engine.SceneRoot().AddChild("Star").AddComponent<Star>();
    star.active = &star.node().AddChild("On");
    star.deactive = &star.node().AddChild("Off");
    // The same star is set twice, so the second round also shows that the lit look is taken away
    // again.
    for (bool on : {true, false}) {
        star.Init(on, 3);
        EXPECT_EQ(star.active->activeSelf(), on);
        EXPECT_EQ(star.deactive->activeSelf(), !on);
    }
}

}  // namespace
}  // namespace unbroken
