// Reminders: the evening delay, the whole series through the scheduler, and the schedule file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/services/FileNotificationPlugin.h"
#include "services/LocalNotificationService.h"
#include "services/LocaleService.h"
#include "services/ReminderSeries.h"
#include "support/TestFolder.h"

namespace unbroken::testing {
namespace {

using std::chrono::hours;

// Checks reminders from the delay arithmetic up to the file that keeps them pending. The first
// test needs no plugin; the others share a fixture with a fresh folder and a reset locale. The
// series is driven through LocalNotificationService, first into a plugin that records calls, then
// into the file-backed one. Time comes from lambdas given to the file plugin, so a test moves the
// clock by changing a number instead of waiting. Persistence is checked by building another plugin
// on the same path, which can only know what the earlier one wrote.
TEST(ReminderSeries, EveningDelayByStartHour) {
    struct Case {
        int hour;
        int delayHours;
    } cases[] = {{0, 20}, {9, 11}, {13, 7}, {19, 1}, {20, 23}, {21, 23}, {22, 22}, {23, 21}};
    for (const auto& c : cases)
        EXPECT_EQ(ReminderSeries::EveningDelay(c.hour), hours(c.delayHours)) << c.hour;
}

// Records what the series asks of the scheduler.
class RecordingPlugin : public NotificationPlugin {
  public:
    // One record serves all three operations: a cancel fills only the id, and cancelAll leaves
    // that at 0 too, so op must be checked before the other fields mean anything.
    struct Call {
        std::string op;
        int id = 0;
        std::chrono::milliseconds delay{0};
        std::string title, message, icon;
        engine::Color color;
    };
    void Send(int id, std::chrono::milliseconds delay, const std::string& title,
              const std::string& message, engine::Color color, const std::string& icon) override {
        calls.push_back({"send", id, delay, title, message, icon, color});
    }
    void Cancel(int id) override { calls.push_back(Call{"cancel", id, {}, "", "", "", {}}); }
    void CancelAll() override { calls.push_back(Call{"cancelAll", 0, {}, "", "", "", {}}); }
    // Kept in call order, because the series test finds each call by its index.
    std::vector<Call> calls;
};

class Reminders : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = unbroken::testing::FreshTestFolder("reminders");
        LocaleService::Reset();
    }
    // The plugins are locals of the test bodies and already destroyed here, so the service must
    // not keep a pointer to one into the next test.
    void TearDown() override {
        LocalNotificationService::SetPlugin(nullptr);
        LocaleService::Reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(Reminders, SeriesCancelsFirstThenSchedulesTwelveLocalisedReminders) {
    RecordingPlugin plugin;
    LocalNotificationService::SetPlugin(&plugin);
    ReminderSeries::Schedule(13);
    // One cancelAll, then a cancel and a send per id: 25 calls.
    ASSERT_EQ(plugin.calls.size(), 1u + 12 * 2);
    EXPECT_EQ(plugin.calls[0].op, "cancelAll");
    auto* locale = LocaleService::Instance();
    for (int id = 1; id <= 12; ++id) {
        SCOPED_TRACE(id);
        // Pairs follow the cancelAll at index 0: id 1 sits at 1 and 2, id 12 at 23 and 24. The
        // cancel comes before its send, since the reverse order would remove the reminder just
        // scheduled.
        const auto& cancel = plugin.calls[1 + (id - 1) * 2];
        const auto& send = plugin.calls[2 + (id - 1) * 2];
        EXPECT_EQ(cancel.op, "cancel");
        EXPECT_EQ(cancel.id, id);
        EXPECT_EQ(send.op, "send");
        EXPECT_EQ(send.id, id);
        // Ids 1 and 2 come one and two days after the start, and from id 4 on they are weekly: id
        // 4 gives 7 days, id 12 gives 63. The formula yields 0 for id 3, which is the evening
        // reminder: a start at 13 puts it 7 hours ahead.
        const int days = id == 1 ? 1 : id == 2 ? 2 : 7 * (id - 3);
        const auto expected = id == 3 ? std::chrono::milliseconds(hours(7))
                                      : std::chrono::milliseconds(hours(24 * days));
        EXPECT_EQ(send.delay, expected);
        const char* suffix = id == 1 ? "return24" : "return48";
        EXPECT_EQ(send.title, locale->GetString(std::string("notification_title_") + suffix));
        EXPECT_EQ(send.message, locale->GetString(std::string("notification_text_") + suffix));
        // The comparisons above would also hold if both lookups returned the same error text, so
        // this one rejects a title that was never found.
        EXPECT_EQ(send.title.find("[Error="), std::string::npos);
        EXPECT_EQ(send.color, engine::Color::White());
        EXPECT_EQ(send.icon, LocalNotificationService::SmallIcon);
    }
}

TEST_F(Reminders, TwoStartsLeaveOneReminderPerIdFromTheSecondStart) {
    double now = 1'000'000;
    const std::string path = (folder / "notifications.json").string();
    // The clock captures now by reference, so the later += 3600 reaches the plugin without
    // rebuilding it.
    FileNotificationPlugin plugin(path, [&] { return now; });
    LocalNotificationService::SetPlugin(&plugin);
    // Id 99 lies outside the series' 1 to 12, so the cancels by id cannot remove it. Only the
    // cancelAll does, and the count of 12 below proves it.
    LocalNotificationService::AddNotification(99, "old", "left from an older build", hours(1),
                                              engine::Color::White());
    ReminderSeries::Schedule(10);
    now += 3600;
    ReminderSeries::Schedule(11);
    const auto& pending = plugin.Pending();
    ASSERT_EQ(pending.size(), 12u);
    for (int id = 1; id <= 12; ++id) {
        EXPECT_EQ(pending[id - 1].id, id);
        // The expected delay comes from the series itself, so this checks that the second start's
        // clock and hour were used, not that the delays are right.
        const double delay = std::chrono::duration<double>(ReminderSeries::Delay(id, 11)).count();
        EXPECT_DOUBLE_EQ(pending[id - 1].due, now + delay);
    }
    // A fixed figure for id 3: started at 11, the evening is 9 hours off, so it is due at
    // 1,003,600 + 32,400 = 1,036,000.
    EXPECT_DOUBLE_EQ(pending[2].due, now + 9 * 3600.0);
}

TEST_F(Reminders, ScheduleFileRoundTripAndCancels) {
    double now = 5'000;
    // Nothing here creates "sub", so the plugin has to make the missing folder before it can
    // write.
    const std::string path = (folder / "sub" / "notifications.json").string();
    {
        FileNotificationPlugin plugin(path, [&] { return now; });
        plugin.Send(3, std::chrono::seconds(90), "Évening", "Trace \"one\" line", {1, 0.5f, 0, 1},
                    "icon_bell");
        plugin.Send(1, std::chrono::milliseconds(1500), "First", "Soon", engine::Color::White(),
                    "icon_bell");
        plugin.Send(2, hours(2), "Second", "Later", engine::Color::White(), "icon_bell");
        // Sending an id that is already pending replaces it, title and due time included, so three
        // entries remain after four sends.
        plugin.Send(2, hours(3), "Second again", "Replaced", engine::Color::White(), "icon_bell");
        plugin.Cancel(7);  // nothing pending: harmless
    }
    {
        FileNotificationPlugin plugin(path, [&] { return now; });
        const auto& pending = plugin.Pending();
        ASSERT_EQ(pending.size(), 3u);
        EXPECT_EQ(pending[0].id, 1);
        EXPECT_DOUBLE_EQ(pending[0].due, 5'001.5);
        EXPECT_EQ(pending[1].title, "Second again");
        EXPECT_DOUBLE_EQ(pending[1].due, 5'000 + 3 * 3600.0);
        EXPECT_EQ(pending[2].title, "Évening");
        EXPECT_EQ(pending[2].message, "Trace \"one\" line");
        // The extra parentheses keep the macro from splitting the braced colour at its commas.
        EXPECT_EQ(pending[2].color, (engine::Color{1, 0.5f, 0, 1}));
        EXPECT_EQ(pending[2].smallIcon, "icon_bell");
        plugin.Cancel(2);
    }
    {
        // What fell due while the game was away has been shown by the system.
        now += 60;
        // The clock now reads 5,060: id 1 was due at 5,001.5 and is dropped on load, id 3 is due
        // at 5,090 and stays, and id 2 is gone because its cancel was saved.
        FileNotificationPlugin plugin(path, [&] { return now; });
        ASSERT_EQ(plugin.Pending().size(), 1u);
        EXPECT_EQ(plugin.Pending()[0].id, 3);
        plugin.CancelAll();
    }
    FileNotificationPlugin plugin(path, [&] { return now; });
    EXPECT_TRUE(plugin.Pending().empty());
    // Cancelling everything leaves a file with no entries rather than deleting it.
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(Reminders, AScheduleFileWithShuffledOrRepeatedIdsIsReadInIdOrderOncePerId) {
    const std::string path = (folder / "notifications.json").string();
    const auto entry = [](int id, const char* title) {
        return nlohmann::json{{"id", id},
                              {"due", 9e9},
                              {"title", title},
                              {"message", "m"},
                              {"color", {1, 1, 1, 1}},
                              {"smallIcon", ""}};
    };
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the plugin opens it.
    std::ofstream(path) << nlohmann::json{
        {"notifications",
         {entry(5, "five"), entry(2, "two"), entry(5, "five again"),
          entry(1, "one")}}}.dump();
    // The clock is well before the entries' due time of 9e9, so none is dropped as past.
    FileNotificationPlugin plugin(path, [] { return 1e9; });
    std::vector<std::string> titles;
    for (const auto& n : plugin.Pending()) titles.push_back(std::to_string(n.id) + " " + n.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"1 one", "2 two", "5 five again"}));
    plugin.Cancel(5);
    for (const auto& n : plugin.Pending()) EXPECT_NE(n.id, 5) << "a cancel takes every copy";
}

TEST_F(Reminders, UnreadableScheduleIsKeptAsideNotLost) {
    const std::string path = (folder / "notifications.json").string();
    // Both values are pasted in as raw JSON text, which allows numbers that an int or a double
    // could not carry.
    const auto entry = [](const char* id, const char* due) {
        return std::string(R"({"notifications": [{"id": )") + id + R"(, "due": )" + due +
               R"(, "title": "t", "message": "m"}]})";
    };
    // In turn: broken JSON, two ids beyond a 32-bit int, a fractional id, a due time beyond a
    // double, and a due time that is a string.
    for (const std::string& text :
         {std::string("{ not json"), entry("1e20", "100"), entry("3000000000", "100"),
          entry("2.5", "100"), entry("1", "1e999"), entry("1", "\"soon\"")}) {
        SCOPED_TRACE(text);
        // Without this, the copy left by the previous case would satisfy the check below.
        std::filesystem::remove(path + ".bad");
        std::ofstream(path) << text;
        // Must exist before the plugin, whose constructor reads the file and logs the one expected
        // line.
        engine::LogCapture log;
        FileNotificationPlugin plugin(path, [] { return 0.0; });
        EXPECT_TRUE(plugin.Pending().empty());
        EXPECT_TRUE(std::filesystem::exists(path + ".bad"));
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    // After the last bad file a new plugin must still be able to save, and another one must read
    // that reminder back.
    FileNotificationPlugin plugin(path, [] { return 0.0; });
    plugin.Send(1, hours(1), "t", "m", engine::Color::White(), "icon_bell");
    EXPECT_EQ(FileNotificationPlugin(path, [] { return 0.0; }).Pending().size(), 1u);
}

}  // namespace
}  // namespace unbroken::testing
