// The feedback vibration and its switch, and the device-volume utility's clamps.
#include "engine/Log.h"
#include "services/AudioFixture.h"
#include "services/MyAudioBridge.h"
#include "services/SystemVolumePort.h"
#include "services/Vibration.h"

namespace unbroken::testing {
namespace {

// One call gives two pulses in a fixed order: a timed one with the duration and amplitude from the
// settings, then an impact without the test asking for it.
TEST_F(AudioTest, FeedbackVibratesForTheConfiguredTimeThenTaps) {
    Vibration::Feedback();
    ASSERT_EQ(haptics.pulses().size(), 2u);
    EXPECT_EQ(haptics.pulses()[0].milliseconds, GameSettings::Instance().vibrationDuration);
    EXPECT_EQ(haptics.pulses()[0].amplitude, GameSettings::Instance().vibrationAmplitude);
    EXPECT_FALSE(haptics.pulses()[0].impact);
    EXPECT_TRUE(haptics.pulses()[1].impact);
}

// The two direct calls are made as well, so the switch must hold inside each of them and not just
// in Feedback. It is read at the time of the call: after switching on, the next Feedback gives its
// two pulses, and nothing held back earlier is added.
TEST_F(AudioTest, VibrationSwitchedOffDoesNothingAndOnVibratesAtOnce) {
    User().isVibration = false;
    Vibration::Feedback();
    Vibration::Vibrate(50, 1);
    Vibration::ImpactLight();
    EXPECT_TRUE(haptics.pulses().empty());
    User().isVibration = true;
    Vibration::Feedback();
    EXPECT_EQ(haptics.pulses().size(), 2u);
}

// A phone-like volume service with 15 steps.
class FakeVolume final : public SystemVolumePort {
  public:
    bool available = true;
    int volume = 0;
    int setCalls = 0;
    // No call in these tests passes -1, so these values show that SetVolume has not run yet.
    int lastStream = -1, lastFlags = -1;
    bool Available() const override { return available; }
    int MusicStream() const override { return 3; }
    int MaxVolume(int) const override { return 15; }
    int Volume(int) const override { return volume; }
    // Stores the volume as well as recording the call, so a later Volume read returns what was
    // set, as on a device.
    void SetVolume(int stream, int v, int flags) override {
        volume = v, lastStream = stream, lastFlags = flags;
        ++setCalls;
    }
};

struct VolumeCase {
    int startSteps;  // of 15
    float kept;      // the remembered start volume
    int stepsAfter;  // the device volume after InitVolume
    // Tells whether SetVolume was called, not whether the step differs: from 14 steps the volume
    // is set to 0.9, which rounds back to 14, and this is still true.
    bool changed;
};

class VolumeClampTest : public ::testing::TestWithParam<VolumeCase> {
  protected:
    void SetUp() override {
        // The bridge keeps static state and looks its service up once, so it is reset before the
        // new port goes in; otherwise it could go on using what an earlier test left. TearDown
        // clears the port because it is a member of the fixture.
        MyAudioBridge::Reset();
        SystemVolumePort::SetCurrent(&port);
    }
    void TearDown() override {
        SystemVolumePort::SetCurrent(nullptr);
        MyAudioBridge::Reset();
    }
    FakeVolume port;
};

TEST_P(VolumeClampTest, StartVolumeIsKeptBetweenOneAndNineTenths) {
    const auto& c = GetParam();
    port.volume = c.startSteps;
    MyAudioBridge::InitVolume();
    EXPECT_NEAR(MyAudioBridge::originalVolume(), c.kept, 1e-4);
    EXPECT_EQ(port.volume, c.stepsAfter);
    EXPECT_EQ(port.setCalls > 0, c.changed);
    if (c.changed) {
        EXPECT_EQ(port.lastStream, 3);
        EXPECT_EQ(port.lastFlags, 0);
    }
}

// 15 steps: 14/15 = 0.933 -> 0.9 (13.5 rounds to 14); 1/15 = 0.067 -> 0.1 (1.5 rounds to 2).
INSTANTIATE_TEST_SUITE_P(
    Cases, VolumeClampTest,
    ::testing::Values(VolumeCase{14, 0.9f, 14, true}, VolumeCase{15, 0.9f, 14, true},
                      VolumeCase{1, 0.1f, 2, true}, VolumeCase{0, 0.1f, 2, true},
                      VolumeCase{7, 7 / 15.0f, 7, false}),
    [](const auto& info) { return "StartSteps" + std::to_string(info.param.startSteps); });

// Six steps are 6/15 = 0.4, inside the limits, so InitVolume sets nothing and the first return
// finds the volume unmoved. After a move to 12 steps, the return sets 0.4 * 15 = 6 with a single
// call. TEST_F works on this parameterised fixture as long as GetParam is not called.
TEST_F(VolumeClampTest, OriginalVolumeComesBackOnlyWhenItMoved) {
    port.volume = 6;
    MyAudioBridge::InitVolume();
    MyAudioBridge::ReturnOriginalVolume();
    EXPECT_EQ(port.setCalls, 0);
    port.volume = 12;
    MyAudioBridge::ReturnOriginalVolume();
    EXPECT_EQ(port.volume, 6);
    EXPECT_EQ(port.setCalls, 1);
}

TEST_F(VolumeClampTest, TheServiceIsLookedUpOnceAndLogged) {
    engine::LogCapture log;
    MyAudioBridge::GetSystemVolume();
    MyAudioBridge::GetDeviceMaxVolume();
    // Two different queries ran, yet the set-up message may appear once, which shows that the
    // second reused the service. The maximum is then reported in steps, not as a fraction.
    EXPECT_EQ(log.Count("[AndroidNativeVolumeService] Android Audio Manager successfully set up"),
              1u);
    EXPECT_EQ(MyAudioBridge::GetDeviceMaxVolume(), 15);
}

TEST_F(VolumeClampTest, WithoutAServiceNothingIsSetAndTheFailureIsLogged) {
    // Has to be set before the first bridge call, because that call does the one lookup.
    port.available = false;
    engine::LogCapture log;
    MyAudioBridge::InitVolume();
    MyAudioBridge::SetDeviceVolume(0.5f);
    EXPECT_EQ(port.setCalls, 0);
    EXPECT_EQ(MyAudioBridge::GetSystemVolume(), 0);
    EXPECT_TRUE(log.Contains("[AndroidNativeVolumeService] Could not read Audio Manager"));
}

}  // namespace
}  // namespace unbroken::testing
