// Task scheduling: when tasks run, resume and stop relative to the frame and their host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// Records the order of updates and task steps so tests can see what ran when.
struct Recorder : Component {
    // Update uses this without a null check, so it must be set before the first frame; TaskFixture
    // does so in SetUp.
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back("update"); }
};

// The task holds a reference to the log across its waits, so the vector must outlive it.
Task Steps(std::vector<std::string>& log) {
    log.push_back("start");
    co_await NextFrame();
    log.push_back("resumed");
    co_await NextFrame();
    log.push_back("end");
}

// Counts once inside StartTask and once per resumed frame. It never ends by itself, so a count
// that stands still means something stopped it.
Task CountFrames(int& count) {
    while (true) {
        ++count;
        co_await NextFrame();
    }
}

Task Child(std::vector<std::string>& log) {
    log.push_back("child");
    co_await NextFrame();
    log.push_back("child done");
}

Task Parent(std::vector<std::string>& log) {
    co_await Child(log);
    log.push_back("parent done");
}

// The wait comes first so that the exception is raised while a frame runs, not inside StartTask.
Task Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

struct TaskFixture : ::testing::Test {
    Engine engine;
    std::vector<std::string> log;
    Node& node = engine.SceneRoot().AddChild("host");
    Recorder& host = node.AddComponent<Recorder>();
    void SetUp() override { host.log = &log; }
};

}  // namespace

TEST_F(TaskFixture, StartedTaskRunsToFirstAwaitAtOnceAndResumesAfterUpdates) {
    host.StartTask(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    engine.RunFrame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "resumed"}));
    engine.RunFrame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "resumed", "update", "end"}));
    EXPECT_EQ(engine.runningTaskCount(), 0u);
}

TEST_F(TaskFixture, SecondsFollowTheGameClock) {
    bool done = false;
    // A coroutine lambda reads its captures from the lambda object, not from its own frame.
    // Keeping it in a named local keeps the captures alive while the task waits.
    auto wait = [&]() -> Task {
        co_await Seconds(0.5);
        done = true;
    };
    host.StartTask(wait());
    for (int i = 0; i < 4; ++i) engine.RunFrame(0.1f);  // clock at 0.4
    EXPECT_FALSE(done);
    engine.RunFrame(0.1f);  // 0.5
    EXPECT_TRUE(done);
}

TEST_F(TaskFixture, UntilChecksFromTheNextFrame) {
    // The flag is true from the start, so any delay comes from Until itself and not from the
    // condition.
    bool flag = true, done = false;
    auto wait = [&]() -> Task {
        co_await Until([&] { return flag; });
        done = true;
    };
    host.StartTask(wait());
    EXPECT_FALSE(done);  // never resumes inside StartTask
    engine.RunFrame(0.016f);
    EXPECT_TRUE(done);
}

struct StopCase {
    const char* name;
    // A plain function pointer, so the lambdas below can capture nothing and get the node and host
    // as arguments.
    void (*act)(Node& node, Recorder& host);
    int countAfterTwoFrames;  // 2: stopped at once; 3: destruction waits for the frame's end
};

class TaskStopTest : public TaskFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(TaskStopTest, HostStateDecidesWhetherTheTaskGoesOn) {
    int count = 0;
    host.StartTask(CountFrames(count));
    engine.RunFrame(0.016f);
    // One count from StartTask and one from the first frame.
    ASSERT_EQ(count, 2);
    GetParam().act(node, host);
    engine.RunFrame(0.016f);
    engine.RunFrame(0.016f);
    // Counting from 2, a task stopped at once stays at 2, a destroyed node allows one more step
    // for 3, and a disabled component changes nothing, so two frames give 4.
    EXPECT_EQ(count, GetParam().countAfterTwoFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, TaskStopTest,
    ::testing::Values(
        StopCase{"NodeDeactivated", [](Node& n, Recorder&) { n.SetActive(false); }, 2},
        StopCase{"ParentDeactivated", [](Node& n, Recorder&) { n.parent()->SetActive(false); }, 2},
        StopCase{"NodeDestroyed", [](Node& n, Recorder&) { n.Destroy(); }, 3},
        StopCase{"OnlyComponentDisabled", [](Node&, Recorder& h) { h.SetEnabled(false); }, 4},
        StopCase{"DeactivatedAndReactivated",
                 [](Node& n, Recorder&) {
                     // Deactivation ends the task for good: switching the node back on does not
                     // revive it, and the count stays at 2.
                     n.SetActive(false);
                     n.SetActive(true);
                 },
                 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskFixture, HandleStopsTheTaskAndReportsIt) {
    int count = 0;
    TaskHandle handle = host.StartTask(CountFrames(count));
    EXPECT_TRUE(handle.IsRunning());
    handle.Stop();
    EXPECT_FALSE(handle.IsRunning());
    engine.RunFrame(0.016f);
    // The single count is the step that ran inside StartTask, before the stop.
    EXPECT_EQ(count, 1);
    handle.Stop();  // harmless a second time
}

TEST_F(TaskFixture, AwaitedTaskRunsInsideItsParent) {
    host.StartTask(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"child"}));
    engine.RunFrame(0.016f);
    // The parent goes on in the same frame in which its child ends, so awaiting a task costs no
    // extra frame.
    EXPECT_EQ(log, (std::vector<std::string>{"child", "update", "child done", "parent done"}));
}

TEST_F(TaskFixture, TaskThatDeactivatesItsOwnHostEndsAtItsNextAwait) {
    bool after = false, resumed = false;
    auto selfStop = [&]() -> Task {
        // This runs inside StartTask, before the task has reached its first wait.
        node.SetActive(false);
        after = true;  // the running step completes
        co_await NextFrame();
        resumed = true;
    };
    host.StartTask(selfStop());
    engine.RunFrame(0.016f);
    EXPECT_TRUE(after);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(engine.runningTaskCount(), 0u);
}

TEST_F(TaskFixture, FailingTaskIsLoggedAndEnds) {
    // The capture must exist before the frame in which the task fails.
    LogCapture capture;
    host.StartTask(Throws());
    engine.RunFrame(0.016f);
    EXPECT_TRUE(capture.ContainsError("Task failed: boom"));
    EXPECT_EQ(engine.runningTaskCount(), 0u);
}

TEST_F(TaskFixture, TaskOnInactiveNodeDoesNotStart) {
    LogCapture capture;
    node.SetActive(false);
    int count = 0;
    EXPECT_FALSE(host.StartTask(CountFrames(count)).IsRunning());
    // CountFrames counts before its first wait, so zero proves that the body was never entered.
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(capture.ContainsError("inactive"));
}
