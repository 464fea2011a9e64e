// The boot of the real start scene frame by frame: the database starts a frame after the loader,
// the four tables load one per frame in their order, each table's load-complete step takes a
// frame, the loader goes on the frame after the profile is ready and the game scene is built the
// frame after that. The same frames run whether each is displayed or the loop runs the frames
// that show nothing new back to back; a profile that cannot be read ends the back-to-back frames.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "flow/GameLoader.h"
#include "persistence/UserCompleteLevelTable.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserDeviceTable.h"
#include "persistence/UserHelpLevelTable.h"
#include "persistence/UserTable.h"
#include "services/AudioPort.h"
#include "support/GameHarness.h"

namespace unbroken::testing {
namespace {

// The boot's state at the end of one engine frame.
struct BootState {
    long frame = 0;
    // The tables made so far: Device, User, Complete, Help, and the Figures' two.
    std::string tables;
    bool inited = false;
    int scene = -1;
    friend bool operator==(const BootState&, const BootState&) = default;
};

std::ostream& operator<<(std::ostream& out, const BootState& s) {
    return out << "frame " << s.frame << ": tables '" << s.tables << "'"
               << (s.inited ? ", inited" : "") << ", scene " << s.scene;
}

// Records the boot's state after every frame's tasks have run.
struct BootProbe : engine::Component {
    std::vector<BootState>* states = nullptr;
    void LateUpdate() override {
        auto& engine = *engine::Engine::Current();
        BootState s;
        s.frame = engine.time.frameCount;
        if (UserDBManager::userDevice) s.tables += 'D';
        if (UserDBManager::user) s.tables += 'U';
        if (UserDBManager::userCompleteLevel) s.tables += 'C';
        if (UserDBManager::userHelpLevel) s.tables += 'H';
        if (UserDBManager::userDailyFigure && UserDBManager::userFigure) s.tables += 'F';
        s.inited = UserDBManager::WasInited();
        s.scene = engine.activeSceneIndex();
        states->push_back(s);
    }
};

// What the boot's design gives, frame by frame.
std::vector<BootState> DesignedBoot() {
    return {
        {1, "", false, 0},        // the loader starts the database, which waits a frame
        {2, "D", false, 0},       // the device table first: every other table's hashes use it
        {3, "DU", false, 0},      // then one table per frame
        {4, "DUC", false, 0},     //
        {5, "DUCH", false, 0},    //
        {6, "DUCHF", false, 0},   // the figures' two tables together
        {7, "DUCHF", false, 0},   // each table's load-complete step, one per frame
        {8, "DUCHF", false, 0},   //
        {9, "DUCHF", false, 0},   //
        {10, "DUCHF", false, 0},  //
        {11, "DUCHF", false, 0},  //
        {12, "DUCHF", false, 0},  //
        {13, "DUCHF", true, 0},   // the profile is ready
        {14, "DUCHF", true, 0},   // the loader sees it and asks for the game scene
        {15, "DUCHF", true, 1},   // the game scene is built
    };
}

class BootSequence : public ::testing::TestWithParam<bool> {
  protected:
    BootSequence() {
        auto& probe = _game.engine().PersistentRoot().AddChild("BootProbe");
        probe.AddComponent<BootProbe>().states = &_states;
    }

    // One displayed frame on a clock that stands still, so the budget never runs out; the
    // number of engine frames it ran.
    int Display() {
        return _game.engine().RunDisplayedFrame(1.0f / 60, 1.0 / 60, [] { return 0.0; });
    }

    GameHarness _game;
    std::vector<BootState> _states;
};

TEST_P(BootSequence, TakesItsStepsInOrderOneTablePerFrame) {
    const bool backToBack = GetParam();
    int displays = 0;
    while (_states.size() < DesignedBoot().size()) {
        if (backToBack)
            Display();
        else
            _game.Step();
        ++displays;
    }
    _states.resize(DesignedBoot().size());
    EXPECT_EQ(_states, DesignedBoot());
    if (backToBack)
        EXPECT_EQ(displays, 2) << "the title, then at once the game scene's first picture";
    else
        EXPECT_EQ(displays, 15);
}

INSTANTIATE_TEST_SUITE_P(Frames, BootSequence, ::testing::Values(false, true),
                         [](const auto& info) {
                             return info.param ? "RunBackToBack" : "EachDisplayed";
                         });

TEST(BootWithAnUnreadableProfile, ShowsTheNoticeAndIsPacedOneFramePerPicture) {
    GameHarness game;
    std::ofstream(game.dataDir() + "/" + UserDBManager::UserDBFilename) << "not a database";
    auto& engine = game.engine();
    // A clock that moves a millisecond each time it is read, so a loop that kept running frames
    // back to back would show as many frames per picture.
    double clock = 0;
    const auto display = [&] {
        return engine.RunDisplayedFrame(1.0f / 60, 1.0 / 60, [&] { return clock += 0.001; });
    };
    display();
    display();
    ASSERT_NE(engine.Find("Start/Canvas/ProfileProblem"), nullptr);
    EXPECT_TRUE(engine.Find("Start/Canvas/ProfileProblem")->activeInHierarchy());
    EXPECT_FALSE(engine.loading);
    // The loader waits for ever; it must not do so as fast as the machine can run frames.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(display(), 1);
    EXPECT_FALSE(UserDBManager::WasInited());
}

// A device that runs with a configuration of its own and keeps every reset asked of it.
struct ResettableAudio final : AudioPort {
    AudioConfiguration configuration{48000, 1, 2048};
    std::vector<AudioConfiguration> resets;
    int LoadClip(const std::string&) override { return -1; }
    void Play(int, int, float, bool) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    AudioConfiguration GetConfiguration() const override { return configuration; }
    bool Reset(const AudioConfiguration& wanted) override {
        resets.push_back(wanted);
        configuration = wanted;
        return true;
    }
};

TEST(BootAudio, ResetsTheDeviceOnceWithTheShortMixingBufferAndItsOwnRateAndChannels) {
    ResettableAudio audio;
    AudioPort::SetCurrent(&audio);
    struct Restore {
        ~Restore() { AudioPort::SetCurrent(nullptr); }
    } restore;
    GameHarness game;
    ASSERT_TRUE(game.BootToMenu());
    const AudioConfiguration expected{48000, 1, GameLoader::MixingBufferSize};
    EXPECT_EQ(GameLoader::MixingBufferSize, 64);
    ASSERT_EQ(audio.resets.size(), 1u);
    EXPECT_EQ(audio.resets[0], expected);
}

}  // namespace
}  // namespace unbroken::testing
