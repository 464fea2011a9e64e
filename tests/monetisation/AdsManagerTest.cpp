// Advertising: the interstitial timing rules, rewards, readiness, retries, music and banner.
#include <gtest/gtest.h>

#include <optional>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "services/LocaleService.h"
#include "tests/monetisation/ServicesFixture.h"

namespace unbroken::testing {
namespace {

// One row of the table: the player's state and the clock before a request, then what the request
// must give. The result and the showing are separate columns because ShowVideo also returns true
// when a rule holds the ad back; it returns false in the row where no ad is loaded. Both cases
// leave the screen empty, and the report tells them apart: none when held back, "not_available"
// when nothing was loaded.
struct InterstitialCase {
    const char* name;
    bool disableAds;
    int completedLevels;
    double requestAt;                            // game clock of the request
    std::optional<double> rewardedClosedBefore;  // seconds before the request
    bool ignoreTimeout;
    double fillRate;
    bool expectResult;
    bool expectShown;
    const char* expectReport;  // result of "video_ads_started", or null for none
};

class InterstitialRules : public ServicesTest,
                          public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialRules, DecideWhetherTheAdShows) {
    const auto& c = GetParam();
    // The fill rate has to be given at install time, because the first loads run during it. A rate
    // of 0 leaves no ad ready by the time of the request.
    Install(c.fillRate);
    User().disableAds = c.disableAds;
    EXPECT_TRUE(UserDBManager::SaveRecord(User()));
    CompleteLevels(c.completedLevels);
    // The dismissal event is raised directly, without playing an ad, which sets the start of the
    // pause to an exact time. A request at 130 with 10.0 before it puts the dismissal at 120, so
    // 10 of the 30 seconds have passed and the ad waits; with 31.0 the pause is over.
    if (c.rewardedClosedBefore) {
        StepTo(c.requestAt - *c.rewardedClosedBefore);
        services.ads->OnRewardedAdDismissedEvent(RewardedUnit());
    }
    StepTo(c.requestAt);
    const bool result = services.ads->ShowVideo(false, "after_level", {}, c.ignoreTimeout);

    EXPECT_EQ(result, c.expectResult);
    EXPECT_EQ(services.adNetwork->overlay() != nullptr, c.expectShown);
    const auto reports = Events("video_ads_started");
    if (c.expectReport) {
        ASSERT_EQ(reports.size(), 1u);
        // Comparing the dumped text checks the order of the keys as well as their values, since
        // ordered_json writes keys in the order they were inserted.
        EXPECT_EQ(reports[0].dump(), nlohmann::ordered_json({{"payer", c.disableAds},
                                                             {"placement", "after_level"},
                                                             {"ad_type", "interstitial"},
                                                             {"result", c.expectReport}})
                                         .dump());
    } else {
        EXPECT_TRUE(reports.empty());
    }
    // A player without ads still has the time of the request recorded as the last interstitial,
    // although nothing was shown.
    if (c.disableAds) {
        EXPECT_DOUBLE_EQ(services.ads->lastInterstitialTime(), Now());
    }
    // The notice about a missing ad belongs to rewarded requests; an interstitial that is not
    // available stays silent for the player.
    EXPECT_EQ(adNotReadyShown, 0);
}

// Defaults: a pause of 30 s between ads, and no interstitial before 120 s of play unless 3
// levels are done.
INSTANTIATE_TEST_SUITE_P(
    Table, InterstitialRules,
    ::testing::Values(InterstitialCase{"NoAdsFlagShowsNothing", true, 5, 130, std::nullopt, false,
                                       1, true, false, nullptr},
                      InterstitialCase{"EarlyWithTwoLevelsWaits", false, 2, 60, std::nullopt, false,
                                       1, true, false, nullptr},
                      InterstitialCase{"EarlyWithThreeLevelsShows", false, 3, 60, std::nullopt,
                                       false, 1, true, true, "start"},
                      InterstitialCase{"LateWithNoLevelsShows", false, 0, 125, std::nullopt, false,
                                       1, true, true, "start"},
                      InterstitialCase{"FirstAdIsNotHeldByThePause", false, 3, 5, std::nullopt,
                                       false, 1, true, true, "start"},
                      InterstitialCase{"PauseAfterRewardedHoldsBack", false, 3, 130, 10.0, false, 1,
                                       true, false, nullptr},
                      InterstitialCase{"PauseOverAfterThirtySeconds", false, 3, 130, 31.0, false, 1,
                                       true, true, "start"},
                      InterstitialCase{"IgnoreTimeoutSkipsThePause", false, 3, 130, 10.0, true, 1,
                                       true, true, "start"},
                      InterstitialCase{"IgnoreTimeoutKeepsTheFirstRule", false, 0, 60, std::nullopt,
                                       true, 1, true, false, nullptr},
                      InterstitialCase{"NoAdLoadedIsNotAvailable", false, 3, 130, std::nullopt,
                                       false, 0, false, false, "not_available"}),
    [](const auto& info) { return std::string(info.param.name); });

// Here a real ad is shown and closed, where the table above raises the dismissal event itself. The
// start at 125 s is past the 120 s limit, so no completed levels are needed.
TEST_F(ServicesTest, ShownInterstitialRestartsThePauseAndSilencesTheMusic) {
    Install();
    User().isMusic = true;
    EXPECT_TRUE(UserDBManager::SaveRecord(User()));
    StepTo(125);
    ASSERT_TRUE(services.ads->ShowVideo(false, "after_level"));
    EXPECT_DOUBLE_EQ(services.ads->lastInterstitialTime(), Now());
    // The fixture records the music switches in order: a single false while the ad is up, then a
    // last entry of true once it has closed.
    EXPECT_EQ(music, std::vector<bool>{false});
    services.adNetwork->CloseAd();
    backend->Step(2);
    EXPECT_EQ(services.adNetwork->overlay(), nullptr);
    EXPECT_EQ(music.back(), true);
    // The next one waits out the pause even though a new ad has loaded meanwhile.
    backend->StepSeconds(2);
    // Without this check, the empty screen below could also mean that no ad had loaded. With an ad
    // ready, the true result and the missing overlay can come from the pause alone.
    ASSERT_TRUE(services.adNetwork->IsInterstitialReady(InterstitialUnit()));
    EXPECT_TRUE(services.ads->ShowVideo(false, "before_level"));
    EXPECT_EQ(services.adNetwork->overlay(), nullptr);
    // The request that was held back adds no report of its own, so the count stays at the one ad
    // that was shown.
    EXPECT_EQ(Events("video_ads_started").size(), 1u);
}

// Starts each test with the services installed and a rewarded ad already loaded, so that Show can
// be called at once. The callback passed by Show counts the rewards, which lets a test tell a
// missing reward from a double one.
class RewardedAds : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Install();
        ASSERT_TRUE(services.ads->IsRewardVideoReady());
    }
    bool Show() {
        return services.ads->ShowVideo(true, "add_key_hint", [this] { ++rewards; });
    }
    // Returns null both when no ad is on screen and when the overlay has no such node, so tests
    // check the result before they dereference it.
    engine::Node* CloseButton() const {
        auto* overlay = services.adNetwork->overlay();
        return overlay ? overlay->Find("CloseButton") : nullptr;
    }
    int rewards = 0;
};

// Closing after one second gives no reward, yet the report still says "watched". That result tells
// that the ad was shown and closed, not that the reward was earned, so rewards must not be derived
// from it.
TEST_F(RewardedAds, ClosedEarlyGivesNoRewardButAWatchReport) {
    ASSERT_TRUE(Show());
    backend->StepSeconds(1);
    ASSERT_NE(CloseButton(), nullptr);
    ASSERT_TRUE(backend->Tap(*CloseButton()));
    // The watch report is held back for about a second before it is sent, so the test has to step
    // past that before it reads the events.
    backend->StepSeconds(1.5);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(services.adNetwork->overlay(), nullptr);
    const auto watched = Events("video_ads_watch");
    ASSERT_EQ(watched.size(), 1u);
    EXPECT_EQ(watched[0]["result"], "watched");
    EXPECT_EQ(watched[0]["ad_type"], "rewarded");
    EXPECT_EQ(watched[0]["placement"], "add_key_hint");
    EXPECT_EQ(watched[0]["network"], AdsSettings::Instance().AdNetworkName);
}

TEST_F(RewardedAds, ClosedOnTheFrameItsCountdownRunsOutStillRewards) {
    // A frame handles the player's taps before the ad counts down: the close button released on
    // the frame the countdown runs out closes an ad that has played to its end.
    ASSERT_TRUE(Show());
    // The loop below stops with more than one and at most two frames left. With 1.5 frames left,
    // the press frame ends 0.5 before the end and the release frame passes it, which is the case
    // under test.
    const double end = Now() + services.adNetwork->settings().adDuration;
    while (Now() + 2 * FrameTime < end) backend->Step();
    ASSERT_NE(CloseButton(), nullptr);
    backend->Press(backend->CentreOf(*CloseButton()));
    backend->Step();
    // The two clock checks around the release prove that the press came before the end and the
    // release on the frame that reached it. If the frame length or the ad's duration changed the
    // timing, they would stop the test here.
    ASSERT_LT(Now(), end);
    backend->Release();
    backend->Step();
    ASSERT_GE(Now(), end);
    EXPECT_EQ(services.adNetwork->overlay(), nullptr);
    backend->StepSeconds(1.5);
    EXPECT_EQ(rewards, 1);
    const auto watched = Events("video_ads_watch");
    ASSERT_EQ(watched.size(), 1u);
    EXPECT_EQ(watched[0]["result"], "watched");
}

// No reward has come after 2 s and one has after 3.5 s, while the ad is still open, so the reward
// is tied to the end of the countdown. Closing afterwards must not pay a second time.
TEST_F(RewardedAds, WatchedToTheEndRewardsOnceOnTheRewardEvent) {
    ASSERT_TRUE(Show());
    backend->StepSeconds(2);
    EXPECT_EQ(rewards, 0);
    backend->StepSeconds(1.5);
    EXPECT_EQ(rewards, 1);
    services.adNetwork->CloseAd();
    backend->StepSeconds(1.5);
    EXPECT_EQ(rewards, 1);
    // A fresh rewarded ad is loaded after the close.
    EXPECT_TRUE(services.ads->IsRewardVideoReady());
    const auto started = Events("video_ads_started");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["result"], "start");
    EXPECT_EQ(started[0]["ad_type"], "rewarded");
}

// The tap and the close come within the same one-second reporting window, so they give a single
// report. The click outranks the close, although the close comes later.
TEST_F(RewardedAds, ATapOnTheAdIsReportedAsClickedNotWatched) {
    ASSERT_TRUE(Show());
    engine::Node* body = services.adNetwork->overlay()->Find("Body");
    // Waits until a tap can land on the body. A tap sent too soon could miss it, and the report
    // would then come from the close alone.
    ASSERT_TRUE(backend->StepUntil([&] { return backend->Reachable(body); }, 5));
    backend->Tap(*body);
    backend->Step();
    services.adNetwork->CloseAd();
    backend->StepSeconds(1.5);
    const auto watched = Events("video_ads_watch");
    ASSERT_EQ(watched.size(), 1u);
    EXPECT_EQ(watched[0]["result"], "clicked");
}

// The stand-in ad speaks the player's language: its title, the line after the countdown and the
// banner, which follows a change of language while it shows.
TEST_F(RewardedAds, TheStandInAdSpeaksThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* title;
        const char* earned;
        const char* banner;
    };
    // A missing node, path or Text component gives "(none)", so a failed lookup shows up as a
    // readable mismatch and not as a null dereference.
    auto text = [](engine::Node* node, const char* path) {
        engine::Node* found = node ? node->Find(path) : nullptr;
        auto* label = found ? found->GetComponent<engine::Text>() : nullptr;
        return label ? label->text : std::string("(none)");
    };
    for (const Case& c :
         {Case{"German", "Werbung mit Belohnung", "Belohnung erhalten", "Werbung"},
          {"Japanese", "\u30ea\u30ef\u30fc\u30c9\u5e83\u544a",
           "\u5831\u916c\u3092\u7372\u5f97\u3057\u307e\u3057\u305f", "\u5e83\u544a"},
          {"English", "Rewarded advertisement", "Reward earned", "Advertisement"}}) {
        SCOPED_TRACE(c.language);
        LocaleService::Instance()->SetLanguage(c.language);
        // From the second pass on, the ad of the previous pass has been used up, so the test waits
        // for the next one to load before it calls Show.
        ASSERT_TRUE(backend->StepUntil([this] { return services.ads->IsRewardVideoReady(); }, 100));
        ASSERT_TRUE(Show());
        backend->StepSeconds(0.5);
        EXPECT_EQ(text(services.adNetwork->overlay(), "Body/Title"), c.title);
        // Together with the half second above this makes 3.5 s, past the end of the countdown,
        // when its text is replaced by the line about the reward.
        backend->StepSeconds(3);
        EXPECT_EQ(text(services.adNetwork->overlay(), "Body/Countdown"), c.earned);
        // The banner hangs from the network's own node and not from the overlay, so it is looked
        // up there.
        EXPECT_EQ(text(&services.adNetwork->node(), "AdBanner/Label"), c.banner);
        services.adNetwork->CloseAd();
        backend->StepSeconds(1);
    }
}

TEST_F(RewardedAds, NoAdsFlagKeepsRewardedAdsAndDropsTheBanner) {
    User().disableAds = true;
    EXPECT_TRUE(UserDBManager::SaveRecord(User()));
    // The banner came up during the install, before the flag was set. It has to be hidden first,
    // so that ShowBanner is really asked to bring it back and must refuse.
    services.ads->HideBanner();
    services.ads->ShowBanner();
    EXPECT_FALSE(services.adNetwork->bannerShown());
    EXPECT_TRUE(Show());
    EXPECT_NE(services.adNetwork->overlay(), nullptr);
}

// With a fill rate of 0 nothing loads. A rewarded request then returns false and shows the notice,
// since the player asked for this ad and would otherwise see no answer.
TEST_F(ServicesTest, RewardedWithoutAnAdShowsTheNoticeAndNothingElse) {
    Install(0);
    int rewards = 0;
    engine::LogCapture log;
    EXPECT_FALSE(services.ads->ShowVideo(true, "skip_level", [&] { ++rewards; }));
    EXPECT_TRUE(log.Contains("Try show video skip_level"));
    // Five seconds leave room for the retry that follows a failed load after three seconds; it
    // must not bring a second notice, an ad or a reward.
    backend->StepSeconds(5);
    EXPECT_EQ(adNotReadyShown, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(services.adNetwork->overlay(), nullptr);
    EXPECT_TRUE(music.empty());
    const auto started = Events("video_ads_started");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].dump(), nlohmann::ordered_json({{"payer", false},
                                                         {"placement", "skip_level"},
                                                         {"ad_type", "rewarded"},
                                                         {"result", "not_available"}})
                                     .dump());
    // The placement is kept as the source even though no ad was shown.
    EXPECT_EQ(services.ads->source(), "skip_level");
}

TEST_F(ServicesTest, FailedLoadsRetryAfterThreeSeconds) {
    Install(0);
    // The first loads failed at about 0.5 s after start; let the retries succeed from now on.
    services.adNetwork->settings().fillRate = 1;
    const double failedAt = Now();
    // With a fill rate of 1, a retry made at once would have loaded an ad by now. The missing ad
    // therefore shows that the retry waits.
    backend->StepSeconds(1.5);
    EXPECT_FALSE(services.ads->IsRewardVideoReady());
    // The sum is the 3 s wait before the retry, about 0.5 s for the load and 0.2 s to spare. Both
    // kinds of ad must be back by then.
    StepTo(failedAt + 3 + 0.5 + 0.2);
    EXPECT_TRUE(services.ads->IsRewardVideoReady());
    EXPECT_TRUE(services.adNetwork->IsInterstitialReady(InterstitialUnit()));
}

TEST_F(ServicesTest, BannerShowsWhenLoadedAndHidesOnRequest) {
    // The capture has to exist before the install, because the messages checked below are written
    // while the services start.
    engine::LogCapture log;
    Install();
    EXPECT_TRUE(services.adNetwork->bannerShown());
    EXPECT_TRUE(log.Contains("OnSdkInitializedEvent"));
    EXPECT_TRUE(log.Contains("ShowBanner"));
    services.ads->HideBanner();
    EXPECT_FALSE(services.adNetwork->bannerShown());
}

TEST_F(ServicesTest, NoSecretIsEverLogged) {
    engine::LogCapture log;
    // Half of the loads failing on average lets the messages of both loaded and failed ads reach
    // the log, and 130 s is past the time limit for a first interstitial.
    Install(0.5);
    StepTo(130);
    for (int i = 0; i < 3; ++i) {
        services.ads->ShowVideo(true, "add_key_hint");
        // A pass of the loop takes 6 s, far less than the 30 s pause, so the timeout is ignored to
        // let later passes reach the interstitial too.
        services.ads->ShowVideo(false, "after_level", {}, true);
        backend->StepSeconds(4);
        services.adNetwork->CloseAd();
        backend->StepSeconds(2);
    }
    const auto& s = AdsSettings::Instance();
    // Searching for an empty string matches at position 0 of any text, so an empty key would make
    // the searches below fail without a leak.
    ASSERT_FALSE(s.SdkKey.empty());
    for (const auto& line : log.Lines())
        for (const std::string* secret :
             {&s.SdkKey, &s.InterstitialAdUnitId, &s.RewardedAdUnitId, &s.BannerAdUnitId})
            EXPECT_EQ(line.text.find(*secret), std::string::npos) << line.text;
    for (const auto& record : services.eventMetricsMemory->records)
        EXPECT_EQ(record.dump().find(s.SdkKey), std::string::npos);
}

}  // namespace
}  // namespace unbroken::testing

namespace unbroken::testing {
namespace {

// Nobody taps an ad by accident: a press already on its way when the ad appeared clicks none of
// its buttons, and the close button takes presses only once it has been on screen a moment.
TEST_F(RewardedAds, APressMadeAsTheAdAppearsClicksNothingOnIt) {
    for (const char* part : {"Body", "CloseButton"}) {
        SCOPED_TRACE(part);
        ASSERT_TRUE(services.ads->IsRewardVideoReady());
        // Taken afresh in each pass, because the close at the end of a pass sends a report of its
        // own.
        const size_t reportsBefore = Events("video_ads_watch").size();
        // The finger goes down in the frame the ad is built in, where the ad's button will be.
        ASSERT_TRUE(Show());
        engine::Node* button = services.adNetwork->overlay()->Find(part);
        ASSERT_NE(button, nullptr);
        backend->Press(backend->CentreOf(*button));
        backend->Step();
        backend->Release();
        backend->Step(2);
        ASSERT_NE(services.adNetwork->overlay(), nullptr) << "the ad stays";
        // Long enough for a delayed watch report to come out, had the press counted as a click or
        // a close.
        backend->StepSeconds(1.5);
        EXPECT_EQ(Events("video_ads_watch").size(), reportsBefore) << "neither clicked nor closed";
        services.adNetwork->CloseAd();
        backend->StepSeconds(1.5);
        // Asks for the next ad directly, so that the check at the top of the next pass finds one
        // ready.
        services.ads->LoadRewardedAd();
        backend->StepSeconds(1);
    }
}

// The cases place the limit between 0.3 and 0.5 s after the ad shows. Changing the delay in the ad
// means checking these times as well.
TEST_F(RewardedAds, TheCloseButtonTakesPressesOnlyAfterItHasShownAMoment) {
    struct Case {
        double after;  // seconds between the ad showing and the tap
        bool closes;
    };
    for (const Case& c : {Case{0.1, false}, Case{0.3, false}, Case{0.5, true}}) {
        SCOPED_TRACE(c.after);
        ASSERT_TRUE(Show());
        const double shown = Now();
        StepTo(shown + c.after);
        ASSERT_NE(CloseButton(), nullptr);
        // The button is already visible at 0.1 s, so a refused tap is due to the delay and not to
        // a hidden button.
        ASSERT_TRUE(CloseButton()->activeInHierarchy());
        backend->Press(backend->CentreOf(*CloseButton()));
        backend->Step();
        backend->Release();
        backend->Step();
        EXPECT_EQ(services.adNetwork->overlay() == nullptr, c.closes);
        // A refused tap leaves the ad open, and it has to go before the next pass can show
        // another.
        if (services.adNetwork->overlay()) services.adNetwork->CloseAd();
        backend->StepSeconds(1.5);
        services.ads->LoadRewardedAd();
        backend->StepSeconds(1);
    }
}

}  // namespace
}  // namespace unbroken::testing
