// The sound pool, the sound switch, clip choice, the music source and the configuration.
#include <set>

#include "engine/Log.h"
#include "services/AudioFixture.h"
#include "services/AudioSettings.h"
#include "support/CaseName.h"

namespace unbroken::testing {
namespace {

using Kind = AudioSettings::SoundTypes;

// The pool index moves on before a source is taken, so a fresh pool starts at channel 1, not 0.
// Fifteen channels are in turn: play 14 uses channel 14, play 15 wraps to 0, and play 16 is back
// on 1.
TEST_F(AudioTest, PoolSourcesAreUsedInTurnAndTheSixteenthReusesTheFirst) {
    std::vector<int> channels;
    for (int i = 0; i < 16; ++i) {
        AudioSettings::PlaySound(Kind::TapButton);
        channels.push_back(AudioSettings::currentAudioSource->channel());
    }
    ASSERT_EQ(audio.played().size(), 16u);
    std::vector<int> expected{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 1};
    EXPECT_EQ(channels, expected);
    // The range stops one short of the end, because the sixteenth entry repeats channel 1 by
    // design.
    EXPECT_EQ(std::set<int>(channels.begin(), channels.begin() + 15).size(), 15u);
    // The channel the port recorded is checked as well as the source's own, since a source could
    // report one channel and play on another.
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(audio.played()[i].channel, expected[i]) << "effect " << i;
    EXPECT_EQ(AudioSettings::Instance().universalAudioSource.size(),
              static_cast<size_t>(AudioSettings::MaxAudioSourceCount));
}

// The muted path must return before it touches the pool or the log. After one audible play the
// index is kept, two muted plays leave it alone, and the next audible one moves it by exactly one.
TEST_F(AudioTest, SoundOffPlaysNothingAndKeepsThePoolIndex) {
    AudioSettings::PlaySound(Kind::TapButton);
    const int index = AudioSettings::Instance().currentAudioSourceIndex();
    User().isSound = false;
    // Drops the first effect from the record, so the emptiness check below sees the muted calls
    // alone.
    audio.Clear();
    engine::LogCapture log;
    AudioSettings::PlaySound(Kind::Victory);
    AudioSettings::PlaySound(Kind::ErrorElement);
    EXPECT_TRUE(audio.played().empty());
    EXPECT_EQ(AudioSettings::Instance().currentAudioSourceIndex(), index);
    EXPECT_FALSE(log.Contains("Play sound"));
    User().isSound = true;
    AudioSettings::PlaySound(Kind::Victory);
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(AudioSettings::Instance().currentAudioSourceIndex(), index + 1);
}

// A caller's own source replaces the pool's for that one effect: it becomes currentAudioSource and
// its channel 9 reaches the port. The index still goes from 0 to 1, so a pool slot is passed over
// without being played.
TEST_F(AudioTest, APassedSourcePlaysButThePoolIndexStillAdvances) {
    auto& node = engine->SceneRoot().AddChild("Own");
    auto& own = node.AddComponent<AudioSource>();
    own.SetChannel(9);
    AudioSettings::PlaySound(Kind::SwipeWindow, &own);
    EXPECT_EQ(AudioSettings::currentAudioSource, &own);
    EXPECT_EQ(AudioSettings::Instance().currentAudioSourceIndex(), 1);
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(audio.played()[0].channel, 9);
}

// Clips are drawn at random, so this needs enough plays to hear all three. With even odds, the
// chance that 60 plays miss one is about 3 * (2/3)^60, below one in a billion, and the fixture's
// fixed seed keeps the outcome the same between runs. Comparing whole sets also fails on a clip
// from another kind.
TEST_F(AudioTest, ClipChoiceCoversEveryClipOfAKind) {
    const auto* tap = AudioSettings::Instance().Find(Kind::TapButton);
    ASSERT_NE(tap, nullptr);
    ASSERT_EQ(tap->clips.size(), 3u);
    std::set<std::string> heard;
    for (int i = 0; i < 60; ++i) AudioSettings::PlaySound(Kind::TapButton);
    for (const auto& p : audio.played()) heard.insert(p.clip);
    EXPECT_EQ(heard, std::set<std::string>(tap->clips.begin(), tap->clips.end()));
}

// Ties the shipped configuration to the clips on hand. The kinds listed are the ones checked, so a
// screen that starts to play another kind needs it added here. The ASSERTs guard the pointer and
// the list used after them, while the EXPECT lets one run report each clip that fails to load.
TEST_F(AudioTest, EveryKindTheScreensPlayHasClipsThatExist) {
    for (Kind kind : {Kind::TapButton, Kind::ErrorElement, Kind::Victory, Kind::SwipeWindow,
                      Kind::PreComplete}) {
        const auto* setting = AudioSettings::Instance().Find(kind);
        ASSERT_NE(setting, nullptr) << AudioSettings::Name(kind);
        ASSERT_FALSE(setting->clips.empty()) << AudioSettings::Name(kind);
        for (const auto& clip : setting->clips) EXPECT_GE(audio.LoadClip(clip), 0) << clip;
    }
}

// The log line and the recorded effect must agree on the volume 0.8, so a change to the tap volume
// has to be made in both expectations.
TEST_F(AudioTest, PlayingLogsTheKindAndVolume) {
    engine::LogCapture log;
    AudioSettings::PlaySound(Kind::TapButton);
    EXPECT_TRUE(log.Contains("Play sound = TapButton volume = 0.8"));
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_FLOAT_EQ(audio.played()[0].volume, 0.8f);
    EXPECT_FALSE(audio.played()[0].loop);
}

// The first call to Music() already starts the loop, hence one recorded play before anything else
// happens. Disabling the source stops its channel, and enabling it starts the clip anew, which the
// port records as a second play. Later calls hand back the same source.
TEST_F(AudioTest, MusicLoopsOnItsOwnChannelAndFollowsItsEnabledState) {
    AudioSource* music = AudioSettings::Instance().Music();
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(audio.played()[0].channel, AudioSettings::MusicChannel);
    EXPECT_EQ(audio.played()[0].clip, "Sounds/MusicLoop");
    EXPECT_TRUE(audio.played()[0].loop);
    EXPECT_TRUE(audio.IsPlaying(AudioSettings::MusicChannel));
    music->SetEnabled(false);
    EXPECT_FALSE(audio.IsPlaying(AudioSettings::MusicChannel));
    music->SetEnabled(true);
    EXPECT_TRUE(audio.IsPlaying(AudioSettings::MusicChannel));
    EXPECT_EQ(audio.played().size(), 2u);
    EXPECT_EQ(AudioSettings::Instance().Music(), music);
}

// The pool's sources are components of the engine, so the static settings outlive them when the
// engine goes. The next PlaySound must notice this and build new sources under the new engine's
// persistent root. It must also play with the profile unloaded.
TEST_F(AudioTest, ThePoolIsRebuiltForANewEngine) {
    AudioSettings::PlaySound(Kind::TapButton);
    UserDBManager::Shutdown();
    UserDBManager::Unload();
    // Reset first, because assigning straight from make_unique would build the new engine while
    // the old one still exists.
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    audio.Clear();
    AudioSettings::PlaySound(Kind::TapButton);
    ASSERT_EQ(audio.played().size(), 1u);
    ASSERT_NE(AudioSettings::currentAudioSource, nullptr);
    EXPECT_NE(engine->Find("DontDestroyOnLoad/AudioSource"), nullptr);
}

// One refused asset: the test's name, the JSON text, and a part of the message the refusal must
// contain.
struct BadAsset {
    const char* name;
    const char* json;
    const char* mentions;
};

class AudioAssetTest : public ::testing::TestWithParam<BadAsset> {};

TEST_P(AudioAssetTest, MalformedAssetsNameWhatIsWrong) {
    try {
        // The JSON itself has to be well formed. A parse error from nlohmann::json is not a
        // std::runtime_error, so it would escape the catch below and fail the test instead of
        // passing as a refusal.
        AudioSettings::FromJson(nlohmann::json::parse(GetParam().json));
        FAIL() << "accepted " << GetParam().json;
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().mentions), std::string::npos) << e.what();
    }
}

// The expected texts pin the path to the bad member, with list positions counted from 0 in
// brackets. The numbers sit at or past the edges: 11 is one above the accepted kind 10, 4294967296
// is 2^32 and would become the valid kind 0 if cut to 32 bits, and 1e300 and -1e39 are finite
// doubles outside the range of a float, which ends near 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioAssetTest,
    ::testing::Values(
        BadAsset{"NotAnObject", "[]", "wrong type: must be an object"},
        BadAsset{"NoKind", R"({"soundSettings":[{"clips":[]}]})",
                 "field 'soundSettings[0].soundTypes': missing"},
        BadAsset{"UnknownKindName", R"({"soundSettings":[{"soundTypes":"Boom"}]})",
                 "soundTypes': out of range"},
        BadAsset{"KindNumberOutOfRange", R"({"soundSettings":[{"soundTypes":11}]})",
                 "11 is not a sound kind"},
        BadAsset{"ClipNotAText", R"({"soundSettings":[{"soundTypes":0,"clips":[3]}]})",
                 "field 'soundSettings[0].clips[0]': wrong type"},
        // Numbers beyond their member's type are refused, never cast.
        BadAsset{"KindNumberBeyondInt", R"({"soundSettings":[{"soundTypes":4294967296}]})",
                 "4294967296"},
        BadAsset{"VolumeBeyondFloat", R"({"soundSettings":[{"soundTypes":0,"volume":1e300}]})",
                 "field 'soundSettings[0].volume': out of range"},
        BadAsset{"VolumeNotANumber", R"({"soundSettings":[{"soundTypes":0,"volume":"loud"}]})",
                 "field 'soundSettings[0].volume': wrong type"},
        BadAsset{"ClipsNotAList", R"({"soundSettings":[{"soundTypes":0,"clips":"a"}]})",
                 "field 'soundSettings[0].clips': wrong type"},
        BadAsset{"SettingsNotAList", R"({"soundSettings":{"soundTypes":0}})",
                 "field 'soundSettings': wrong type"},
        BadAsset{"SettingNotAnObject", R"({"soundSettings":[7]})",
                 "field 'soundSettings[0]': wrong type: must be an object"},
        BadAsset{"MusicVolumeBeyondFloat", R"({"music":{"volume":-1e39}})",
                 "field 'music.volume': out of range"},
        BadAsset{"MusicNotAnObject", R"({"music":3})", "field 'music': wrong type"}),
    NamedCase{});

// Kind 10 and the name PreComplete mean the same entry, so renumbering the enum would change the
// meaning of assets that use numbers. An entry without a volume gets 1, and a kind the asset does
// not list is found as null.
TEST(AudioAsset, KindsReadByNameOrNumber) {
    auto s = AudioSettings::FromJson(nlohmann::json::parse(
        R"({"soundSettings":[{"soundTypes":"Victory","clips":["a"]},{"soundTypes":10,"clips":["b"],"volume":0.5}]})"));
    ASSERT_NE(s.Find(AudioSettings::SoundTypes::Victory), nullptr);
    ASSERT_NE(s.Find(AudioSettings::SoundTypes::PreComplete), nullptr);
    EXPECT_FLOAT_EQ(s.Find(AudioSettings::SoundTypes::PreComplete)->volume, 0.5f);
    EXPECT_FLOAT_EQ(s.Find(AudioSettings::SoundTypes::Victory)->volume, 1.0f);
    EXPECT_EQ(s.Find(AudioSettings::SoundTypes::ZeroLife), nullptr);
}

}  // namespace
}  // namespace unbroken::testing
