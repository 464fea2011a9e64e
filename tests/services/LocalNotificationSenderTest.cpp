// The richer notification bridge: colour and delay conversion, what reaches the plug-in, and
// nothing at all when the plug-in's class is missing.
#include <gtest/gtest.h>

#include "common/Platform.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/LocalNotificationSender.h"

namespace unbroken::testing {
namespace {

// Stands in for the plug-in and keeps what the bridge hands over, so tests can look at arguments
// after the call.
class RecordingRichPlugin : public RichNotificationPlugin {
  public:
    std::string Describe() const override { return "NotificationManager@1"; }
    void Schedule(const RichNotification& n) override { scheduled.push_back(n); }
    void CancelPending(int id) override { cancelled.push_back(id); }
    void ClearShown() override { ++cleared; }
    void CreateChannel(const std::string& identifier, const std::string&, const std::string&,
                       int importance, const std::optional<std::string>&, bool, int lightColor,
                       bool, const std::optional<std::vector<int64_t>>&,
                       const std::string& bundle) override {
        // Joins only the identifier, importance, light colour and bundle into one comparable
        // string; the parameters left unnamed above are not checked by any test.
        channels.push_back(identifier + "/" + std::to_string(importance) + "/" +
                           std::to_string(lightColor) + "/" + bundle);
    }
    std::vector<RichNotification> scheduled;
    std::vector<int> cancelled;
    int cleared = 0;
    std::vector<std::string> channels;
};

// Routes the bridge to the recording plug-in through its static resolver. The resolver captures
// this fixture, so TearDown must clear it before the fixture is destroyed.
class SenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LocalNotificationSender::resolver =
            [this](const std::string& name) -> RichNotificationPlugin* {
            // The flag is read at each lookup, so a test can make the plug-in vanish after SetUp.
            // A request for any other class name also gets null.
            return name == LocalNotificationSender::fullClassName && available ? &plugin : nullptr;
        };
    }
    void TearDown() override { LocalNotificationSender::resolver = nullptr; }
    RecordingRichPlugin plugin;
    bool available = true;
};

// Red, green and blue are packed as 0xRRGGBB: full red gives 255 * 65536, green 128 gives 128 *
// 256, and the alpha of 64 leaves no trace. Delays are cut to whole seconds before they are
// scaled, so 1.9 seconds becomes 1000 and not 1900.
TEST(LocalNotificationSenderConversions, ColourDropsAlphaAndDelaysDropFractions) {
    EXPECT_EQ(LocalNotificationSender::ToInt({1, 128 / 255.0f, 0, 64 / 255.0f}),
              255 * 65536 + 128 * 256);
    EXPECT_EQ(LocalNotificationSender::ToInt(engine::Color::White()), 0xFFFFFF);
    EXPECT_EQ(LocalNotificationSender::ToMilliseconds(std::chrono::duration<double>(1.9)), 1000);
    EXPECT_EQ(LocalNotificationSender::ToMilliseconds(std::chrono::hours(1)), 3'600'000);
}

// Follows a one-shot notification from content to plug-in. Some expected values are never set here
// and come from the bridge: the ticker repeats the message, the small icon has a default name, and
// the action gets the handler OnAction and the foreground flag. The receiver is passed as a
// component but arrives as the name of its node.
TEST_F(SenderTest, ScheduleCarriesEveryArgumentAndLogs) {
    engine::Engine engine;
    auto& receiver = engine.SceneRoot().AddChild("PushReceiver").AddComponent<engine::Component>();
    engine::LogCapture log;
    LocalNotificationSender::Content content("Title", "Message", {0, 0, 1, 1});
    content.sound = false;
    content.lights = false;
    content.bigIcon = "big";
    content.soundName = "chime";
    content.channel = "reminders";
    content.actions = {LocalNotificationSender::Action("open", "Open", &receiver)};
    const int id =
        LocalNotificationSender::SendNotification(7, std::chrono::duration<double>(90.7), content);
    EXPECT_EQ(id, 7);
    ASSERT_EQ(plugin.scheduled.size(), 1u);
    const auto& n = plugin.scheduled[0];
    // 90.7 seconds loses its fraction first, then 90 * 1000 gives 90,000.
    EXPECT_EQ(n.delayMs, 90'000);
    EXPECT_EQ(n.ticker, "Message");
    EXPECT_FALSE(n.repeatMs);
    EXPECT_FALSE(n.sound);
    EXPECT_FALSE(n.lights);
    EXPECT_EQ(n.soundName, "chime");
    EXPECT_EQ(n.smallIcon, "notify_icon_small");
    EXPECT_EQ(n.color, 255);
    EXPECT_EQ(n.bundle, Platform::Current().packageIdentifier);
    EXPECT_EQ(n.channel, "reminders");
    ASSERT_TRUE(n.actions);
    ASSERT_EQ(n.actions->size(), 1u);
    EXPECT_EQ((*n.actions)[0].receiverName, "PushReceiver");
    EXPECT_EQ((*n.actions)[0].handlerMethod, "OnAction");
    EXPECT_TRUE((*n.actions)[0].foreground);
    // The count matters as much as the texts: one line describes the plug-in, one follows for the
    // sending, and nothing else may be logged.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "{PUSH} NotificationManager@1");
    EXPECT_EQ(log.Lines()[1].text, "{PUSH} sended");
}

// Here the bridge picks the id, so the test can only require that it is not negative and that the
// same value is returned, scheduled and later cancelled. The first delay of 2.5 seconds is cut to
// 2000, and 24 hours repeat as 86,400,000. Unlike the one-shot call above, this path logs nothing
// and carries no actions.
TEST_F(SenderTest, RepeatingChannelsAndCancels) {
    engine::LogCapture log;
    const int id = LocalNotificationSender::SendRepeatingNotification(
        std::chrono::duration<double>(2.5), std::chrono::hours(24),
        {"T", "M", engine::Color::White()});
    EXPECT_GE(id, 0);
    ASSERT_EQ(plugin.scheduled.size(), 1u);
    EXPECT_EQ(plugin.scheduled[0].id, id);
    EXPECT_EQ(plugin.scheduled[0].delayMs, 2000);
    EXPECT_EQ(plugin.scheduled[0].repeatMs, 86'400'000);
    EXPECT_FALSE(plugin.scheduled[0].actions);
    EXPECT_TRUE(log.Lines().empty());
    LocalNotificationSender::CreateChannel("default", "Reminders", "Come-back reminders",
                                           {1, 0, 0, 1}, true, std::nullopt,
                                           LocalNotificationSender::Importance::High);
    // High importance arrives as 4, and opaque red as 255 * 65536 = 16711680.
    EXPECT_EQ(plugin.channels, std::vector<std::string>{"default/4/16711680/" +
                                                        Platform::Current().packageIdentifier});
    LocalNotificationSender::CancelNotification(id);
    LocalNotificationSender::ClearNotifications();
    EXPECT_EQ(plugin.cancelled, std::vector<int>{id});
    EXPECT_EQ(plugin.cleared, 1);
}

// The caller's id comes back even though nothing was scheduled, so the return value cannot be used
// to tell whether a notification was sent. Cancelling and clearing must also cope with a null
// plug-in, and the log stays empty.
TEST_F(SenderTest, MissingPluginDoesNothingButStillReturnsTheId) {
    available = false;
    engine::LogCapture log;
    EXPECT_EQ(LocalNotificationSender::SendNotification(5, std::chrono::duration<double>(1),
                                                        {"T", "M", engine::Color::White()}),
              5);
    LocalNotificationSender::CancelNotification(5);
    LocalNotificationSender::ClearNotifications();
    EXPECT_TRUE(plugin.scheduled.empty());
    EXPECT_TRUE(plugin.cancelled.empty());
    EXPECT_EQ(plugin.cleared, 0);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace unbroken::testing
