// The user database through whole runs of the persistence start-up: first start, later starts,
// tampering done behind the game's back, key and level bookkeeping, unreadable files, and the
// profile's JSON form.
#include <gtest/gtest.h>

#include <openssl/sha.h>

#include <functional>
#include <limits>

#include "PersistenceFixture.h"
#include "engine/Log.h"
#include "monetisation/AnalyticsService.h"
#include "persistence/DBException.h"
#include "persistence/SQLiteQuery2.h"

namespace unbroken::testing {
namespace {

// SHA-1 written out independently of the game's hasher.
std::string Sha1(const std::string& text) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    std::string hex;
    // Room for two hex digits and the zero that snprintf ends with. The padded format keeps a byte
    // such as 0x0a as "0a", and the lower case letters matter because the hashes are compared as
    // text.
    char two[3];
    for (unsigned char byte : digest) {
        std::snprintf(two, sizeof two, "%02x", byte);
        hex += two;
    }
    return hex;
}

// Adds nothing to ProfileTest. It gives these tests a suite of their own and serves as the base of
// the two parameterised fixtures, Tampering and UnreadableProfile.
class UserDatabaseTest : public ProfileTest {};

TEST_F(UserDatabaseTest, FirstStartCreatesTheProfileWithItsFirstStartValues) {
    // The exact creation moment is not known to the test, so the clock is read on both sides of
    // the start and the stored time has to fall between the two readings.
    const auto before = DateTimeExtensions::Now();
    ASSERT_TRUE(StartRun());
    const auto after = DateTimeExtensions::Now();

    RawDb raw(DbPath());
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                        "('UserDevice', 'User', 'UserCompleteLevel', 'UserHelpLevel', "
                        "'UserDailyFigure', 'UserFigure')"),
              6);
    EXPECT_EQ(raw.Value("UserDevice", 1, "deviceId"), kDeviceId);
    EXPECT_EQ(UserDBManager::initedTables.size(), 6u);

    auto& user = User();
    EXPECT_EQ(user.id, 1);
    EXPECT_TRUE(user.firstInitDone);
    EXPECT_TRUE(user.isMusic);
    EXPECT_TRUE(user.isSound);
    EXPECT_TRUE(user.isVibration);
    EXPECT_FALSE(user.isLocalBan);
    EXPECT_EQ(user.keyCount.GetValue(), GameSettings::Instance().keyCountOnStart);
    EXPECT_EQ(user.lastLoadedLevel.GetValue(), 1);
    EXPECT_EQ(user.levelCompleteCount.GetValue(), 0);
    EXPECT_EQ(user.language, "German");
    EXPECT_EQ(user.firstInitVersion, "2.4.1");
    EXPECT_GE(user.tableCreateTime, before);
    EXPECT_LE(user.tableCreateTime, after);

    // The ban, isLocalBan in memory, is stored under the field name flag1, and booleans are stored
    // as the words True and False. The hashes below cover that text, so its spelling is part of
    // the file format.
    EXPECT_EQ(raw.Value("User", 1, "flag1"), "False");
    EXPECT_EQ(raw.Value("User", 1, "keyCount"),
              std::to_string(GameSettings::Instance().keyCountOnStart));
    // The two rows under id 0 and id 1 hash "1User" and "01User", each followed by the device id.
    // A field's own hash sits in a row named h_ plus the field and covers value, name and device
    // id, here "False", "flag1" and kDeviceId. Changing the order of the parts would make every
    // profile already saved fail its check.
    EXPECT_EQ(raw.Value("User", 0, "rc"), Sha1(std::string("1User") + kDeviceId));
    EXPECT_EQ(raw.Value("User", 1, "kestrum"), Sha1(std::string("01User") + kDeviceId));
    EXPECT_EQ(raw.Value("User", 1, "h_flag1"), Sha1(std::string("Falseflag1") + kDeviceId));
    EXPECT_EQ(raw.Value("UserDevice", 0, "rc"), std::nullopt);  // the device table is unhashed
}

TEST_F(UserDatabaseTest, FieldHashIsSha1OfValueNameAndDeviceId) {
    // Set before the start, because the hashes written during it include the device id. Music
    // starts switched on, so the hashed text is "TrueisMusicD". The expected digest is spelt out,
    // which keeps this test independent of the Sha1 helper above.
    Platform::Current().deviceUniqueIdentifier = "D";
    ASSERT_TRUE(StartRun());
    EXPECT_EQ(RawDb(DbPath()).Value("User", 1, "h_isMusic"),
              "a35546a404dc45a2cd03e473fd56893dc527666f");
}

TEST_F(UserDatabaseTest, SecondStartKeepsTheProfile) {
    ASSERT_TRUE(StartRun());
    UserDBManager::user->AddKey(5);
    const int keys = User().keyCount.GetValue();
    const auto created = User().tableCreateTime;
    // The platform now reports another language and version. The old values must still come back
    // after the restart, which shows that they are read from the file and not taken from the
    // platform again.
    Platform::Current().systemLanguage = "French";
    Platform::Current().appVersion = "9.9";
    Restart();
    EXPECT_EQ(User().keyCount.GetValue(), keys);
    EXPECT_EQ(User().language, "German");
    EXPECT_EQ(User().firstInitVersion, "2.4.1");
    // Stored as seconds and read back to the nearest millisecond.
    auto drift = User().tableCreateTime - created;
    EXPECT_LE(std::chrono::abs(drift), std::chrono::milliseconds(1));
    EXPECT_FALSE(User().isLocalBan);
}

TEST_F(UserDatabaseTest, SaveOfAnUnchangedUserRecordRunsNoRowStatement) {
    ASSERT_TRUE(StartRun());
    // Tracing begins after the start-up so that its statements are not counted. A save opens and
    // commits its transaction even when no field differs, but no INSERT, UPDATE or DELETE may
    // stand between the two.
    StatementTrace trace(UserDBManager::database->Connection());
    EXPECT_TRUE(UserDBManager::SaveRecord(User()));
    EXPECT_EQ(trace.Statements(), (std::vector<std::string>{"BEGIN;", "COMMIT;"}));
}

// A change made to the file with SQLite directly between two runs.
struct TamperCase {
    const char* name;
    // Runs between two runs of the game, on a connection of its own, while the game has the file
    // closed.
    std::function<void(RawDb&)> tamper;
    // The value expected in isLocalBan at the next start and again at the one after it.
    bool banned;
    // Further expectations, run while the second run is still open. It may be null when the ban
    // flag says enough.
    std::function<void()> check;
};

class Tampering : public UserDatabaseTest, public ::testing::WithParamInterface<TamperCase> {};

TEST_P(Tampering, IsFoundAtTheNextStart) {
    ASSERT_TRUE(StartRun());
    // Two levels are completed so that a case can delete one record and still leave another in the
    // table.
    UserDBManager::userCompleteLevel->SetCompleteLevel(3, 10.f, "");
    UserDBManager::userCompleteLevel->SetCompleteLevel(4, 11.f, "");
    EndRun();
    {
        // The inner block closes this connection before the game opens the file again.
        RawDb raw(DbPath());
        GetParam().tamper(raw);
    }
    ASSERT_TRUE(StartRun());
    EXPECT_EQ(User().isLocalBan, GetParam().banned);
    // A case built with nullptr holds an empty std::function, and calling that would throw
    // std::bad_function_call.
    if (GetParam().check) GetParam().check();
    // The ban outlives the next start, whether saved or rolled back again.
    Restart();
    EXPECT_EQ(User().isLocalBan, GetParam().banned);
}

// Each case becomes a test named after its first field. Two of them change something and still
// expect no ban: keyCount is not protected, so a value of 40 is simply accepted, and
// CopiedToAnotherDevice leaves the file as it is and only changes the device id that the next
// start sees.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tampering,
    ::testing::Values(
        TamperCase{"Nothing", [](RawDb&) {}, false, nullptr},
        TamperCase{"ProtectedValueWithoutHash",
                   [](RawDb& raw) {
                       // Only the value row changes. Its h_disableAds row still holds the hash of
                       // the old value, so the two no longer agree.
                       raw.Exec(
                           "UPDATE User SET value = 'True' WHERE id = 1 AND "
                           "field = 'disableAds';");
                   },
                   true,
                   [] {
                       // The tampered value is not put back: the profile loads with it and the ban
                       // is set beside it.
                       EXPECT_TRUE(UserDBManager::user->Current().disableAds);
                       // The ban was saved with a hash that the next start accepts.
                       RawDb raw(UserDBManager::DatabasePath());
                       EXPECT_EQ(raw.Value("User", 1, "flag1"), "True");
                       EXPECT_EQ(raw.Value("User", 1, "h_flag1"),
                                 Sha1(std::string("Trueflag1") + kDeviceId));
                   }},
        TamperCase{"BanHashRowDeleted",
                   [](RawDb& raw) { raw.Exec("DELETE FROM User WHERE field = 'h_flag1';"); }, true,
                   nullptr},
        TamperCase{"CompletedLevelDeleted",
                   [](RawDb& raw) { raw.Exec("DELETE FROM UserCompleteLevel WHERE id = 3;"); },
                   true,
                   [] {
                       // Of levels 3 and 4, completed before the tampering, only 4 is left. The
                       // table itself must report the loss, besides the ban in the user record.
                       EXPECT_TRUE(UserDBManager::userCompleteLevel->WasAbuseChange());
                       EXPECT_EQ(UserDBManager::userCompleteLevel->Count(), 1);
                   }},
        TamperCase{"HintRecordAddedByHand",
                   [](RawDb& raw) {
                       // A record is stored as one row per field, in the order id, field, value,
                       // so a hint record needs both a count row and an id row. No hash rows are
                       // added. The count of 3 still loads, but the ban follows.
                       raw.Exec(
                           "INSERT INTO UserHelpLevel VALUES(9, 'count', '3'), "
                           "(9, 'id', '9');");
                   },
                   true, [] { EXPECT_EQ(UserDBManager::userHelpLevel->GetHelp(9), 3); }},
        TamperCase{
            "UnprotectedValueChanged",
            [](RawDb& raw) { raw.Exec("UPDATE User SET value = '40' WHERE field = 'keyCount';"); },
            false, [] { EXPECT_EQ(UserDBManager::user->Current().keyCount.GetValue(), 40); }},
        TamperCase{"CopiedToAnotherDevice",
                   [](RawDb&) { Platform::Current().deviceUniqueIdentifier = "other-device"; },
                   false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserDatabaseTest, KeysChangeOnlyByPositiveCountsAndNeverBelowZero) {
    ASSERT_TRUE(StartRun());
    auto& users = *UserDBManager::user;
    int events = 0;
    users.onChangeKeyCount.Subscribe([&] { ++events; });
    // Set directly and not through AddKey, so the event counter stays at 0. The save is needed
    // because each step below also reads the file, including the first ones, which change nothing.
    User().keyCount = SafeInt(3);
    EXPECT_TRUE(UserDBManager::SaveRecord(User()));
    // The steps run in order, each from the balance the last one left, and keys and events are the
    // totals after the step. From 3 keys, removing 5 is refused whole, and removing 3 leaves 0 and
    // raises the first event. Adding 1 to a full counter leaves the number as it is but still
    // counts as a change, so events go from 3 to 4.
    struct Step {
        const char* call;
        int count;
        bool result;  // of RemoveKey; AddKey has none
        int keys;
        int events;
    } steps[] = {
        {"add", 0, false, 3, 0},
        {"add", -3, false, 3, 0},
        {"remove", 5, false, 3, 0},
        {"remove", 0, false, 3, 0},
        {"remove", -1, false, 3, 0},
        {"remove", 3, true, 0, 1},
        {"remove", 1, false, 0, 1},
        {"add", 2, false, 2, 2},
        // A full counter stays full rather than wrapping negative.
        {"add", std::numeric_limits<int>::max(), false, std::numeric_limits<int>::max(), 3},
        {"add", 1, false, std::numeric_limits<int>::max(), 4},
        {"remove", 1, true, std::numeric_limits<int>::max() - 1, 5},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.call) + " " + std::to_string(step.count));
        // The cast to std::string compares the text; two const char pointers would be compared by
        // address.
        if (std::string(step.call) == "add")
            users.AddKey(step.count);
        else
            EXPECT_EQ(users.RemoveKey(step.count), step.result);
        EXPECT_EQ(User().keyCount.GetValue(), step.keys);
        EXPECT_EQ(events, step.events);
        // Opens the file afresh for each step, so the balance is checked as saved and not only as
        // held in memory.
        EXPECT_EQ(RawDb(DbPath()).Value("User", 1, "keyCount"), std::to_string(step.keys));
    }
}

// A disk that refuses every write of the game's own tables from now on.
void RefuseWrites(const std::string& db) {
    // Triggers are part of the database file, so they stay in force for the game's own connection
    // after this one closes, and across restarts. Three tables times two kinds of change make six
    // triggers, each with a name of its own. Deletes are not refused. The text given to RAISE
    // comes back as the SQLite error, which a test can look for in the reported reason.
    RawDb raw(db);
    for (const char* table : {"User", "UserCompleteLevel", "UserHelpLevel"})
        for (const char* change : {"INSERT", "UPDATE"})
            raw.Exec(std::string("CREATE TRIGGER refuse_") + change + "_" + table + " BEFORE " +
                     change + " ON " + table + " BEGIN SELECT RAISE(ABORT, 'disk said no'); END;");
}

// Tables made on a connection of their own, as the tools and benchmarks make them, record a
// completion and its count through that connection, not the game's.
TEST(UserTablesOnTheirOwnConnection, RecordACompletionInTheirFile) {
    const auto folder = FreshTestFolder("persistence");
    Platform::Current().persistentDataPath = folder.string();
    Platform::Current().deviceUniqueIdentifier = "own-connection";
    // Level 10 is the whole order, at position 0 with 0 levels done, so completing it must raise
    // the count to 1.
    GameSettings::Instance().levelOrders = {10};
    const std::string path = (folder / "user.db").string();
    // There must be no game connection, or the test could not tell which of the two the tables had
    // written through.
    ASSERT_EQ(UserDBManager::database, nullptr);
    {
        auto db = std::make_shared<SQLiteDB2>();
        db->Open(path, true);
        // The order matters: the device table supplies the id, the id is handed on, and only then
        // are the tables made whose hashes contain it. The user table has to exist before the
        // completion, because its record holds the count that the completion raises.
        UserDBManager::userDevice = DBTable::Create<UserDeviceTable>(db);
        UserDBManager::HandDeviceIdToTables();
        UserDBManager::user = DBTable::Create<UserTable>(db);
        UserDBManager::userCompleteLevel = DBTable::Create<UserCompleteLevelTable>(db);
        EXPECT_TRUE(UserDBManager::userCompleteLevel->SetCompleteLevel(10, 3.5f, ""));
        UserDBManager::Unload();
    }
    RawDb raw(path);
    EXPECT_EQ(raw.Value("UserCompleteLevel", 10, "time"), "3.5");
    EXPECT_EQ(raw.Value("User", 1, "levelCompleteCount"), "1");
    // The settings object is shared by the whole process, so the one-level order must not stay
    // behind for other tests.
    GameSettings::Reset();
}

TEST_F(UserDatabaseTest, ChangesWhoseSaveFailsAreUndoneInMemoryAndReported) {
    ASSERT_TRUE(StartRun());
    GameSettings::Instance().levelOrders = {10, 20, 30};
    User().keyCount = SafeInt(3);
    ASSERT_TRUE(UserDBManager::SaveRecord(User()));
    UserDBManager::userCompleteLevel->SetCompleteLevel(10, 4.0f, "");
    ASSERT_EQ(User().levelCompleteCount.GetValue(), 1);
    // Loaded again, so that every value in memory is the one read from the file.
    Restart();
    GameSettings::Instance().levelOrders = {10, 20, 30};
    int keyEvents = 0;
    std::vector<std::string> reasons;
    UserDBManager::user->onChangeKeyCount.Subscribe([&] { ++keyEvents; });
    const engine::Subscription<const std::string&> told(
        UserDBManager::onSaveFailed, [&](const std::string& reason) { reasons.push_back(reason); });
    // Done only now, because the set-up and the restart above need to write. From here on the
    // inserts and updates of these three tables fail, and each change below has to be taken back
    // in memory.
    RefuseWrites(DbPath());

    auto& users = *UserDBManager::user;
    auto& levels = *UserDBManager::userCompleteLevel;
    EXPECT_FALSE(users.AddKey(2));
    EXPECT_FALSE(users.RemoveKey(1));  // keys that could not be taken are not spent
    EXPECT_EQ(User().keyCount.GetValue(), 3);
    EXPECT_EQ(keyEvents, 0);
    // Level 20 is at position 1 with 1 level done, so a save that worked would have raised the
    // count to 2. Count and record go in one save and must be undone together.
    levels.SetCompleteLevel(20, 7.0f, "");  // a new level: neither the count nor the record
    EXPECT_EQ(User().levelCompleteCount.GetValue(), 1);
    EXPECT_EQ(levels.GetRecordById<UserCompleteLevelRecord>(20), nullptr);
    levels.SetCompleteLevel(10, 2.0f, "");  // a replay keeps the time the file holds
    EXPECT_EQ(levels.GetLevelCompleteTime(10), 4.0f);
    UserDBManager::userHelpLevel->AddHelp(30);
    EXPECT_EQ(UserDBManager::userHelpLevel->GetHelp(30), 0);
    // The field is changed directly, as game code does with a switch. The failed save itself must
    // bring back the true that was read from the file.
    User().isMusic = false;
    EXPECT_FALSE(UserDBManager::SaveRecord(User()));
    EXPECT_TRUE(User().isMusic);
    // add, remove, the new level with its count (one save), replay, hint, switch
    EXPECT_EQ(reasons.size(), 6u);
    for (const auto& reason : reasons) EXPECT_NE(reason.find("disk said no"), std::string::npos);

    // The memory was the file all along: a new run finds the same profile, and no tampering.
    const auto before = UserDBManager::ExportToJSON();
    Restart();
    EXPECT_EQ(UserDBManager::ExportToJSON(), before);
    EXPECT_FALSE(User().isLocalBan);
}

// Receives the level-count milestones.
class MilestoneProvider : public IAnalyticsProvider {
  public:
    std::vector<int> counts;
    void Initialize() override {}
    void LevelStart(const std::string&, const std::string&, int, const std::string&) override {}
    void LevelSkip(const std::string&, const std::string&) override {}
    void LevelFinish(const std::string&, int, int, const std::string&, int, const std::string&, int,
                     const std::string&, int) override {}
    void LevelErrorSkipFinish(const std::string&, const std::string&) override {}
    void TutorialStep(const std::string&, int) override {}
    void TutorialFinish() override {}
    void VideoAdsWatch(const std::string&, const std::string&, const std::string&,
                       const std::string&, bool) override {}
    void Transaction(const std::string&, const std::string&, float, const std::string&) override {}
    // Keeps the counts in order of arrival, so a test can compare the whole sequence and would
    // notice a milestone reported twice.
    void LevelCompleteCount(int count) override { counts.push_back(count); }
    void RateUs(const std::string&, int) override {}
    void VideoAdsStared(const std::string&, const std::string&, const std::string&, bool) override {
    }
};

TEST_F(UserDatabaseTest, CompletionRaisesTheCountOnlyAtOrPastTheProgress) {
    ASSERT_TRUE(StartRun());
    GameSettings::Instance().levelOrders = {10, 20, 30, 40, 50, 60};
    auto& service = _engine->SceneRoot().AddChild("Analytics").AddComponent<AnalyticsService>();
    // The component needs a frame before it can be used through AnalyticsService::instance.
    _engine->RunFrame(1.0f / 60);
    MilestoneProvider provider;
    service.AddProvider(&provider);
    // The count is set without any completed records, so the record total at the end comes from
    // the steps alone.
    User().levelCompleteCount = SafeInt(4);
    EXPECT_TRUE(UserDBManager::SaveRecord(User()));

    auto& levels = *UserDBManager::userCompleteLevel;
    // A completion raises the count when the level's position, counted from 0, is not below the
    // count so far. Level 50 is at 4 with 4 done, which gives 5; played again, 4 is below 5 and
    // nothing is added. Level 20 is at 1, level 999 has no position, and level 60 at 5 gives 6.
    // The time is stored in each case.
    struct Step {
        int level;
        float time;
        int countAfter;
    } steps[] = {
        {50, 12.5f, 5},  // position 4 while 4 are done
        {50, 9.0f, 5},   // again: time overwritten, count kept
        {20, 3.0f, 5},   // a replay before the progress
        {999, 1.0f, 5},  // not in the order
        {60, 2.0f, 6},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.level);
        levels.SetCompleteLevel(step.level, step.time, "");
        EXPECT_EQ(User().levelCompleteCount.GetValue(), step.countAfter);
        EXPECT_EQ(levels.GetLevelCompleteTime(step.level), step.time);
    }
    // Levels 50, 20, 999 and 60 each have one record, the replay of 50 having reused its own. Of
    // the counts reached, 5 and 6, only 5 is a milestone.
    EXPECT_EQ(levels.Count(), 4);
    EXPECT_EQ(levels.GetLevelCompleteTime(77), 0.0f);
    EXPECT_EQ(provider.counts, std::vector<int>{5});
    Restart();
    EXPECT_EQ(User().levelCompleteCount.GetValue(), 6);
    EXPECT_EQ(UserDBManager::userCompleteLevel->GetLevelCompleteTime(50), 9.0f);
    EXPECT_FALSE(User().isLocalBan);
}

TEST_F(UserDatabaseTest, LevelsCompletedOutOfOrderLoadEachWithItsOwnFieldsInOrderOfLevel) {
    ASSERT_TRUE(StartRun());
    // Written in this order, the rows lie in the file out of level order, and each level's rows
    // sit apart from the next one's.
    const std::vector<std::pair<int, float>> completed = {
        {9, 9.5f}, {3, 3.5f}, {250, 25.0f}, {5, 5.5f}, {1, 1.5f}};
    for (const auto& [level, time] : completed)
        UserDBManager::userCompleteLevel->SetCompleteLevel(level, time,
                                                           "note " + std::to_string(level));
    // The same id as a completed level but in another table, which shows that the two tables keep
    // their records apart.
    UserDBManager::userHelpLevel->AddHelp(3);
    Restart();
    auto& levels = *UserDBManager::userCompleteLevel;
    EXPECT_EQ(levels.Count(), 5);
    std::vector<int> ids;
    for (const auto& record : levels.Records()) ids.push_back(record->id);
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 5, 9, 250}));
    for (const auto& [level, time] : completed) {
        SCOPED_TRACE(level);
        EXPECT_EQ(levels.GetLevelCompleteTime(level), time);
        auto* record = levels.GetObjectById<UserCompleteLevelRecord>(level);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->error, "note " + std::to_string(level));
    }
    EXPECT_EQ(UserDBManager::userHelpLevel->GetHelp(3), 1);
    EXPECT_FALSE(User().isLocalBan);
    // A record made without an id after the load takes the one past the highest read.
    EXPECT_EQ(levels.MakeNewObject<UserCompleteLevelRecord>().id, 251);
}

TEST(AnalyticsMilestones, OnlyFiveTenTwentyAndThirtyReachTheProviders) {
    engine::Engine engine;
    auto& service = engine.SceneRoot().AddChild("Analytics").AddComponent<AnalyticsService>();
    engine.RunFrame(1.0f / 60);
    ASSERT_EQ(AnalyticsService::instance, &service);
    MilestoneProvider first, second;
    service.AddProvider(&first);
    service.AddProvider(&second);
    // Runs past the last milestone to show that nothing follows 30. The call is static and finds
    // the component through instance.
    for (int count = 0; count <= 40; ++count) AnalyticsService::LevelCompleteCount(count);
    EXPECT_EQ(first.counts, (std::vector<int>{5, 10, 20, 30}));
    EXPECT_EQ(second.counts, first.counts);
    // Destroy takes effect by the end of the next frame, and the component must then have cleared
    // instance, or later static calls would use a dead object.
    engine.SceneRoot().child(0).Destroy();
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(AnalyticsService::instance, nullptr);
}

TEST_F(UserDatabaseTest, HintsCountPerLevel) {
    ASSERT_TRUE(StartRun());
    UserDBManager::userHelpLevel->AddHelp(12);
    UserDBManager::userHelpLevel->AddHelp(12);
    EXPECT_EQ(UserDBManager::userHelpLevel->GetHelp(12), 2);
    EXPECT_EQ(UserDBManager::userHelpLevel->GetHelp(13), 0);
    Restart();
    EXPECT_EQ(UserDBManager::userHelpLevel->GetHelp(12), 2);
}

TEST_F(UserDatabaseTest, BrightnessNoteIsClearedAtTheNextStart) {
    ASSERT_TRUE(StartRun());
    UserDBManager::userCompleteLevel->SetCompleteLevel(10, 3.f, "need_brightness");
    UserDBManager::userCompleteLevel->SetCompleteLevel(20, 4.f, "other note");
    Restart();
    auto& levels = *UserDBManager::userCompleteLevel;
    EXPECT_EQ(levels.GetObjectById<UserCompleteLevelRecord>(10)->error, "");
    EXPECT_EQ(levels.GetObjectById<UserCompleteLevelRecord>(20)->error, "other note");
    // The note is cleared in the file as well as in memory. The row stays with an empty text; a
    // missing row would read as nullopt and fail the comparison. Other notes are left alone.
    RawDb raw(DbPath());
    EXPECT_EQ(raw.Value("UserCompleteLevel", 10, "error"), "");
    EXPECT_EQ(raw.Value("UserCompleteLevel", 20, "error"), "other note");
}

// A file the game cannot read must come out of the run byte for byte as it went in.
struct UnreadableCase {
    const char* name;
    // Damages the closed file at the given path before the next start.
    std::function<void(const std::string& path)> spoil;
    // Text that must appear in the log, which tells a failure to open the file from a failure to
    // load its records.
    const char* logged;
};

class UnreadableProfile : public UserDatabaseTest,
                          public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableProfile, IsLeftAloneAndTheReasonIsLoggedWithThePath) {
    ASSERT_TRUE(StartRun());
    // A start that succeeds clears this note and saves the record, so the file would change.
    // Finding the bytes untouched therefore shows that the failed start did none of its usual
    // writing.
    UserDBManager::userCompleteLevel->SetCompleteLevel(10, 3.f, "need_brightness");
    EndRun();
    GetParam().spoil(DbPath());
    const std::string before = ReadBytes(DbPath());

    engine::LogCapture log;
    EXPECT_FALSE(StartRun(12));
    EXPECT_FALSE(UserDBManager::WasInited());
    EXPECT_TRUE(log.Contains(GetParam().logged));
    EXPECT_TRUE(log.Contains(DbPath()));
    EXPECT_EQ(UserDBManager::database, nullptr);
    // How far the start got decides whether the user table exists. If it does, a change to the
    // keys must still not reach the file.
    if (UserDBManager::user) UserDBManager::user->AddKey(3);
    EndRun();
    // Compared inside EXPECT_TRUE so that a failure does not print two whole binary files.
    EXPECT_TRUE(ReadBytes(DbPath()) == before) << "the file was changed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableProfile,
    ::testing::Values(UnreadableCase{"NotADatabase",
                                     [](const std::string& path) {
                                         // These bytes lack the SQLite header, so the failure
                                         // comes at opening. The two cases below leave a valid
                                         // database and fail later, when the records are loaded.
                                         std::ofstream(path, std::ios::binary | std::ios::trunc)
                                             << std::string(4096, '\x7f');
                                     },
                                     "Error open user DB"},
                      UnreadableCase{"CounterIsNotANumber",
                                     [](const std::string& path) {
                                         RawDb(path).Exec(
                                             "UPDATE User SET value = 'many' WHERE field = "
                                             "'keyCount';");
                                     },
                                     "Error load user DB"},
                      UnreadableCase{"ValueIsNull",
                                     [](const std::string& path) {
                                         RawDb(path).Exec(
                                             "UPDATE User SET value = NULL WHERE field = "
                                             "'language';");
                                     },
                                     "Error load user DB"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserDatabaseTest, ProfileExportsAndImportsAsJson) {
    ASSERT_TRUE(StartRun());
    UserDBManager::userCompleteLevel->SetCompleteLevel(7, 5.5f, "");
    UserDBManager::userHelpLevel->AddHelp(7);
    UserDBManager::user->AddKey(4);
    const auto exported = UserDBManager::ExportToJSON();
    std::vector<std::string> tables;
    // The expected order is not alphabetical, so the JSON type has to keep keys in the order they
    // were added.
    for (const auto& item : exported.items()) tables.push_back(item.key());
    EXPECT_EQ(tables, (std::vector<std::string>{"UserDevice", "User", "UserCompleteLevel",
                                                "UserHelpLevel", "UserDailyFigure", "UserFigure"}));
    EXPECT_EQ(exported["User"][0]["keyCount"], User().keyCount.GetValue());
    EXPECT_EQ(exported["User"][0]["isMusic"], true);

    // Three edits with three outcomes: the foreign device id is ignored, a table that is not an
    // array ends up empty, and the key count is taken over.
    auto edited = exported;
    edited["UserDevice"][0]["deviceId"] = "someone-else";
    edited["UserHelpLevel"] = "not an array";
    edited["User"][0]["keyCount"] = 99;
    // Completed after the export, so it is not in the JSON. The import replaces the table's
    // records, and only level 7 may remain.
    UserDBManager::userCompleteLevel->SetCompleteLevel(8, 1.f, "");
    UserDBManager::ImportFromJSON(edited);

    // Going through the file shows that the import was saved with hashes the next start accepts,
    // as no ban follows.
    Restart();
    EXPECT_EQ(User().keyCount.GetValue(), 99);
    EXPECT_EQ(UserDBManager::userCompleteLevel->Count(), 1);
    EXPECT_EQ(UserDBManager::userCompleteLevel->GetLevelCompleteTime(7), 5.5f);
    EXPECT_EQ(UserDBManager::userHelpLevel->Count(), 0);
    EXPECT_EQ(UserDBManager::userDevice->Current().deviceId, kDeviceId);
    EXPECT_FALSE(User().isLocalBan);
}

TEST_F(UserDatabaseTest, StartUpBeginsLoadingOneFrameAfterInitAndOnlyOnce) {
    // Builds the engine by hand so that the test controls each frame from Init onwards.
    _engine = std::make_unique<engine::Engine>();
    auto& host = _engine->SceneRoot().AddChild("Loader").AddComponent<engine::Component>();
    DBManager::Init(&host);
    // The second call must not start a second load. Neither call may touch the disk before a frame
    // has run, so the file does not exist yet.
    DBManager::Init(&host);
    EXPECT_FALSE(DBManager::WasInited());
    EXPECT_FALSE(std::filesystem::exists(DbPath()));
    engine::LogCapture log;
    for (int frame = 0; frame < 13; ++frame) _engine->RunFrame(1.0f / 60);
    EXPECT_TRUE(DBManager::WasInited());
    EXPECT_TRUE(UserDBManager::WasInited());
    EXPECT_EQ(UserDBManager::initedTables.size(), 6u);
    EXPECT_FALSE(log.ContainsError("Error table count after load"));
}

TEST_F(UserDatabaseTest, ShutdownClosesTheFileAndLaterSavesWriteNothing) {
    ASSERT_TRUE(StartRun());
    UserDBManager::Shutdown();
    // Read after the shutdown, since closing the database may itself write. The user table object
    // is still there to be called, but its save must no longer reach the file.
    const std::string before = ReadBytes(DbPath());
    UserDBManager::user->AddKey(2);
    EXPECT_TRUE(ReadBytes(DbPath()) == before) << "the file was changed";
}

class GameDatabaseFile : public ProfileTest {
  protected:
    void SetUp() override {
        // Comes first, because the folder used below is set up by the base fixture. Source and
        // cache get separate folders, so a file found in the cache must have been copied there.
        ProfileTest::SetUp();
        std::filesystem::create_directories(folder / "streaming");
        std::filesystem::create_directories(folder / "cache");
        Platform::Current().streamingAssetsPath = (folder / "streaming").string();
        Platform::Current().temporaryCachePath = (folder / "cache").string();
    }
    void Write(const std::string& file, const std::string& bytes) {
        // Binary mode keeps line ends and zero bytes as given. The temporary stream closes at the
        // end of the statement, so the file is complete before anything reads it.
        std::ofstream(folder / "streaming" / file, std::ios::binary) << bytes;
    }
};

TEST_F(GameDatabaseFile, VersionTextNamesTheCopiedFile) {
    // The white space around the version must be trimmed: " 7\n" becomes "7" and names game_7.db.
    Write("db_ver", " 7\n");
    // The length is given because the text holds a zero byte: 4 + 1 + 4 = 9. Without it the string
    // would end after "game", and a copy cut short at the zero would go unnoticed.
    Write("game_7.db", std::string("game\0data", 9));
    DBManager::GetGameDbFilename();
    EXPECT_EQ(DBManager::GameDbPath(), (folder / "cache" / "game_7.db").string());
    EXPECT_EQ(ReadBytes(DBManager::GameDbPath()), std::string("game\0data", 9));
}

TEST_F(GameDatabaseFile, FailuresAreLoggedAndLeaveNoPath) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        const char* logged;
    } cases[] = {
        {"no version file", [] {}, "DB: not found game db version: "},
        {"blank version", [&] { Write("db_ver", " \n\t"); }, "DB: game db version is empty"},
        {"no database", [&] { Write("db_ver", "3"); }, "DB: not found game db: "},
    };
    // The cases share one folder and build on each other, so their order counts. The first needs
    // db_ver to be absent, the second writes a blank one, and the third overwrites it with 3 while
    // no game_3.db exists.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // A new capture for each case, opened after its preparation, so a message from an earlier
        // case cannot satisfy this one.
        engine::LogCapture log;
        DBManager::GetGameDbFilename();
        EXPECT_TRUE(log.ContainsError(c.logged));
        EXPECT_EQ(DBManager::GameDbPath(), "");
    }
}

TEST_F(TempFolderTest, FileHashIsSha1OfTheWholeFile) {
    std::ofstream(PathOf("empty"), std::ios::binary);
    std::ofstream(PathOf("abc"), std::ios::binary) << "abc";
    // The well-known SHA-1 of empty input, written out so that this check does not rest on the
    // helper above.
    EXPECT_EQ(DBManager::CalculateHash(PathOf("empty")),
              "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(DBManager::CalculateHash(PathOf("abc")), Sha1("abc"));
    // A missing file must throw, or it could be mistaken for an empty one, which has a valid hash.
    EXPECT_THROW(DBManager::CalculateHash(PathOf("missing")), DBException);
}

}  // namespace
}  // namespace unbroken::testing
