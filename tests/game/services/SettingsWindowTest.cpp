// The settings screen in the running game: the switches and what they store, the support link
// and how it reaches the opener, the page links, and the no-ads and restore buttons.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "common/Platform.h"
#include "config/GameSettings.h"
#include "engine/Log.h"
#include "flow/GameLoader.h"
#include "monetisation/AdsManager.h"
#include "monetisation/InAppManager.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "platform/services/XdgUrlOpener.h"
#include "screens/WindowManager.h"
#include "services/SettingsWindow.h"
#include "services/Switcher.h"
#include "services/UrlOpener.h"
#include "support/CaseName.h"
#include "support/GameHarness.h"
#include "support/RecordingOpener.h"
#include "support/StoredProfile.h"

namespace unbroken::testing {
namespace {

namespace fs = std::filesystem;

// Boots the whole game for each test, opens the settings screen through its button and installs a
// recording opener, so tapped links land in a list. Tests act by tapping scene paths or calling
// the window, then read the user record, the stored file, the switches or the music source.
// Reopen() closes and opens the screen to show what it takes from the record. The current opener,
// GameSettings and Platform are shared state, so tests that change them restore or reset them when
// they finish.
constexpr const char* Screen = "Game/Canvas/Screens/SettingsWindow";

class SettingsScreen : public ::testing::Test {
  protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so the tests can rely on the
    // screen being open.
    void SetUp() override {
        ASSERT_TRUE(game.BootToGame());
        ASSERT_TRUE(game.Tap("Game/Canvas/Screens/GameWindow/TopPanel/SettingsButton"));
        ASSERT_TRUE(game.backend().StepUntil([this] { return Open(); }, 60));
        UrlOpener::SetCurrent(&opener);
    }
    // The opener is a member of the fixture, so the shared pointer is cleared before the fixture
    // is destroyed.
    void TearDown() override { UrlOpener::SetCurrent(nullptr); }

    // False both when the node does not exist and when it is inactive.
    bool Open() {
        auto* screen = game.Find(Screen);
        return screen && screen->activeInHierarchy();
    }
    std::string Path(const std::string& child) const { return std::string(Screen) + "/" + child; }
    SettingsWindow& Settings() { return *game.Find(Screen)->GetComponent<SettingsWindow>(); }
    Switcher& SwitchOf(const std::string& row) {
        return *game.Find(Path(row + "/Switch"))->GetComponent<Switcher>();
    }
    // Returns a reference to the current record, so a test can also write a field behind the
    // screen's back.
    UserRecord& User() { return UserDBManager::user->Current(); }
    // An ASSERT that fails in here leaves only this helper; the calling test goes on.
    void Reopen() {
        Settings().OnButtonBackClicked();
        game.Step(2);
        ASSERT_FALSE(Open());
        ASSERT_TRUE(game.Tap("Game/Canvas/Screens/GameWindow/TopPanel/SettingsButton"));
        ASSERT_TRUE(game.backend().StepUntil([this] { return Open(); }, 60));
    }

    GameHarness game;
    RecordingOpener opener;
};

// The member pointer picks the flag in the live record, and storedName finds the same flag in the
// stored file.
struct SwitchCase {
    const char* row;
    bool UserRecord::*field;
    const char* storedName;
};

class SwitchRows : public SettingsScreen, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchRows, TapStoresTheValueAtOnceAndTheSwitchFollows) {
    const auto& c = GetParam();
    Switcher& switcher = SwitchOf(c.row);
    // The flag must start on, because the first tap below is expected to turn it off.
    ASSERT_TRUE(User().*c.field);
    game.Step(2);
    EXPECT_TRUE(switcher.state);

    for (const bool expected : {false, true}) {
        ASSERT_TRUE(game.Tap(Path(c.row)));
        EXPECT_EQ(User().*c.field, expected);
        EXPECT_EQ(switcher.state, expected);
        // The file is read before any further stepping, so a save put off until the screen closes
        // would fail here. Flags are stored as the texts True and False.
        EXPECT_EQ(
            StoredUserField(fs::path(game.dataDir()) / UserDBManager::UserDBFilename, c.storedName),
            expected ? "True" : "False");
        // The knob slides to its end; the track takes the colour of that end.
        game.StepSeconds(1);
        const auto knob = switcher.buttonTransform->localPosition();
        const auto end =
            (expected ? switcher.rightTransform : switcher.leftTransform)->localPosition();
        EXPECT_FLOAT_EQ(knob.x, end.x);
        EXPECT_FLOAT_EQ(switcher.distanceToLeft(), expected ? switcher.distance() : 0);
        const auto track = switcher.node().GetComponent<engine::Image>()->color;
        const auto want = expected ? switcher.rightColor : switcher.leftColor;
        EXPECT_FLOAT_EQ(track.r, want.r);
        EXPECT_FLOAT_EQ(track.b, want.b);
    }
}

// The row doubles as the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Settings, SwitchRows,
                         ::testing::Values(SwitchCase{"Music", &UserRecord::isMusic, "isMusic"},
                                           SwitchCase{"Sound", &UserRecord::isSound, "isSound"},
                                           SwitchCase{"Vibration", &UserRecord::isVibration,
                                                      "isVibration"}),
                         [](const auto& info) { return std::string(info.param.row); });

TEST_F(SettingsScreen, MusicSwitchTurnsTheMusicSourceOffAndOn) {
    ASSERT_TRUE(GameLoader::instance && GameLoader::instance->music);
    EXPECT_TRUE(GameLoader::instance->music->enabled());
    // This tap hits the switch itself and the later one hits its row; both must toggle the music.
    ASSERT_TRUE(game.Tap(Path("Music/Switch")));
    EXPECT_FALSE(GameLoader::instance->music->enabled());
    EXPECT_FALSE(User().isMusic);
    Reopen();
    game.Step(2);
    EXPECT_FALSE(SwitchOf("Music").state);  // reopening shows the stored value
    EXPECT_FALSE(GameLoader::instance->music->enabled());
    ASSERT_TRUE(game.Tap(Path("Music")));
    EXPECT_TRUE(GameLoader::instance->music->enabled());
    EXPECT_TRUE(User().isMusic);
}

TEST_F(SettingsScreen, SwitchesSetByTheScreenRaiseNothing) {
    int changes = 0;
    SwitchOf("Sound").onChangeState.Subscribe([&](bool) { ++changes; });
    // Writing the record directly bypasses the switch, which can only learn of the change when the
    // screen reopens. If that refresh raised onChangeState, the counter would show it.
    User().isSound = false;
    Reopen();
    game.Step(2);
    EXPECT_FALSE(SwitchOf("Sound").state);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(User().isSound);
}

TEST_F(SettingsScreen, PageLinksOpenTheConfiguredAddresses) {
    const auto& settings = GameSettings::Instance();
    ASSERT_TRUE(game.Tap(Path("PrivacyButton")));
    ASSERT_TRUE(game.Tap(Path("AgreementButton")));
    ASSERT_TRUE(game.Tap(Path("ContactButton")));
    ASSERT_EQ(opener.opened.size(), 3u);
    EXPECT_EQ(opener.opened[0], settings.privacyUrl);
    EXPECT_EQ(opener.opened[1], settings.agreementUrl);
    // This shows only that the button opens the link the window builds; the ContactLink cases
    // check its exact text.
    EXPECT_EQ(opener.opened[2], SettingsWindow::ContactLink());
}

struct ContactCase {
    const char* name;
    const char* address;
    const char* subject;
    const char* body;
    const char* version;
    const char* device;
    const char* expected;
};

class ContactLink : public SettingsScreen, public ::testing::WithParamInterface<ContactCase> {
  protected:
    void TearDown() override {
        SettingsScreen::TearDown();
        GameSettings::Reset();
        Platform::Current() = _platform;
    }

  private:
    // Copied while the fixture is constructed, before the test body changes the version and device
    // id.
    Platform _platform = Platform::Current();
};

TEST_P(ContactLink, EscapesSubjectAndBodyWithSpacesAsPercentTwenty) {
    const auto& c = GetParam();
    auto& settings = GameSettings::Instance();
    // The texts are changed after the game has booted, so the link has to be built from the values
    // present at the tap.
    settings.emailAddress = c.address;
    settings.emailSubject = c.subject;
    settings.emailBody = c.body;
    Platform::Current().appVersion = c.version;
    Platform::Current().deviceUniqueIdentifier = c.device;
    engine::LogCapture log;
    ASSERT_TRUE(game.Tap(Path("ContactButton")));
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], c.expected);
    EXPECT_TRUE(log.Contains(std::string("ContactUs") + c.expected));
}

// The first case trims the blanks and newline around the address, appends " [v.1.2.0] device
// abc-123" to the subject and keeps "&body=" although the body is empty. In the second, the & of
// "Q&A" becomes %26, as a bare one would start a new field, and the newline becomes %0A. In the
// third, the two UTF-8 bytes of the accented letter become %C3%A9, and the empty device id leaves
// a trailing %20.
INSTANTIATE_TEST_SUITE_P(
    Texts, ContactLink,
    ::testing::Values(
        ContactCase{"PlainTextAndSpacedAddress", "  help@unbroken.example \n", "Unbroken feedback",
                    "", "1.2.0", "abc-123",
                    "mailto:help@unbroken.example?subject=Unbroken%20feedback%20%5Bv.1.2.0%5D%"
                    "20device%20abc-123&body="},
        ContactCase{"ReservedCharacters", "a@b.example", "Q&A: 100% +1?", "Hi there,\nline=2 #3",
                    "2.0", "d1",
                    "mailto:a@b.example?subject=Q%26A%3A%20100%25%20%2B1%3F%20%5Bv.2.0%5D%"
                    "20device%20d1&body=Hi%20there%2C%0Aline%3D2%20%233"},
        ContactCase{"ShellAndQuotes", "a@b.example", "Caf\xC3\xA9 $(touch x); `id`",
                    "'quoted' \"text\"", "1", "",
                    "mailto:a@b.example?subject=Caf%C3%A9%20%24%28touch%20x%29%3B%20%60id%"
                    "60%20%5Bv.1%5D%20device%20&body=%27quoted%27%20%22text%22"}),
    NamedCase{});

TEST_F(SettingsScreen, ContactLinkReachesTheSystemOpenerAsOneArgument) {
    const fs::path folder = fs::path(game.dataDir());
    const fs::path program = folder / "opener";
    const fs::path out = folder / "args";
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                           << out.string() << "'\n";
    fs::permissions(program, fs::perms::owner_all);
    // Were a shell to interpret this subject, the touch commands would leave the files looked for
    // below.
    GameSettings::Instance().emailSubject = "Hi $(touch pwned); `touch pwned2` 'x' \"y\" | z";
    XdgUrlOpener system(program.string());
    UrlOpener::SetCurrent(&system);
    Settings().OnButtonContactClicked();
    // The opener's program runs as a separate process, so the test polls for its output for at
    // least 2 seconds (200 times 10 ms) before giving up.
    for (int i = 0; i < 200 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The shell creates the file before printf fills it, so its existence alone does not mean the
    // arguments are there.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(out);
    std::vector<std::string> args;
    for (std::string line; std::getline(in, line);) args.push_back(line);
    EXPECT_EQ(args, std::vector<std::string>{SettingsWindow::ContactLink()});
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
    EXPECT_FALSE(fs::exists(folder / "pwned"));
    EXPECT_FALSE(fs::exists(folder / "pwned2"));
    // The reset comes last because the expected link above is built from the changed subject.
    GameSettings::Reset();
}

TEST_F(SettingsScreen, SwipeRightClosesTheScreenButLeftOrDownDoesNot) {
    struct Swipe {
        engine::Vec2 delta;
        bool closes;
    };
    // The closing swipe must stay last, since every pass begins with the screen open and nothing
    // reopens it. The second swipe goes 25 to the right but 30 vertically, and must not count as a
    // swipe right.
    for (const Swipe s : {Swipe{{-25, 0}, false}, Swipe{{25, -30}, false}, Swipe{{25, 0}, true}}) {
        ASSERT_TRUE(Open());
        const engine::Vec2 start{540, 510};  // screen pixels of an empty spot
        game.backend().Press(start);
        game.Step();
        game.backend().Move(start + s.delta);
        game.Step();
        game.backend().Release();
        game.Step();
        EXPECT_EQ(Open(), !s.closes) << s.delta.x << "," << s.delta.y;
    }
    EXPECT_EQ(AdsManager::Instance->source(), "hide_setting_window");
}

TEST_F(SettingsScreen, LanguageButtonIsHiddenAndRestoreIsOfferedOnceTheStoreIsReady) {
    EXPECT_FALSE(game.Find(Path("LanguageButton"))->activeSelf());
    // The restore button may appear some time after the screen opens, so the test steps the game
    // until it does.
    ASSERT_TRUE(game.backend().StepUntil(
        [this] { return game.Find(Path("RestoreButton"))->activeSelf(); }, 120));
    EXPECT_TRUE(game.Find(Path("NoAdsButton"))->activeSelf());
}

}  // namespace
}  // namespace unbroken::testing
