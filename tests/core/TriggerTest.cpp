// Touch triggers of authored scenes: changer conditions with inverted triggers, counters with
// resets, a changer that hides itself, and the top panel switched off while a changer runs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/BaseTrigger.h"
#include "core/Changer.h"
#include "core/MultyTriggerCounter.h"
#include "core/TaskHost.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/RecordingLevelHost.h"

namespace unbroken {
namespace {

// Wires triggers, changers and counters by hand in an otherwise empty scene and checks how
// completion and reset travel between them. A BaseTrigger raises events, a Changer or counter
// watching it reacts, and a Changer can itself be watched by another. Changes without a delay are
// checked right after the call that causes them, while delayed ones need the backend to be
// stepped. SetUp must register the task host before a changer runs, and it records each top panel
// switch in panel, in order.
class TriggerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The change tasks run on a long-lived host, as they run on the screen manager in the game.
        tasks = &engine.SceneRoot().AddChild("Screens").AddComponent<engine::Component>();
        RegisterTaskHost(*tasks);
        host = &engine.SceneRoot()
                    .AddChild("GameController")
                    .AddComponent<testing::RecordingLevelHost>();
        host->onSetTopPanelActive.Subscribe([this](bool value) { panel.push_back(value); });
        backend.Step();
    }

    BaseTrigger& Trigger(const std::string& name) {
        return engine.SceneRoot().AddChild(name).AddComponent<BaseTrigger>();
    }
    // The starting state is set explicitly, so a test can tell a node that was switched from one
    // that was left alone.
    engine::Node& Shape(const std::string& name, bool active) {
        engine::Node& node = engine.SceneRoot().AddChild(name);
        node.SetActive(active);
        return node;
    }
    // Changers are wired while inactive, then enabled, as a template instantiates them.
    Changer& MakeChanger(const std::string& name, std::vector<BaseTrigger*> watched,
                         std::vector<bool> invert = {}) {
        engine::Node& node = engine.SceneRoot().AddChild(name);
        node.SetActive(false);
        Changer& changer = node.AddComponent<Changer>();
        // The entries of invert pair with the watched triggers by position. When it is left empty,
        // each trigger counts once it is complete.
        for (BaseTrigger* t : watched) changer.waitForTriggers.emplace_back(t);
        changer.invert = std::move(invert);
        return changer;
    }

    // The backend is built on the engine, so the engine must be declared first: members are
    // constructed in this order and destroyed in reverse.
    engine::Engine engine;
    HeadlessBackend backend{engine};
    engine::Component* tasks = nullptr;
    testing::RecordingLevelHost* host = nullptr;
    std::vector<bool> panel;
};

TEST_F(TriggerTest, TriggerRaisesEventsOnlyOnTransitions) {
    BaseTrigger& t = Trigger("T");
    int completes = 0, resets = 0, preResets = 0;
    t.onComplete.Subscribe([&] { ++completes; });
    // The two reset events differ in when they fire: onPreReset while the trigger still reads as
    // complete, onReset once it no longer does.
    t.onReset.Subscribe([&] {
        ++resets;
        EXPECT_FALSE(t.Complete());
    });
    t.onPreReset.Subscribe([&] {
        ++preResets;
        EXPECT_TRUE(t.Complete());
    });
    t.SetComplete();
    // The second call changes nothing, so completes must stay at 1.
    t.SetComplete();
    EXPECT_TRUE(t.Complete());
    EXPECT_FLOAT_EQ(t.progress, 1);
    t.Reset();
    EXPECT_FLOAT_EQ(t.progress, 0);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(preResets, 1);
}

struct ConditionCase {
    const char* name;
    bool firstComplete;
    bool secondComplete;
    bool runs;
};

TEST_F(TriggerTest, SecondTriggerInvertedRunsWhenFirstCompleteAndSecondNot) {
    const ConditionCase cases[] = {
        {"first complete, second not", true, false, true},
        {"both complete", true, true, false},
        {"neither complete", false, false, false},
    };
    // The nodes of earlier cases stay in the scene, so the number keeps the names apart.
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string n = std::to_string(index++);
        BaseTrigger& first = Trigger("First" + n);
        BaseTrigger& second = Trigger("Second" + n);
        engine::Node& hidden = Shape("Hidden" + n, true);
        engine::Node& shown = Shape("Shown" + n, false);
        Changer& changer = MakeChanger("Changer" + n, {&first, &second}, {false, true});
        changer.needToHide = {&hidden};
        changer.needToShow = {&shown};
        changer.node().SetActive(true);
        // The inverted trigger goes first. With the order swapped, the "both complete" case would
        // pass through first complete and second not, and the changer would run at that moment.
        if (c.secondComplete) second.SetComplete();
        if (c.firstComplete) first.SetComplete();
        backend.Step();
        EXPECT_EQ(changer.Complete(), c.runs);
        EXPECT_EQ(hidden.activeSelf(), !c.runs);
        EXPECT_EQ(shown.activeSelf(), c.runs);
    }
}

TEST_F(TriggerTest, ResetOfInvertedTriggerLetsTheChangerRun) {
    BaseTrigger& first = Trigger("First");
    BaseTrigger& second = Trigger("Second");
    Changer& changer = MakeChanger("Changer", {&first, &second}, {false, true});
    changer.node().SetActive(true);
    second.SetComplete();
    first.SetComplete();
    EXPECT_FALSE(changer.Complete());
    // The condition goes from true and not true to true and not false. No frame is stepped, so the
    // changer has to react to the reset itself.
    second.Reset();
    EXPECT_TRUE(changer.Complete());
}

TEST_F(TriggerTest, DelaysHoldTheChangeAndTheCompletion) {
    BaseTrigger& t = Trigger("T");
    engine::Node& shown = Shape("Shown", false);
    Changer& changer = MakeChanger("Changer", {&t});
    changer.needToShow = {&shown};
    changer.delay = 0.5f;
    changer.completeDelay = 0.5f;
    changer.node().SetActive(true);
    t.SetComplete();
    // The delays add up: the shape appears at 0.5 s and completion follows at 1.0 s. The checks
    // fall at 0.4, 0.6 and 1.1 s, clear of both moments.
    backend.StepSeconds(0.4);
    EXPECT_FALSE(shown.activeSelf());
    backend.StepSeconds(0.2);
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(changer.Complete());
    backend.StepSeconds(0.5);
    EXPECT_TRUE(changer.Complete());
}

TEST_F(TriggerTest, CounterOfTwoOutOfThreeCompletesAtSecondAndResetsWithOne) {
    BaseTrigger& a = Trigger("A");
    BaseTrigger& b = Trigger("B");
    BaseTrigger& c = Trigger("C");
    auto& counter = engine.SceneRoot().AddChild("Counter").AddComponent<MultyTriggerCounter>();
    counter.targets = {&a, &b, &c};
    counter.counter = 2;
    // The targets were assigned after the component joined an active node, so a frame passes
    // before the first trigger fires.
    backend.Step();

    a.SetComplete();
    EXPECT_FALSE(counter.Complete());
    // Progress is measured against the two that are needed, not the three targets: 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(counter.progress, 0.5f);
    b.SetComplete();
    EXPECT_TRUE(counter.Complete());
    c.SetComplete();
    EXPECT_EQ(counter.currentCounter(), 2) << "a complete counter stops counting";
    // Simply subtracting one from the held count of 2 would leave 1 and undo the completion. The
    // counter has to take in c, which completed while counting was stopped.
    a.Reset();
    EXPECT_TRUE(counter.Complete()) << "b and c still make two";
    b.Reset();
    EXPECT_FALSE(counter.Complete());
    EXPECT_EQ(counter.currentCounter(), 1);
}

TEST_F(TriggerTest, ChangerHidingItselfWithResetOnDisableCompletesFirstSoItsFollowersRun) {
    BaseTrigger& t = Trigger("T");
    Changer& self = MakeChanger("Self", {&t});
    self.resetOnDisable = true;
    // The changer's own node is its target, so carrying out the change disables it and, through
    // resetOnDisable, resets it.
    self.needToHide = {&self.node()};
    engine::Node& finale = Shape("Finale", false);
    Changer& follower = MakeChanger("Follower", {&self});
    follower.needToShow = {&finale};
    self.node().SetActive(true);
    follower.node().SetActive(true);

    t.SetComplete();
    backend.Step(2);
    EXPECT_FALSE(self.node().activeSelf());
    EXPECT_FALSE(self.Complete()) << "hiding reset it after it completed";
    // The follower keeps its completion although the trigger it watches has been reset, since
    // resetOnTargetReset was not set on it.
    EXPECT_TRUE(follower.Complete());
    EXPECT_TRUE(finale.activeSelf());
}

TEST_F(TriggerTest, ResetOnTargetResetUndoesTheChange) {
    BaseTrigger& t = Trigger("T");
    engine::Node& hidden = Shape("Hidden", true);
    engine::Node& shown = Shape("Shown", false);
    Changer& changer = MakeChanger("Changer", {&t});
    changer.resetOnTargetReset = true;
    changer.needToHide = {&hidden};
    changer.needToShow = {&shown};
    changer.node().SetActive(true);
    t.SetComplete();
    ASSERT_TRUE(changer.Complete());
    // The reset has to restore both lists, showing what was hidden and hiding what was shown,
    // within this call.
    t.Reset();
    EXPECT_FALSE(changer.Complete());
    EXPECT_TRUE(hidden.activeSelf());
    EXPECT_FALSE(shown.activeSelf());
}

TEST_F(TriggerTest, TopPanelGoesOffWhenTheChangeStartsAndBackOneSecondAfterCompletion) {
    BaseTrigger& t = Trigger("T");
    Changer& changer = MakeChanger("Changer", {&t});
    changer.disableTopPanelOnComplete = true;
    changer.completeDelay = 0.5f;
    changer.node().SetActive(true);
    t.SetComplete();
    // The panel goes off within SetComplete, half a second before the changer itself is complete.
    EXPECT_EQ(panel, std::vector<bool>{false});
    backend.StepSeconds(0.55);
    ASSERT_TRUE(changer.Complete());
    // Completion comes at 0.5 s, so the panel is due back at 1.5 s. This step ends at 1.45 s,
    // still too early, and the next at 1.6 s.
    backend.StepSeconds(0.9);
    EXPECT_EQ(panel, std::vector<bool>{false});
    backend.StepSeconds(0.15);
    EXPECT_EQ(panel, (std::vector<bool>{false, true}));
}

TEST_F(TriggerTest, DisabledChangerNoLongerListens) {
    BaseTrigger& t = Trigger("T");
    Changer& changer = MakeChanger("Changer", {&t});
    changer.node().SetActive(true);
    changer.node().SetActive(false);
    t.SetComplete();
    backend.Step();
    EXPECT_FALSE(changer.Complete());
    // No subscriber may be left: the changer must detach when disabled, not just ignore the event.
    EXPECT_EQ(t.onComplete.Count(), 0u);
}

}  // namespace
}  // namespace unbroken
