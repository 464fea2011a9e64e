// Writable key-value tables on a real file: rows and their texts, change-tracked saves, the
// integrity rows, ids, deletes, a save that fails midway, and the JSON form.
#include <gtest/gtest.h>

#include "PersistenceFixture.h"
#include "persistence/DBException.h"
#include "persistence/SQLiteQuery2.h"
#include "persistence/UserDeviceTable.h"
#include "persistence/WriteableDBTable2.h"

namespace unbroken::testing {
namespace {

// A record with a member of every storable type, one protected member rolled back to the far
// future, and one member that is not stored.
class SampleRecord : public WriteableDBRecord {
  public:
    explicit SampleRecord(DBTable& table) : WriteableDBRecord(table) {}
    // The raw save is these tests' subject; the game's records keep it to the profile's classes.
    using WriteableDBRecord::Save;
    using WriteableDBRecord::SaveAll;

    // The list's order is the order of the record's fields in the file and in the JSON: this
    // class's own members first, then those of the base record, which end with id. Later tests
    // lean on this, for example by expecting level to be written before ratio. A member left out
    // of the list, such as scratch, is neither saved nor loaded.
    static std::vector<DBFieldInfo> DbFields() {
        using R = SampleRecord;
        // In the five-part form, the second value is an offset added on load, the third marks the
        // field as protected by a hash row, and the fourth is the text a protected field falls
        // back to when its hash does not match. So flag falls back to "True" and expiry to
        // "MaxDateTime".
        return Then(
            {DBFieldInfo::Of(&R::level, {"level", true}), DBFieldInfo::Of(&R::big, {"big", true}),
             DBFieldInfo::Of(&R::ratio, {"ratio", true}),
             DBFieldInfo::Of(&R::precise, {"precise", true}),
             DBFieldInfo::Of(&R::flag, {"flag", 0, true, "True", true}),
             DBFieldInfo::Of(&R::note, {"note", false}), DBFieldInfo::Of(&R::when, {"when", true}),
             DBFieldInfo::Of(&R::expiry, {"expiry", 0, true, "MaxDateTime", true}),
             DBFieldInfo::Of(&R::coins, {"coins", true}),
             DBFieldInfo::Of(&R::total, {"total", true}),
             DBFieldInfo::Of(&R::speed, {"speed", true})},
            WriteableDBRecord::DbFields());
    }

    int level = 0;
    int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    bool flag = false;
    // A DBText can be null, which is not the same as empty; reset() makes it so.
    DBText note;
    DateTime when = DateTimeExtensions::MinValue();
    // Filled leaves this at the minimum date, which is stored as "0". A rollback to the far future
    // is therefore easy to tell from the saved value.
    DateTime expiry = DateTimeExtensions::MinValue();
    SafeInt coins;
    SafeLong total;
    SafeFloat speed;
    // Not in DbFields. Filled sets it to 77 so that a load can show the value never reached the
    // file.
    int scratch = 0;
};

class SampleTable final : public WriteableDBTable2 {
  public:
    // The hashed flag decides whether the table keeps its "kestrum" and "rc" rows. The hash rows
    // of protected fields are written either way.
    SampleTable(std::shared_ptr<SQLiteDB2> db, bool hashed)
        : WriteableDBTable2(std::move(db), "Sample", DBRowType::Of<SampleRecord>(), hashed) {}
};

class WriteableTableTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // A fixed device id, so that the tests can spell out the text behind each hash; those
        // texts end in this "D".
        Platform::Current().deviceUniqueIdentifier = "D";
        db = std::make_shared<SQLiteDB2>();
        db->Open(PathOf("table.db"), true);
        // Hashed tables take the device id from the profile's device table.
        UserDBManager::userDevice = DBTable::Create<UserDeviceTable>(db);
        // Has to come before a test creates its first hashed table, as the expected hashes include
        // the device id.
        UserDBManager::HandDeviceIdToTables();
    }
    // Undoes SetUp in reverse: the table goes first, then the profile's tables, then the
    // connection they share, and the base fixture last.
    void TearDown() override {
        table.reset();
        UserDBManager::Unload();
        db.reset();
        TempFolderTest::TearDown();
    }
    // Drops the current table before building a new one from the file, so what the caller gets is
    // what was really stored. Records not yet saved are lost, and references to records of the
    // earlier table must not be used afterwards.
    SampleTable& Reload(bool hashed = true) {
        table.reset();
        table = DBTable::Create<SampleTable>(db, hashed);
        return *table;
    }
    // Adds a record with the next automatic id and does not save it. The values are picked for how
    // hard they are to store as text: negative numbers, a number beyond 32 bits, a quote, and
    // floats with no exact binary form.
    SampleRecord& Filled(SampleTable& t) {
        auto& r = t.MakeNewObject<SampleRecord>();
        r.level = -3;
        r.big = int64_t{1} << 40;
        r.ratio = 0.1f;
        r.precise = 1.0;
        r.flag = true;
        r.note = "it's";
        // Dates are stored as seconds since the start of year 1. This one is 719162 days later,
        // and 719162 * 86400 = 62135596800.
        r.when = DateTimeExtensions::Make(1970, 1, 1);
        r.coins = SafeInt(12);
        r.total = SafeLong(-5);
        r.speed = SafeFloat(1e-5f);
        r.scratch = 77;
        return r;
    }
    // Uses the table's own hash function, so the tests pin down which text is hashed and not the
    // digest itself.
    std::string Hash(const std::string& text) {
        Sha1Hasher crypto;
        return WriteableDBTable2::GetHash(crypto, text);
    }

    std::shared_ptr<SQLiteDB2> db;
    std::unique_ptr<SampleTable> table;
};

TEST_F(WriteableTableTest, RowsHoldTheStoredTextsAndLoadBackIntoTheMembers) {
    Filled(Reload()).Save();
    // RawDb reads through a connection of its own, so it sees what the save has committed and
    // nothing that is merely in memory.
    RawDb raw(PathOf("table.db"));
    std::pair<const char*, const char*> rows[] = {
        {"level", "-3"},  {"big", "1099511627776"}, {"ratio", "0.1"},        {"precise", "1"},
        {"flag", "True"}, {"note", "it's"},         {"when", "62135596800"}, {"expiry", "0"},
        {"coins", "12"},  {"total", "-5"},          {"speed", "1E-05"},      {"id", "1"},
    };
    for (const auto& [field, text] : rows) EXPECT_EQ(raw.Value("Sample", 1, field), text) << field;
    // No row at all, as opposed to a row with an empty text.
    EXPECT_EQ(raw.Value("Sample", 1, "scratch"), std::nullopt);

    // The first table is gone by now, so these values can come from nowhere but the file.
    auto& loaded = *Reload().GetObjectById<SampleRecord>(1);
    EXPECT_EQ(loaded.level, -3);
    EXPECT_EQ(loaded.big, int64_t{1} << 40);
    EXPECT_EQ(loaded.ratio, 0.1f);
    EXPECT_EQ(loaded.precise, 1.0);
    EXPECT_TRUE(loaded.flag);
    EXPECT_EQ(loaded.note, "it's");
    EXPECT_EQ(loaded.when, DateTimeExtensions::Make(1970, 1, 1));
    EXPECT_EQ(loaded.coins.GetValue(), 12);
    EXPECT_EQ(loaded.total.GetValue(), -5);
    EXPECT_EQ(loaded.speed.GetValue(), 1e-5f);
    EXPECT_EQ(loaded.scratch, 0);
    EXPECT_FALSE(table->WasAbuseChange());
}

TEST_F(WriteableTableTest, FirstSaveOfAHashedRecordWritesValueHashCountAndMetaRows) {
    Filled(Reload()).Save();
    RawDb raw(PathOf("table.db"));
    // 12 value rows, a hash row for each of the two protected members, "kestrum", and "rc".
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM Sample WHERE id = 1"), 15);
    // The hashed text is the stored value, the field name and the device id run together: "True" +
    // "flag" + "D".
    EXPECT_EQ(raw.Value("Sample", 1, "h_flag"), Hash("TrueflagD"));
    EXPECT_EQ(raw.Value("Sample", 1, "h_expiry"), Hash("0expiryD"));
    EXPECT_EQ(raw.Value("Sample", 1, "kestrum"), Hash("01SampleD"));
    // This row lies under id 0, so it is not among the 15 counted above. Its text starts with the
    // number of records, here 1, followed by the table's name and the device id.
    EXPECT_EQ(raw.Value("Sample", 0, "rc"), Hash("1SampleD"));
    // Numbers and flags are stored as text too; a value bound as an integer or a real would be
    // counted here.
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM Sample WHERE typeof(value) <> 'text'"), 0);
}

TEST_F(WriteableTableTest, UnhashedTableKeepsNoIntegrityRows) {
    Filled(Reload(false)).Save();
    RawDb raw(PathOf("table.db"));
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM Sample WHERE field IN ('kestrum', 'rc')"), 0);
    // Field protection does not depend on the table's hashed flag, so this row is the same as in a
    // hashed table.
    EXPECT_EQ(raw.Value("Sample", 1, "h_flag"), Hash("TrueflagD"));
}

TEST_F(WriteableTableTest, SaveWritesOnlyChangedFieldsAndAnUnchangedRecordNoRows) {
    auto& record = Filled(Reload());
    record.Save();
    {
        // The inner scope ends this trace before the next one starts on the same connection.
        StatementTrace trace(db->Connection());
        record.Save();
        // A save opens and commits its transaction even when it finds nothing to write.
        EXPECT_EQ(trace.Statements(), (std::vector<std::string>{"BEGIN;", "COMMIT;"}));
    }
    record.coins = SafeInt(13);
    StatementTrace trace(db->Connection());
    record.Save();
    // The one update is the row of coins. That field has no hash row, and the number of records is
    // the same, so no integrity row needs rewriting.
    EXPECT_EQ(trace.CountStartingWith("UPDATE"), 1);
    EXPECT_EQ(trace.CountStartingWith("INSERT"), 0);
    EXPECT_EQ(RawDb(PathOf("table.db")).Value("Sample", 1, "coins"), "13");
}

TEST_F(WriteableTableTest, SaveAllRewritesEveryField) {
    auto& record = Filled(Reload());
    record.Save();
    StatementTrace trace(db->Connection());
    record.SaveAll();
    // One update per stored member and per protected member's hash.
    EXPECT_EQ(trace.CountStartingWith("UPDATE"), 14);
}

TEST_F(WriteableTableTest, ANulledTextKeepsItsOldRow) {
    auto& record = Filled(Reload());
    record.Save();
    // A save passes over a null text instead of removing its row, so clearing a text this way does
    // not last beyond the next load.
    record.note.reset();
    record.Save();
    EXPECT_EQ(Reload().GetObjectById<SampleRecord>(1)->note, "it's");
}

TEST_F(WriteableTableTest, ProtectedValueChangedOutsideTakesItsRollbackText) {
    Filled(Reload()).Save();
    {
        RawDb raw(PathOf("table.db"));
        // The hash row still belongs to "True", so the load finds that value and hash no longer
        // agree.
        raw.Exec("UPDATE Sample SET value = 'False' WHERE id = 1 AND field = 'flag';");
        // Here the value itself is untouched. A missing hash row counts as a mismatch just like a
        // wrong one.
        raw.Exec("DELETE FROM Sample WHERE id = 1 AND field = 'h_expiry';");
    }
    auto& loaded = *Reload().GetObjectById<SampleRecord>(1);
    EXPECT_TRUE(table->WasAbuseChange());
    EXPECT_TRUE(loaded.flag);  // rollback "True", not the stored "False"
    // The rollback text "MaxDateTime" is turned into this date when it is read.
    EXPECT_EQ(loaded.expiry, DBTable::MaxFutureDateTime());
    // Not repaired by the load; a Save with an unchanged member leaves the row, SaveAll fixes it.
    loaded.Save();
    EXPECT_EQ(RawDb(PathOf("table.db")).Value("Sample", 1, "flag"), "False");
    loaded.SaveAll();
    EXPECT_EQ(RawDb(PathOf("table.db")).Value("Sample", 1, "flag"), "True");
    // SaveAll has also put back the deleted hash row of expiry; without it this load would raise
    // the flag again.
    EXPECT_FALSE(Reload().WasAbuseChange());
}

// The "rc" row is the hash for two records. Each case makes the number of records found on load
// differ from that, or takes the row away: one record left, three records present, or no hash to
// compare with.
TEST_F(WriteableTableTest, RecordCountHashCatchesRemovedAndAddedRecords) {
    auto& t = Reload();
    Filled(t).Save();
    Filled(t).Save();
    struct Case {
        const char* name;
        const char* sql;
    } cases[] = {
        {"record removed", "DELETE FROM Sample WHERE id = 2;"},
        {"record added", "INSERT INTO Sample VALUES(9, 'id', '9');"},
        {"meta row removed", "DELETE FROM Sample WHERE id = 0;"},
    };
    // Every case starts from these bytes, so the damage of one does not carry over into the next.
    // The read happens with the connection open and needs the saves to be in the main database
    // file already.
    std::string before = ReadBytes(PathOf("table.db"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        table.reset();
        // The connection must be closed before the file is replaced; SQLite does not expect an
        // open database to change underneath it.
        db->Close();
        std::ofstream(PathOf("table.db"), std::ios::binary | std::ios::trunc) << before;
        RawDb(PathOf("table.db")).Exec(c.sql);
        db->Open(PathOf("table.db"), false);
        auto& loaded = Reload();
        EXPECT_TRUE(loaded.WasAbuseChange());
        // A wrong count raises the flag but does not stop the records from loading.
        EXPECT_NE(loaded.GetObjectById<SampleRecord>(1), nullptr);
    }
}

// The record count behind the count hash is kept between saves rather than counted for each new
// record; whatever changed the file in between, the hash written must match what a load counts.
TEST_F(WriteableTableTest, KeptRecordCountFollowsEveryChangeToTheFile) {
    auto& t = Reload();
    for (int i = 0; i < 3; ++i) Filled(t).Save();
    t.DeleteObject(2);
    Filled(t).Save();
    {
        // Another connection, as a second running copy would, adds a record and its count hash.
        RawDb other(PathOf("table.db"));
        other.Exec("INSERT INTO Sample VALUES(40, 'id', '40');");
    }
    // The insert left the "rc" row as it was. Adding one to the kept count would give 3 + 1 = 4,
    // while the file now holds 5 records with number 40, so this save has to count afresh or the
    // next load would report a change.
    Filled(t).Save();
    EXPECT_FALSE(Reload().WasAbuseChange());
    // Three saved, one deleted, one saved, one added from outside, one saved: 3 - 1 + 1 + 1 + 1 =
    // 5.
    EXPECT_EQ(table->Count(), 5);
}

TEST_F(WriteableTableTest, AutomaticAndExplicitIds) {
    auto& t = Reload();
    EXPECT_EQ(t.MakeNewObject<SampleRecord>().id, 1);
    EXPECT_EQ(t.MakeNewObject<SampleRecord>().id, 2);
    EXPECT_EQ(t.MakeNewObject<SampleRecord>(57).id, 57);
    // An id given by the caller does not move the automatic numbering, which goes on with 3 and
    // not 58.
    EXPECT_EQ(t.MakeNewObject<SampleRecord>().id, 3);
    // A duplicate id is refused before anything is added, so the count below stays at 4.
    EXPECT_THROW(t.MakeNewObject<SampleRecord>(57), DBException);
    EXPECT_EQ(t.Count(), 4);
    EXPECT_EQ(t.GetObjectByIndex<SampleRecord>(-1), nullptr);
    EXPECT_EQ(t.GetObjectByIndex<SampleRecord>(t.Count()), nullptr);
    // Records are indexed in the order they were made, 1, 2, 57, 3. Sorted by id, 57 would be at
    // index 3.
    EXPECT_EQ(t.IndexOf(57), 2);
    EXPECT_EQ(t.IndexOf(58), -1);
    // Record 1 exists but has another type. That is an error, whereas an id that is not there
    // gives null.
    EXPECT_THROW(t.GetObjectById<UserDeviceRecord>(1), DBInvalidCastException);
    // Nothing reaches the file before a save.
    EXPECT_EQ(RawDb(PathOf("table.db")).Count("SELECT COUNT(*) FROM Sample"), 0);
}

TEST_F(WriteableTableTest, DeletesKeepTheRecordCountHashTrue) {
    auto& t = Reload();
    Filled(t).Save();
    Filled(t).Save();
    // Deleting an id that does not exist does nothing, and DeletedIds below does not list it
    // either.
    t.DeleteObject(42);
    EXPECT_EQ(t.Count(), 2);
    t.DeleteObject(1);
    EXPECT_EQ(t.Count(), 1);
    EXPECT_EQ(t.DeletedIds(), std::vector<int>{1});
    EXPECT_EQ(RawDb(PathOf("table.db")).Count("SELECT COUNT(*) FROM Sample WHERE id = 1"), 0);
    // The delete itself wrote the hash for the one record left, with no save in between.
    EXPECT_FALSE(Reload().WasAbuseChange());
    EXPECT_EQ(table->Count(), 1);
    table->DeleteAll();
    EXPECT_EQ(Reload().Count(), 0);
    EXPECT_FALSE(table->WasAbuseChange());
}

// A write that fails midway: a trigger refuses the second field's row.
struct FailingSaveCase {
    const char* name;
    // True when the test opens a transaction first, so that the failing save runs nested inside
    // it.
    bool insideCallersTransaction;
};

class FailingSave : public WriteableTableTest,
                    public ::testing::WithParamInterface<FailingSaveCase> {};

TEST_P(FailingSave, RollsBackRestoresTheDepthAndLaterSavesCommit) {
    auto& record = Filled(Reload());
    // The rows must exist before the trigger does: the next save then updates them, and updates
    // are what the trigger looks for.
    record.Save();
    RawDb(PathOf("table.db"))
        .Exec(
            "CREATE TRIGGER refuse BEFORE UPDATE ON Sample WHEN NEW.field = 'ratio' "
            "BEGIN SELECT RAISE(ABORT, 'disk said no'); END;");
    record.level = 8;  // written first
    record.ratio = 0.5f;
    if (GetParam().insideCallersTransaction) db->BeginTransaction();
    // Taken after the caller's transaction has begun, so the save must undo its own level and
    // leave the caller's alone.
    const int depth = db->TransactionDepth();
    EXPECT_THROW(record.Save(), DBException);
    EXPECT_EQ(db->TransactionDepth(), depth);
    // The failed save did not end the caller's transaction, so that remains the caller's job.
    if (GetParam().insideCallersTransaction) db->RollbackTransaction();
    EXPECT_EQ(RawDb(PathOf("table.db")).Value("Sample", 1, "level"), "-3");
    // The record holds what the file holds again, the member written before the failure too.
    EXPECT_EQ(record.level, -3);
    EXPECT_FLOAT_EQ(record.ratio, 0.1f);

    // This is a second connection writing to the same file, so no transaction may still be open on
    // the first.
    RawDb(PathOf("table.db")).Exec("DROP TRIGGER refuse;");
    record.level = 8;
    record.ratio = 0.5f;
    record.Save();
    RawDb raw(PathOf("table.db"));
    EXPECT_EQ(raw.Value("Sample", 1, "level"), "8");  // not skipped by the change tracking
    EXPECT_EQ(raw.Value("Sample", 1, "ratio"), "0.5");
}

INSTANTIATE_TEST_SUITE_P(Cases, FailingSave,
                         ::testing::Values(FailingSaveCase{"OwnTransaction", false},
                                           FailingSaveCase{"CallersTransaction", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WriteableTableTest, FailedFirstSaveOfANewRecordIsRetriedInFull) {
    // Since id comes last in the field order, the trigger lets rows of the other fields through
    // first, and the rollback has something to remove.
    auto& record = Filled(Reload());
    RawDb(PathOf("table.db"))
        .Exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON Sample WHEN NEW.field = 'id' "
            "BEGIN SELECT RAISE(ABORT, 'no'); END;");
    EXPECT_THROW(record.Save(), DBException);
    EXPECT_EQ(RawDb(PathOf("table.db")).Count("SELECT COUNT(*) FROM Sample"), 0);
    RawDb(PathOf("table.db")).Exec("DROP TRIGGER refuse;");
    // After the rollback the record must still count as new. If it were taken for a stored one,
    // this save would look for changes and leave rows out.
    record.Save();
    EXPECT_EQ(RawDb(PathOf("table.db")).Value("Sample", 0, "rc"), Hash("1SampleD"));
    EXPECT_FALSE(Reload().WasAbuseChange());
}

TEST_F(WriteableTableTest, SavingOnAClosedConnectionWritesNothing) {
    auto& record = Filled(Reload());
    db->Close();
    // A save without an open connection is silently skipped. The check after reopening shows that
    // it is not kept for later either.
    EXPECT_NO_THROW(record.Save());
    db->Open(PathOf("table.db"), false);
    EXPECT_EQ(RawDb(PathOf("table.db")).Count("SELECT COUNT(*) FROM Sample"), 0);
}

TEST_F(WriteableTableTest, ExportWritesTypedValuesInFieldOrderWithoutNulls) {
    auto& t = Reload();
    auto& record = Filled(t);
    record.note.reset();
    // The record was never saved: the export is made from the records in memory, not from the
    // file.
    auto json = t.ExportToJSON();
    ASSERT_TRUE(json.is_array());
    ASSERT_EQ(json.size(), 1u);
    const auto& object = json[0];
    EXPECT_FALSE(object.contains("note"));
    EXPECT_FALSE(object.contains("scratch"));
    EXPECT_TRUE(object["flag"].is_boolean());
    EXPECT_EQ(object["level"], -3);
    EXPECT_EQ(object["big"], int64_t{1} << 40);
    EXPECT_TRUE(object["ratio"].is_number_float());
    // The float is exported as the short decimal 0.1. Widened directly to a double, it would read
    // 0.10000000149 and fail here.
    EXPECT_DOUBLE_EQ(object["ratio"].get<double>(), 0.1);
    EXPECT_EQ(object["when"], 62135596800.0);
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    // This needs a JSON type that keeps the order of insertion. With sorted keys the first would
    // be "big" and the last "when".
    EXPECT_EQ(keys.front(), "level");
    EXPECT_EQ(keys.back(), "id");
}

TEST_F(WriteableTableTest, ImportReplacesTheRecordsAndExportImportRoundTrips) {
    auto& t = Reload();
    Filled(t).Save();
    auto& second = Filled(t);
    second.note = "second";
    second.Save();
    auto exported = t.ExportToJSON();
    t.DeleteAll();
    Filled(t).Save();  // replaced by the import
    t.ImportFromJSON(exported);
    EXPECT_EQ(t.ExportToJSON(), exported);
    // The import has written its records to the file by itself; no Save is called here.
    EXPECT_EQ(Reload().ExportToJSON(), exported);
    EXPECT_FALSE(table->WasAbuseChange());
    // Automatic numbering goes on after the imported ids 1 and 2.
    EXPECT_EQ(table->MakeNewObject<SampleRecord>().id, 3);
}

TEST_F(WriteableTableTest, ImportOfNullEmptiesTheTable) {
    auto& t = Reload();
    Filled(t).Save();
    // A JSON null counts as an empty list, and the stored rows go as well as the records in
    // memory.
    t.ImportFromJSON(nullptr);
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(Reload().Count(), 0);
}

TEST_F(WriteableTableTest, ImportSkipsObjectsWithoutIdAndStopsAtANonObject) {
    auto& t = Reload();
    auto json = WriteableDBTable2::Json::parse(
        R"([{"id": 4, "level": 2, "note": "a"}, {"level": 5}, {"id": 6, "flag": true},
            "not an object", {"id": 8}])");
    // Objects are handled in order: 4 is taken, the one without an id is skipped, 6 is taken, and
    // the string ends the import before 8 is reached. What was taken up to then stays, in memory
    // and in the file.
    EXPECT_THROW(t.ImportFromJSON(json), DBInvalidCastException);
    EXPECT_EQ(t.Count(), 2);
    auto& loaded = Reload();
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.GetObjectById<SampleRecord>(4)->level, 2);
    EXPECT_TRUE(loaded.GetObjectById<SampleRecord>(6)->flag);
    EXPECT_EQ(loaded.GetObjectById<SampleRecord>(8), nullptr);
    EXPECT_FALSE(loaded.WasAbuseChange());

    // An id that is present but not a number is an error of format and is not skipped like a
    // missing one.
    EXPECT_THROW(loaded.ImportFromJSON(WriteableDBTable2::Json::parse(R"([{"id": "x"}])")),
                 DBFormatException);
}

TEST_F(WriteableTableTest, ATextThatDoesNotConvertEndsTheLoad) {
    Filled(Reload()).Save();
    table.reset();
    // The field coins has no hash row, so there is no rollback text to step in and the load has to
    // convert "lots" as it stands.
    RawDb(PathOf("table.db")).Exec("UPDATE Sample SET value = 'lots' WHERE field = 'coins';");
    try {
        DBTable::Create<SampleTable>(db, true);
        FAIL() << "the load went through";
    } catch (const DBFormatException& e) {
        EXPECT_NE(std::string(e.what()).find("coins"), std::string::npos) << e.what();
    }
    // A load that throws must still give back the queries it registered on the connection.
    EXPECT_EQ(db->RegisteredQueryCount(), 0u);
}

TEST_F(WriteableTableTest, ReadOnlyLoaderReadsOneColumnPerMember) {
    class Level : public DBRecord {
      public:
        explicit Level(DBTable& t) : DBRecord(t) {}
        static std::vector<DBFieldInfo> DbFields() {
            // The 10 is the offset added to the number read, so a stored 3 loads as 13.
            return Then({DBFieldInfo::Of(&Level::stars, {"stars", 10, false, "", false}),
                         DBFieldInfo::Of(&Level::open, {"open", false}),
                         DBFieldInfo::Of(&Level::title, {"title", false})},
                        DBRecord::DbFields());
        }
        SafeInt stars;
        bool open = false;
        DBText title;
    };
    db->Exec("CREATE TABLE Levels (stars INTEGER, open INTEGER, title TEXT, id INTEGER);");
    db->Exec("INSERT INTO Levels VALUES (3, 1, 'first', 1), (NULL, 2, NULL, 2);");
    auto levels = DBTable::Create<DBTable>(db, "Levels", DBRowType::Of<Level>(), true, false);
    ASSERT_EQ(levels->Count(), 2);
    auto* first = levels->GetRecordById<Level>(1);
    EXPECT_EQ(first->stars.GetValue(), 13);  // plus the offset
    EXPECT_TRUE(first->open);
    EXPECT_EQ(first->title, "first");
    auto* second = levels->GetRecordById<Level>(2);
    // A NULL column leaves the member at its default; the offset is not added.
    EXPECT_EQ(second->stars.GetValue(), 0);
    EXPECT_FALSE(second->open);  // 2 is not 1
    EXPECT_EQ(second->title, std::nullopt);
    // The export is written from the loaded members and not from the raw columns: 13 includes the
    // offset, and the NULL stars come out as 0, while a null text stays NULL.
    EXPECT_EQ(levels->GetSQLExportQuery(),
              "INSERT INTO Levels (stars,open,title,id) VALUES (13,True,'first',1), "
              "(0,False,NULL,2);");
}

}  // namespace
}  // namespace unbroken::testing
