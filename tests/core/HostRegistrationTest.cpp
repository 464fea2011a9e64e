// The registrations the core reads its host through: a host leaves only its own registration,
// and tasks fall back to their starter once the registered task host is inactive or destroyed.
#include <gtest/gtest.h>

#include "core/LevelHost.h"
#include "core/TaskHost.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/RecordingLevelHost.h"

namespace unbroken {
namespace {

// Each test builds its own engine and headless backend, and AddHost puts every recording host on a
// separate child node, so one host can be destroyed without touching the other. The tests then
// read the registrations back through LevelHost::Current() and TaskHost(). Destroying a node is
// followed by a backend step before the result is checked.
class HostRegistration : public ::testing::Test {
  protected:
    testing::RecordingLevelHost& AddHost(const std::string& name) {
        return engine.SceneRoot().AddChild(name).AddComponent<testing::RecordingLevelHost>();
    }

    // Must stay above the backend, which is constructed from a reference to it; members are built
    // in this order and torn down in reverse.
    engine::Engine engine;
    HeadlessBackend backend{engine};
};

TEST_F(HostRegistration, LeavingHostKeepsTheNewerRegistration) {
    auto& first = AddHost("First");
    EXPECT_EQ(LevelHost::Current(), &first);
    auto& second = AddHost("Second");
    EXPECT_EQ(LevelHost::Current(), &second);
    // The older host goes while the newer is current; clearing the registration unconditionally
    // would give nullptr below.
    first.node().Destroy();
    backend.Step();
    EXPECT_EQ(LevelHost::Current(), &second);
    second.node().Destroy();
    backend.Step();
    EXPECT_EQ(LevelHost::Current(), nullptr);
}

TEST_F(HostRegistration, TheEarlierHostIsCurrentAgainOnceTheLaterLeaves) {
    auto& first = AddHost("First");
    auto& second = AddHost("Second");
    EXPECT_EQ(LevelHost::Current(), &second);
    second.node().Destroy();
    backend.Step();
    EXPECT_EQ(LevelHost::Current(), &first);
}

TEST_F(HostRegistration, TasksFallBackToTheStarterWithoutAnActiveHost) {
    engine::Component& starter =
        engine.SceneRoot().AddChild("Starter").AddComponent<engine::Component>();
    EXPECT_EQ(&TaskHost(starter), &starter);
    engine::Component& host = engine.SceneRoot().AddChild("Host").AddComponent<engine::Component>();
    RegisterTaskHost(host);
    EXPECT_EQ(&TaskHost(starter), &host);
    // No step is needed here, and the registration survives: reactivating the node brings the host
    // back without registering it again.
    host.node().SetActive(false);
    EXPECT_EQ(&TaskHost(starter), &starter);
    host.node().SetActive(true);
    EXPECT_EQ(&TaskHost(starter), &host);
    host.node().Destroy();
    backend.Step();
    EXPECT_EQ(&TaskHost(starter), &starter);
}

}  // namespace
}  // namespace unbroken
