// Component lifecycle order, activation propagation and deferred destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

using namespace engine;

namespace {

// Writes a line to a shared log for each lifecycle call, so the tests can compare whole sequences
// rather than single calls. Tests build nodes, clear the lines left by the setup where needed,
// then switch, move or destroy nodes and run frames. The log must be declared before the engine,
// because components still write to it while the engine is torn down.
struct Probe : Component {
    std::vector<std::string>* log = nullptr;
    std::string id;
    void Note(const char* what) {
        // Without a log the call goes unrecorded, which happens if a callback runs before the
        // pointer is set.
        if (log) log->push_back(id + ":" + what);
    }
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

// Leaves the node switched on whatever its state was before, so a test that wants it hidden must
// switch it off afterwards. The node keeps the component; the caller gets a reference.
Probe& AddProbe(Node& node, std::vector<std::string>& log, std::string id) {
    // Attach under an inactive parent so the log pointer is set before Awake.
    node.SetActive(false);
    auto& p = node.AddComponent<Probe>();
    p.log = &log;
    p.id = std::move(id);
    node.SetActive(true);
    return p;
}

}  // namespace

TEST(Lifecycle, AwakeEnableThenStartBeforeFirstUpdate) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    AddProbe(engine.SceneRoot().AddChild("a"), log, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable"}));
    // Start waits for the first frame and runs once, so the second frame adds only an update.
    engine.RunFrame(0.016f);
    engine.RunFrame(0.016f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update", "a:update"}));
}

TEST(Lifecycle, ParentActivationReachesEveryComponentBelow) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    Node& parent = engine.SceneRoot().AddChild("parent");
    Node& child = parent.AddChild("child");
    Node& hidden = parent.AddChild("hidden");
    AddProbe(child, log, "child");
    AddProbe(hidden, log, "hidden");
    // Switched off by itself, this node is already inactive when the parent changes, so neither
    // switch of the parent may reach its probe.
    hidden.SetActive(false);
    log.clear();

    parent.SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"child:disable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    log.clear();
    parent.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"child:enable"}));
}

TEST(Lifecycle, AwakeWaitsForFirstActivation) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    Node& node = engine.SceneRoot().AddChild("n");
    node.SetActive(false);
    auto& p = node.AddComponent<Probe>();
    p.log = &log;
    p.id = "p";
    EXPECT_TRUE(log.empty());
    node.SetActive(true);
    // An Awake that ran before the log was set would have left no line, and would show up here as
    // a missing p:awake.
    EXPECT_EQ(log, (std::vector<std::string>{"p:awake", "p:enable"}));
}

TEST(Lifecycle, DestroyIsDeferredDetachIsImmediate) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    Node& container = engine.SceneRoot().AddChild("container");
    Node& a = container.AddChild("a");
    Node& b = container.AddChild("b");
    AddProbe(a, log, "a");
    // These references turn false once their target is destroyed, so they can still be asked after
    // the frame, when a and its probe are gone.
    Ref<Node> refA = a;
    Ref<Probe> probe = a.GetComponent<Probe>();
    log.clear();

    a.Destroy();
    EXPECT_TRUE(refA);  // still there until the frame ends
    EXPECT_EQ(container.childCount(), 2u);
    // A null parent means the scene root. Only b leaves the count; a is still among the children
    // although it is marked for destruction.
    b.SetParent(nullptr);
    EXPECT_EQ(container.childCount(), 1u);  // detached at once
    EXPECT_EQ(b.parent(), &engine.SceneRoot());

    engine.RunFrame(0.016f);
    EXPECT_FALSE(refA);
    EXPECT_FALSE(probe);
    EXPECT_EQ(container.childCount(), 0u);
    // The marked node still gets its start and update in that frame; disable and destroy follow.
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:update", "a:disable", "a:destroy"}));
}

TEST(Lifecycle, SetParentKeepsWorldPosition) {
    Engine engine;
    Node& a = engine.SceneRoot().AddChild("a");
    a.SetLocalPosition({100, 50, 0});
    a.localScale = {2, 2, 1};
    Node& b = engine.SceneRoot().AddChild("b");
    b.SetLocalPosition({-30, 10, 0});
    // With true the local values are reworked to hold b still in the world: x becomes (-30 - 100)
    // / 2 = -65, y becomes (10 - 50) / 2 = -20, and the local scale halves to cancel the parent's
    // 2.
    b.SetParent(&a, true);
    EXPECT_NEAR(b.position().x, -30, 1e-4);
    EXPECT_NEAR(b.position().y, 10, 1e-4);
    EXPECT_NEAR(b.lossyScale().x, 1, 1e-6);
}

TEST(Lifecycle, SceneLoadDestroysOldSceneAndKeepsPersistentNodes) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    engine.RegisterScene(0, "First",
                         [&](Node& root) { AddProbe(root.AddChild("p"), log, "first"); });
    engine.RegisterScene(1, "Second", [](Node& root) { root.AddChild("marker"); });
    engine.LoadScene(0);
    engine.RunFrame(0.016f);
    Node& kept = engine.SceneRoot().AddChild("kept");
    // The node moves from the scene's root to a root of its own, as the path looked up below
    // shows.
    engine.DontDestroyOnLoad(kept);
    log.clear();
    engine.LoadScene(1);
    engine.RunFrame(0.016f);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_NE(engine.Find("Second/marker"), nullptr);
    EXPECT_EQ(engine.Find("First/p"), nullptr);
    EXPECT_NE(engine.Find("DontDestroyOnLoad/kept"), nullptr);
    // No first:update line appears, so the old scene gets no update in the frame run after the
    // load was asked for.
    EXPECT_EQ(log, (std::vector<std::string>{"first:disable", "first:destroy"}));
}

// The update pass keeps what it collected while the scene's shape stays; every kind of change
// to that shape must reach the next frame's updates, in sibling order.
TEST(Lifecycle, UpdatesFollowEveryChangeOfTheScene) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    Node& group = engine.SceneRoot().AddChild("group");
    Node& shelf = engine.SceneRoot().AddChild("shelf");
    Probe& a = AddProbe(group.AddChild("a"), log, "a");
    AddProbe(group.AddChild("b"), log, "b");
    // Each call runs one whole frame and returns the ids of the probes updated in it, in order;
    // b:update gives b. Start and enable lines are left out.
    const auto updates = [&] {
        log.clear();
        engine.RunFrame(0.016f);
        std::vector<std::string> updated;
        for (const std::string& line : log)
            if (line.ends_with(":update")) updated.push_back(line.substr(0, line.find(':')));
        return updated;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(updates(), (Names{"a", "b"}));
    // Asked again with nothing changed, so a collected list that is used a second time must give
    // the same answer.
    EXPECT_EQ(updates(), (Names{"a", "b"}));
    a.SetEnabled(false);
    EXPECT_EQ(updates(), (Names{"b"}));
    a.SetEnabled(true);
    EXPECT_EQ(updates(), (Names{"a", "b"}));
    a.node().SetAsLastSibling();
    EXPECT_EQ(updates(), (Names{"b", "a"}));
    group.SetActive(false);
    EXPECT_EQ(updates(), Names{});
    EXPECT_FALSE(a.node().activeInHierarchy());
    group.SetActive(true);
    // The shelf is off before a moves there, so a drops out through its new parent alone while its
    // own switch stays on.
    shelf.SetActive(false);
    a.node().SetParent(&shelf);
    EXPECT_FALSE(a.node().activeInHierarchy()) << "moved under an inactive parent";
    EXPECT_EQ(updates(), (Names{"b"}));
    AddProbe(group.AddChild("c"), log, "c");
    EXPECT_EQ(updates(), (Names{"b", "c"}));
    group.Find("b")->Destroy();
    EXPECT_EQ(updates(), (Names{"b", "c"})) << "destroyed at the end of the frame";
    EXPECT_EQ(updates(), (Names{"c"}));
    // Switching the shelf on is enough to bring a back. It updates after c because group comes
    // before shelf under the root.
    shelf.SetActive(true);
    EXPECT_TRUE(a.node().activeInHierarchy());
    EXPECT_EQ(updates(), (Names{"c", "a"}));
}
