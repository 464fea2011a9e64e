// Analytics: the event catalogue of both services, milestones, the delayed watch report and
// the connectivity flag.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Log.h"
#include "monetisation/AnalyticsSettings.h"
#include "monetisation/AttributionProvider.h"
#include "services/WebRequest.h"
#include "tests/monetisation/ServicesFixture.h"

namespace unbroken::testing {
namespace {

using Json = nlohmann::ordered_json;

// One row of the event catalogue: a call on the service, and the event, log line and flush it must
// lead to. The test runs the call after the install and reads back the records it added, so a new
// analytics method is covered by adding a row.
struct CatalogueCase {
    const char* name;
    std::function<void(AnalyticsService&)> call;
    const char* logLine;  // null: none
    const char* event;
    Json parameters;  // after "payer"; compared with their value types
    bool flush;
};

class EventCatalogue : public ServicesTest, public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(EventCatalogue, SendsTheNamedEventWithTypedParameters) {
    const auto& c = GetParam();
    Install();
    // The install writes records of its own, the profile id among them, so the test notes the
    // counts first and looks at what the call adds.
    const int flushesBefore = services.eventMetricsMemory->flushCount;
    const size_t recordsBefore = services.eventMetricsMemory->records.size();
    // Opened after the install, so a matching line can only come from the call itself.
    engine::LogCapture log;
    c.call(*services.analytics);

    // The payer flag goes in first and the case's own parameters follow in their order. The
    // comparison is on dumped text, so both the order and the types count: 3 and "3" differ.
    Json expected = {{"payer", false}};
    for (const auto& [key, value] : c.parameters.items()) expected[key] = value;
    const auto& records = services.eventMetricsMemory->records;
    // A call adds exactly two records, and the indexes below rely on that.
    ASSERT_EQ(records.size(), recordsBefore + 2);
    // The profile update comes first, then the event.
    EXPECT_EQ(records[recordsBefore]["kind"], "profile");
    EXPECT_EQ(records[recordsBefore]["attributes"].dump(), R"({"payer":false})");
    EXPECT_EQ(records[recordsBefore + 1]["name"], c.event);
    EXPECT_EQ(records[recordsBefore + 1]["parameters"].dump(), expected.dump());
    // Level events are flushed at once, while the tutorial, rating and ad-start events are left to
    // be sent later.
    EXPECT_EQ(services.eventMetricsMemory->flushCount - flushesBefore, c.flush ? 1 : 0);
    if (c.logLine) {
        EXPECT_TRUE(log.Contains(c.logLine));
    }
    // The attribution service hears only purchases and milestones.
    EXPECT_TRUE(AttributionEvents().empty());
}

// The tutorial step joins a number of at least two digits and the name: 3 and "intro" give
// "03_intro", while 123 is not cut and gives "123_end". The ad-start event carries no connection
// field, unlike the watch report.
INSTANTIATE_TEST_SUITE_P(
    Table, EventCatalogue,
    ::testing::Values(
        CatalogueCase{"LevelStart",
                      [](auto& a) { a.LevelStart("normal", "level_7", 3, "new_game"); },
                      "LevelStart level_7", "level_start",
                      Json{{"diff_level", "normal"},
                           {"level_name", "level_7"},
                           {"level_number", 3},
                           {"start_type", "new_game"}},
                      true},
        CatalogueCase{"LevelSkip", [](auto& a) { a.LevelSkip("normal", "level_9"); },
                      "LevelSkip level_9", "level_skip",
                      Json{{"diff_level", "normal"}, {"level_name", "level_9"}}, true},
        CatalogueCase{"LevelFinish",
                      [](auto& a) {
                          // The integers are told apart by position alone: 1 is the progress, 42
                          // the time, 2 the mistakes, 3 the level number and the last 1 the hint.
                          // Swapping two of them would still compile.
                          a.LevelFinish("normal", 1, 42, "win", 2, "level_7", 3, "repeat_game", 1);
                      },
                      "LevelFinish level_7", "level_finish",
                      Json{{"diff_level", "normal"},
                           {"progress", 1},
                           {"time", 42},
                           {"result", "win"},
                           {"mistakes", 2},
                           {"level_name", "level_7"},
                           {"level_number", 3},
                           {"start_type", "repeat_game"},
                           {"hint", 1}},
                      true},
        CatalogueCase{"LevelErrorSkip",
                      [](auto& a) { a.LevelErrorSkipFinish("level_4", "no_template"); },
                      "LevelErrorSkip level_4", "level_error_skip",
                      Json{{"level_name", "level_4"}, {"reason", "no_template"}}, true},
        CatalogueCase{"TutorialStep", [](auto& a) { a.TutorialStep("intro", 3); }, nullptr,
                      "tutorial", Json{{"step", "03_intro"}}, false},
        CatalogueCase{"TutorialStepWide", [](auto& a) { a.TutorialStep("end", 123); }, nullptr,
                      "tutorial", Json{{"step", "123_end"}}, false},
        CatalogueCase{"TutorialFinish", [](auto& a) { a.TutorialFinish(); }, nullptr, "tutorial",
                      Json{{"step", "finish"}}, false},
        CatalogueCase{"RateUs", [](auto& a) { a.RateUs("after_5_levels", 4); }, nullptr, "rate_us",
                      Json{{"show_reason", "after_5_levels"}, {"rate_result", 4}}, false},
        CatalogueCase{
            "VideoAdsStartedHasNoConnection",
            [](auto& a) { a.VideoAdsStared("rewarded", "daily_reward_x2", "start"); }, nullptr,
            "video_ads_started",
            Json{{"placement", "daily_reward_x2"}, {"ad_type", "rewarded"}, {"result", "start"}},
            false}),
    [](const auto& info) { return std::string(info.param.name); });

// One call feeds both services in different forms: the price is a number in the event but text in
// the attribution values, as is the quantity.
TEST_F(ServicesTest, PurchaseReachesBothServices) {
    Install();
    services.analytics->Transaction("noads", "EUR", 1.99f, "noads");
    const auto events = Events("transaction");
    ASSERT_EQ(events.size(), 1u);
    // The price must print as 1.99. A float simply widened to double would come out as
    // 1.9900000095367432, so the conversion on the way matters.
    EXPECT_EQ(
        events[0].dump(),
        R"({"payer":false,"inapp_id":"noads","currency":"EUR","price":1.99,"inapp_type":"noads"})");
    const auto attribution = AttributionEvents();
    ASSERT_EQ(attribution.size(), 1u);
    EXPECT_EQ(attribution[0]["name"], "af_purchase");
    EXPECT_EQ(
        attribution[0]["values"].dump(),
        R"({"af_content_id":"noads","af_content_type":"noads","af_revenue":"1.99","af_currency":"EUR","af_quantity":"1"})");
}

TEST(AttributionPrice, IsWrittenInTheInvariantGeneralFormat) {
    EXPECT_EQ(AttributionProvider::InvariantPrice(1.99f), "1.99");
    EXPECT_EQ(AttributionProvider::InvariantPrice(1000.5f), "1000.5");
    EXPECT_EQ(AttributionProvider::InvariantPrice(3.0f), "3");
    EXPECT_EQ(AttributionProvider::InvariantPrice(0.1f), "0.1");
}

// The payer flag is read at the moment of each call and not fixed at install time: the event sent
// before the purchase keeps false, the one after it has true. The profile update that goes ahead
// of the event follows as well.
TEST_F(ServicesTest, PayerFollowsTheNoAdsPurchase) {
    Install();
    services.analytics->LevelStart("normal", "level_1", 1, "new_game");
    User().disableAds = true;
    EXPECT_TRUE(UserDBManager::SaveRecord(User()));
    services.analytics->LevelStart("normal", "level_2", 2, "new_game");
    const auto events = Events("level_start");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["payer"], false);
    EXPECT_EQ(events[1]["payer"], true);
    EXPECT_EQ(services.eventMetricsMemory->OfKind("profile").back()["attributes"]["payer"], true);
}

// Runs through all counts from 0 to 40 to show that the numbers in between stay silent. The
// milestones are 5, 10, 20 and 30; 40 continues the pattern but sends nothing.
TEST_F(ServicesTest, OnlyMilestoneCountsReachTheAttributionService) {
    Install();
    for (int count = 0; count <= 40; ++count) AnalyticsService::LevelCompleteCount(count);
    std::vector<std::string> names;
    for (const auto& e : AttributionEvents()) {
        names.push_back(e["name"]);
        EXPECT_EQ(e["values"].dump(), "{}");
    }
    EXPECT_EQ(names, (std::vector<std::string>{"5_levels_completed", "10_levels_completed",
                                               "20_levels_completed", "30_levels_completed"}));
    // Milestones go to the attribution service alone, so the event service must have no events.
    EXPECT_TRUE(services.eventMetricsMemory->OfKind("event").empty());
}

TEST_F(ServicesTest, AttributionStartsWithTheAppIdAndCallbackNode) {
    Install();
    const auto starts = services.attributionMemory->OfKind("start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["appId"], Platform::Current().packageIdentifier);
    EXPECT_EQ(starts[0]["callbackObject"], AnalyticsSettings::Instance().attributionCallbackObject);
    // The developer key never leaves the configuration.
    ASSERT_FALSE(AnalyticsSettings::Instance().attributionDevKey.empty());
    EXPECT_EQ(starts[0].dump().find(AnalyticsSettings::Instance().attributionDevKey),
              std::string::npos);
}

TEST_F(ServicesTest, ProfileIdIsTheDeviceIdOnceTheProfileIsReady) {
    Install();
    const auto ids = services.eventMetricsMemory->OfKind("profile_id");
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0]["id"], "device-test-1");
}

// One report in a sequence. When several fall into the same window, the one with the higher
// priority is sent.
struct WatchStep {
    double at;  // seconds after the first report
    const char* result;
    int priority;
};

struct WatchCase {
    const char* name;
    std::vector<WatchStep> steps;
    std::vector<std::string> sent;  // results of the video_ads_watch events, in order
};

class WatchReports : public ServicesTest, public ::testing::WithParamInterface<WatchCase> {};

// The first report opens a window of one second; later ones inside it compete with it by priority,
// and one event is sent when it closes. This way an ad that is both clicked and closed counts
// once.
TEST_P(WatchReports, KeepTheHighestPriorityForOneSecond) {
    const auto& c = GetParam();
    Install();
    // The flag is static and so shared between tests, and the install may change it too. It is set
    // here because the expected events carry "connection": true.
    AnalyticsService::isInternet = true;
    engine::LogCapture log;
    const double start = Now();
    for (const auto& step : c.steps) {
        StepTo(start + step.at);
        services.analytics->VideoAdsWatch("after_level", "interstitial", "localads", step.result,
                                          step.priority);
    }
    // Outlasts the window opened by the last step, so nothing is still waiting when the events are
    // read.
    backend->StepSeconds(1.5);
    std::vector<std::string> sent;
    for (const auto& e : Events("video_ads_watch")) {
        sent.push_back(e["result"]);
        EXPECT_EQ(e.dump(), Json({{"payer", false},
                                  {"placement", "after_level"},
                                  {"ad_type", "interstitial"},
                                  {"network", "localads"},
                                  {"result", e["result"]},
                                  {"connection", true}})
                                .dump());
    }
    EXPECT_EQ(sent, c.sent);
    // The log line is written for a report that is sent, not for a call: a click after a close
    // makes two calls but one line.
    EXPECT_EQ(log.Count("VideoAdsWatchWithDelay after_level interstitial "), c.sent.size());
}

// In the first row "watched" opens the window at 0 and "clicked" with priority 3 replaces it at
// 0.5. In the second the later "watched" has priority 1 and is dropped. In the last row 1.5 s lie
// between the reports, so the first has already gone out and both are sent.
INSTANTIATE_TEST_SUITE_P(
    Table, WatchReports,
    ::testing::Values(
        WatchCase{"ClickAfterCloseWins", {{0, "watched", 1}, {0.5, "clicked", 3}}, {"clicked"}},
        WatchCase{
            "CloseAfterClickIsDropped", {{0, "clicked", 3}, {0.3, "watched", 1}}, {"clicked"}},
        WatchCase{"TwoClosesSendOne", {{0, "watched", 1}, {0.4, "watched", 1}}, {"watched"}},
        WatchCase{"ALaterReportOpensANewWindow",
                  {{0, "watched", 1}, {1.5, "watched", 1}},
                  {"watched", "watched"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesTest, ConnectivityWithoutAnAddressIsOffline) {
    Install();
    engine::Event<> levelLoaded;
    services.analytics->connectivityCheckUrl.clear();
    // Starts from true, so that the false below has to come from the check.
    AnalyticsService::isInternet = true;
    services.analytics->OnLevelLoaded();
    backend->Step(2);
    EXPECT_FALSE(AnalyticsService::isInternet);
}

// A factory that counts what it is asked for and answers every request at once, online.
class CountingRequests : public WebRequestFactory {
  public:
    // Done from the first time it is asked, with an empty error and status 200, which the service
    // takes as being online.
    struct Done : WebRequest {
        bool IsDone() override { return true; }
        const std::string& error() const override { return empty; }
        const std::string& text() const override { return empty; }
        int statusCode() const override { return 200; }
        std::string empty;
    };
    // Each request is handed over to the caller, and the counter is what the test reads to tell
    // whether the network was used.
    std::unique_ptr<WebRequest> Get(const std::string&) override {
        ++asked;
        return std::make_unique<Done>();
    }
    int asked = 0;
};

TEST_F(ServicesTest, ConnectivityAsksTheBrowserInsteadOfRequestingWhenItCan) {
    Install();
    CountingRequests requests;
    // Swapped in after the install, so requests made during the start are not counted.
    services.analytics->webRequests = &requests;
    services.analytics->OnLevelLoaded();
    backend->Step(2);
    ASSERT_EQ(requests.asked, 1);  // the fixture's own path requests the address
    ASSERT_TRUE(AnalyticsService::isInternet);
    // The flag is true before the loop, and the values alternate, so each pass has to change it; a
    // check that did nothing would fail at once.
    for (const bool online : {false, true, false}) {
        services.analytics->isOnline = [online] { return online; };
        services.analytics->OnLevelLoaded();
        backend->Step(2);
        EXPECT_EQ(AnalyticsService::isInternet, online);
    }
    // The count is still 1 after three more level loads, so the answers came from isOnline without
    // a request.
    EXPECT_EQ(requests.asked, 1);
}

// The services are installed by hand here, since the test needs its own subscribeLevelLoaded in
// place before the first attempt to subscribe.
TEST_F(ServicesTest, ConnectivityCheckRunsAfterEveryLevelLoad) {
    LocalServiceOptions options;
    options.eventsInMemory = true;
    services = InstallServices(engine->PersistentRoot(), options);
    engine::Event<> levelLoaded;
    bool controllerExists = false;
    // Returning false tells the service that there is nothing to subscribe to yet, and it asks
    // again on later frames. Returning true ends the attempts, which is why the handler count
    // stays at one after two more frames.
    services.analytics->subscribeLevelLoaded = [&](std::function<void()> handler) {
        if (!controllerExists) return false;
        levelLoaded.Subscribe(std::move(handler));
        return true;
    };
    services.analytics->connectivityCheckUrl = "http://127.0.0.1:1/";  // nothing listens there
    backend->Step(3);
    EXPECT_EQ(levelLoaded.Count(), 0u);
    controllerExists = true;
    backend->Step(2);
    ASSERT_EQ(levelLoaded.Count(), 1u);
    AnalyticsService::isInternet = true;
    levelLoaded.Invoke();
    // The request has to fail first, which takes an unknown number of frames, so the test waits
    // for the flag instead of stepping a fixed count.
    EXPECT_TRUE(backend->StepUntil([] { return !AnalyticsService::isInternet; }, 200));
}

}  // namespace
}  // namespace unbroken::testing
