// The mixer's device on SDL's dummy driver: the mixing buffer asked for at boot, the climb to
// larger buffers where a size is refused, clips that play on after the device is reset, and the
// music streamed on its channel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/sdl/MixerAudio.h"

namespace unbroken::testing {
namespace {

TEST(MixerBufferChoice, TakesTheSmallestSizeTheDeviceAccepts) {
    struct Case {
        const char* name;
        int wanted;
        int smallestAccepted;  // the device refuses every smaller size; 0 refuses all
        int chosen;
        std::vector<int> tried;
    };
    const Case cases[] = {
        {"accepted at once", 64, 1, 64, {64}},
        {"refused up to 256", 64, 200, 256, {64, 128, 256}},
        {"a size that is not a power of two", 96, 150, 192, {96, 192}},
        {"refused at every size", 64, 0, 0, {64, 128, 256, 512, 1024, 2048, 4096}},
        {"nothing below one frame", 0, 1, 1, {1}},
    };
    for (const Case& c : cases) {
        std::vector<int> tried;
        const int chosen = MixerAudio::OpenSmallestBuffer(c.wanted, [&](int size) {
            tried.push_back(size);
            return c.smallestAccepted > 0 && size >= c.smallestAccepted;
        });
        EXPECT_EQ(chosen, c.chosen) << c.name;
        EXPECT_EQ(tried, c.tried) << c.name;
    }
}

TEST(MixerReset, OpensWithTheAskedBufferLogsItAndKeepsItsClips) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    MixerAudio audio;
    ASSERT_TRUE(audio.Open());
    const int clip = audio.LoadClip("Sounds/Tap1");
    ASSERT_GE(clip, 0);

    engine::LogCapture log;
    AudioConfiguration wanted = audio.GetConfiguration();
    wanted.dspBufferSize = 64;
    ASSERT_TRUE(audio.Reset(wanted));
    EXPECT_EQ(audio.GetConfiguration(), wanted);
    EXPECT_TRUE(log.Contains("Audio: mixing buffer of 64 samples (asked 64)"))
        << "the chosen buffer is written to the log";

    audio.Play(3, clip, 1.0f, false);
    EXPECT_TRUE(audio.IsPlaying(3)) << "a clip loaded before the reset still plays";

    // Asked again for what it runs with, the device is kept open as it is.
    ASSERT_TRUE(audio.Reset(wanted));
    EXPECT_TRUE(log.Contains("Audio: mixing buffer of 64 samples kept (asked 64)"));
    EXPECT_TRUE(audio.IsPlaying(3));
}

// The music loop is streamed from its file; its channel behaves as a channel playing a clip.
TEST(MixerStream, TheMusicPlaysLoopedOnItsChannelStopsAndGivesWayToAClip) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    MixerAudio audio;
    ASSERT_TRUE(audio.Open());
    const int music = audio.LoadClip("Sounds/MusicLoop");
    const int tap = audio.LoadClip("Sounds/Tap1");
    ASSERT_GE(music, 0);
    ASSERT_GE(tap, 0);
    EXPECT_EQ(audio.LoadClip("Sounds/MusicLoop"), music) << "a stream is opened once";

    audio.Play(15, music, 0.5f, true);
    EXPECT_TRUE(audio.IsPlaying(15));
    EXPECT_FALSE(audio.IsPlaying(14)) << "the stream belongs to the channel that played it";
    audio.Stop(15);
    EXPECT_FALSE(audio.IsPlaying(15));

    audio.Play(15, music, 0.5f, true);
    audio.Play(15, tap, 1.0f, true);  // the channel's next clip replaces the stream
    EXPECT_TRUE(audio.IsPlaying(15));
    audio.Stop(15);
    EXPECT_FALSE(audio.IsPlaying(15));

    audio.Play(2, music, 0.5f, true);
    audio.Play(15, music, 0.5f, true);  // one stream at a time: it moves to the new channel
    EXPECT_FALSE(audio.IsPlaying(2));
    EXPECT_TRUE(audio.IsPlaying(15));
}

// Clips named at start and decoded later play the same: at their first play when nothing
// decoded them before, or once DecodeNext() has gone through them; a clip that cannot be read
// stays silent.
TEST(MixerDecodeLater, AClipIsDecodedAtItsFirstPlayOrByDecodeNext) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    MixerAudio audio;
    ASSERT_TRUE(audio.Open());
    audio.DecodeLater(true);
    const int tap = audio.LoadClip("Sounds/Tap1");
    const int error = audio.LoadClip("Sounds/Error");
    const int victory = audio.LoadClip("Sounds/Victory");
    ASSERT_GE(tap, 0);
    ASSERT_GE(error, 0);
    ASSERT_GE(victory, 0);
    EXPECT_EQ(audio.LoadClip("Sounds/Tap1"), tap) << "a clip is named once";

    audio.Play(1, error, 1.0f, true);
    EXPECT_TRUE(audio.IsPlaying(1)) << "a waiting clip is decoded when first played";

    int decoded = 0;
    while (audio.DecodeNext()) ++decoded;
    EXPECT_EQ(decoded, 2) << "the clips not played yet, each once";
    audio.Play(2, tap, 1.0f, true);
    audio.Play(3, victory, 1.0f, true);
    EXPECT_TRUE(audio.IsPlaying(2));
    EXPECT_TRUE(audio.IsPlaying(3));

    engine::LogCapture log;
    const int missing = audio.LoadClip("Sounds/NoSuchClip");
    ASSERT_GE(missing, 0) << "named, not read yet";
    audio.Play(4, missing, 1.0f, true);
    EXPECT_FALSE(audio.IsPlaying(4));
    EXPECT_TRUE(log.Contains("Cannot read sound"));
    EXPECT_FALSE(audio.DecodeNext()) << "a clip that failed is not tried again";
}

}  // namespace
}  // namespace unbroken::testing
