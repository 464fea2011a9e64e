// The SQLite access layer: opening, statement building, binds, typed getters, nested transactions
// and statement release, on real files.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "PersistenceFixture.h"
#include "engine/Log.h"
#include "persistence/DBException.h"
#include "persistence/SQLiteDB2.h"
#include "persistence/SQLiteQuery2.h"

namespace unbroken::testing {
namespace {

// Runs SQLiteDB2 and its queries on real files and pins down their results, exact error texts and
// counters. MessageOf turns a DBException into its text and gives an empty one when the call does
// not throw, so a single comparison covers success and failure; other exceptions pass through. The
// fixture opens a fresh database with a small table for each test, and the transaction cases run
// as a table of steps with the state expected after each. RawDb and StatementTrace check from
// outside what reached the file or the connection.
std::string MessageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const DBException& e) {
        return e.what();
    }
    return "";
}

// Column v has no declared type, so SQLite stores each value as it is given and the typed getters
// see its real type. The primary key on k gives the tests a constraint to violate and a parent for
// a foreign key.
class SQLiteLayerTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        db.Open(PathOf("layer.db"), true);
        db.Exec("CREATE TABLE t (k TEXT PRIMARY KEY, v);");
    }
    SQLiteDB2 db;
};

TEST_F(SQLiteLayerTest, OpenCreatesUtf8FileAndRefusesASecondOpen) {
    auto query = db.PrepareQuery("PRAGMA encoding;");
    ASSERT_TRUE(query->Step());
    EXPECT_EQ(query->GetString("encoding"), "UTF-8");
    query->Release();
    // An open object refuses even its own path, so a caller has to Close before opening again.
    EXPECT_EQ(MessageOf([&] { db.Open(PathOf("layer.db"), true); }),
              "DB: '" + PathOf("layer.db") + "' already opened");
}

// Built on the plain folder fixture, because these cases need an SQLiteDB2 that has never been
// opened. One path does not exist and may not be created; the other is a directory, which SQLite
// cannot open as a database even with create allowed.
TEST_F(TempFolderTest, OpenFailuresLeaveTheObjectClosedAndTheFileAlone) {
    std::filesystem::create_directories(PathOf("folder.db"));
    struct Case {
        std::string file;
        bool create;
        std::string message;
    } cases[] = {
        {PathOf("missing.db"), false, "DB: '" + PathOf("missing.db") + "' no such db"},
        {PathOf("folder.db"), true, "DB: '" + PathOf("folder.db") + "' open error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string before = std::filesystem::is_regular_file(c.file) ? ReadBytes(c.file) : "";
        SQLiteDB2 db;
        EXPECT_EQ(MessageOf([&] { db.Open(c.file, c.create); }), c.message);
        EXPECT_EQ(db.Connection(), nullptr);
        if (std::filesystem::is_regular_file(c.file)) {
            EXPECT_TRUE(ReadBytes(c.file) == before) << "the file was changed";
        }
    }
    // The refused open must not leave a new file behind, or the next start would take it for a
    // profile.
    EXPECT_FALSE(std::filesystem::exists(PathOf("missing.db")));
}

TEST_F(SQLiteLayerTest, QuotesInFormatArgumentsAreDoubledAndReadBackUnchanged) {
    for (std::string text : {"it's", "''", "a'b'c", "no quote", ""}) {
        db.Exec("DELETE FROM t;");
        // The quotes around {0} belong to the statement, and formatting doubles only those inside
        // the argument: it's becomes 'it''s' in the SQL and is read back as it's. The number goes
        // in without quotes and stays an integer.
        db.Exec("INSERT INTO t (k, v) VALUES('{0}', {1});", DBArgs{text, 7});
        auto query = db.Query("SELECT k, v FROM t WHERE k = '{0}'", DBArgs{text});
        ASSERT_TRUE(query->Step()) << text;
        EXPECT_EQ(query->GetString("k"), text);
        EXPECT_EQ(query->GetInt("v"), 7);
        EXPECT_FALSE(query->Step());
        query->Release();
    }
}

// An index may be used more than once, null gives no text at all, and doubled braces stand for
// literal ones, so {{x}} comes out as {x}. An index past the last argument, such as {1} with one
// argument, throws, and so does a placeholder that is not a number.
TEST(SQLiteFormat, ArgumentsTakeTheirStoredTexts) {
    EXPECT_EQ(SQLiteDB2::FormatQuery("{0}|{1}|{2}|{3}|{4}|{{x}}|{0}",
                                     DBArgs{-5, int64_t{1} << 40, 12.5f, true, nullptr}),
              "-5|1099511627776|12.5|True||{x}|-5");
    EXPECT_THROW(SQLiteDB2::FormatQuery("{1}", DBArgs{1}), DBFormatException);
    EXPECT_THROW(SQLiteDB2::FormatQuery("{x}", DBArgs{1}), DBFormatException);
}

// Crosses six getters with six columns to show that nothing is converted: GetInt refuses the text
// '123', and GetFloat refuses the integer 42. The numbers are SQLite's own type codes, from 1 for
// an integer to 5 for NULL, and no getter here accepts NULL.
TEST_F(SQLiteLayerTest, TypedGettersAcceptOnlyTheirOwnSQLiteType) {
    auto query = db.PrepareQuery(
        "SELECT 42 AS i, 1.5 AS f, 'text' AS s, x'0102' AS b, NULL AS n, '123' AS digits");
    ASSERT_TRUE(query->Step());
    struct Getter {
        const char* message;
        int type;
        std::function<void(const std::string&)> read;
    } getters[] = {
        {"SQLite wrong field type (expecting string) : ", 3, [&](auto& f) { query->GetString(f); }},
        {"SQLite wrong field type (expecting int) : ", 1, [&](auto& f) { query->GetInt(f); }},
        {"SQLite wrong field type (expecting long) : ", 1, [&](auto& f) { query->GetLong(f); }},
        {"SQLite wrong field type (expecting float) : ", 2, [&](auto& f) { query->GetFloat(f); }},
        {"SQLite wrong field type (expecting double) : ", 2, [&](auto& f) { query->GetDouble(f); }},
        {"SQLite wrong field type (expecting byte[]) : ", 4, [&](auto& f) { query->GetBlob(f); }},
    };
    std::pair<std::string, int> columns[] = {{"i", 1}, {"f", 2}, {"s", 3},
                                             {"b", 4}, {"n", 5}, {"digits", 3}};
    for (const auto& getter : getters) {
        for (const auto& entry : columns) {
            const std::string& column = entry.first;
            const int type = entry.second;
            SCOPED_TRACE(std::string(getter.message) + column);
            EXPECT_EQ(query->GetFieldType(column), type);
            // Only the matching type reads without an error. GetInt on column f, for example, must
            // give "SQLite wrong field type (expecting int) : f".
            std::string expected = type == getter.type ? "" : getter.message + column;
            EXPECT_EQ(MessageOf([&] { getter.read(column); }), expected);
        }
    }
    EXPECT_EQ(query->GetInt("i"), 42);
    EXPECT_EQ(query->GetLong("i"), 42);
    EXPECT_FLOAT_EQ(query->GetFloat("f"), 1.5f);
    EXPECT_EQ(query->GetString("digits"), "123");
    EXPECT_EQ(query->GetBlob("b"), (std::vector<uint8_t>{1, 2}));
    EXPECT_TRUE(query->IsNULL("n"));
    // Column names are matched with their case, so "I" does not find the column i.
    EXPECT_EQ(MessageOf([&] { query->GetInt("I"); }), "SQLite unknown field name: I");
    query->Release();
}

// Step returns true only while there is a row: at once false for the empty table, and false on the
// second call for COUNT, which yields exactly one row. The column is known by its alias, not by
// the expression.
TEST_F(SQLiteLayerTest, AliasNamesTheColumnAndStepEndsAfterTheLastRow) {
    auto empty = db.PrepareQuery("SELECT k FROM t;");
    EXPECT_FALSE(empty->Step());
    empty->Release();
    db.Exec("INSERT INTO t (k) VALUES('a'), ('b');");
    auto query = db.PrepareQuery("SELECT COUNT(*) AS cnt123 FROM t;");
    ASSERT_TRUE(query->Step());
    EXPECT_EQ(query->Names(), std::vector<std::string>{"cnt123"});
    EXPECT_EQ(query->GetInt("cnt123"), 2);
    EXPECT_FALSE(query->Step());
    query->Release();
}

// Bind fills the next position, starting at 1. Reset moves that position back to 1 but keeps the
// bound values, as sqlite3_reset does, so the second run overwrites a and c and still reads 2 in
// b.
TEST_F(SQLiteLayerTest, AutomaticBindPositionsAdvanceAndResetStartsAgainAtOne) {
    auto query = db.PrepareQuery("SELECT ? AS a, ? AS b, ? AS c");
    query->Bind("one");
    query->Bind(2);
    query->Bind(3.5);
    ASSERT_TRUE(query->Step());
    EXPECT_EQ(query->GetString("a"), "one");
    EXPECT_EQ(query->GetInt("b"), 2);
    EXPECT_DOUBLE_EQ(query->GetDouble("c"), 3.5);
    query->Reset();
    query->Bind("again");
    // BindAt takes the value first and the position second.
    query->BindAt(int64_t{9}, 3);
    ASSERT_TRUE(query->Step());
    EXPECT_EQ(query->GetString("a"), "again");
    EXPECT_EQ(query->GetInt("b"), 2);  // bound before the reset, still bound
    EXPECT_EQ(query->GetLong("c"), 9);
    query->Release();
}

// Four arguments meet four placeholders, but the bool is logged and skipped without using a
// position. So "x" lands in a, null in b and the empty blob in c, while d is never bound and reads
// as NULL.
TEST_F(SQLiteLayerTest, BindArgumentsBindInOrderAndAnUnsupportedTypeOnlyLogs) {
    engine::LogCapture log;
    auto query = db.PrepareQuery("SELECT ? AS a, ? AS b, ? AS c, ? AS d", std::nullopt,
                                 DBArgs{true, std::string("x"), nullptr, std::vector<uint8_t>{}});
    ASSERT_TRUE(query->Step());
    EXPECT_TRUE(log.ContainsError("DB: bind error, not supported type: bool"));
    EXPECT_EQ(query->GetString("a"), "x");  // the bool did not take a position
    EXPECT_TRUE(query->IsNULL("b"));
    EXPECT_EQ(query->GetFieldType("c"), SQLiteQuery2::TypeBlob);  // an empty blob is a blob
    EXPECT_TRUE(query->IsNULL("d"));
    query->Release();
}

// A syntax error is reported when the statement is prepared, a broken constraint only when it is
// stepped, and each has its own message prefix. In both cases no statement may stay registered,
// since the caller never received one to release.
TEST_F(SQLiteLayerTest, PrepareAndStepFailuresCarryTheirMessages) {
    EXPECT_EQ(MessageOf([&] { db.PrepareQuery("SELEC 1"); }),
              "Error with prepare query! error:near \"SELEC\": syntax error");
    db.Exec("INSERT INTO t (k) VALUES('a');");
    EXPECT_EQ(MessageOf([&] { db.Exec("INSERT INTO t (k) VALUES('a');"); }),
              "SQLite step fail! error: UNIQUE constraint failed: t.k");
    // The failed statement was finalized with its owner, not left in the registry.
    EXPECT_EQ(db.RegisteredQueryCount(), 0u);
}

// Close releases statements that callers still hold; the query objects stay valid enough to answer
// IsReleased. A second Close does nothing, and the same object can then be opened again, here
// without create because the file exists.
TEST_F(SQLiteLayerTest, CloseReleasesEveryRegisteredStatementAndIsSafeTwice) {
    auto first = db.PrepareQuery("SELECT 1");
    auto second = db.PrepareQuery("SELECT 2");
    EXPECT_EQ(db.RegisteredQueryCount(), 2u);
    db.Close();
    EXPECT_EQ(db.RegisteredQueryCount(), 0u);
    EXPECT_TRUE(first->IsReleased());
    EXPECT_TRUE(second->IsReleased());
    EXPECT_EQ(db.Connection(), nullptr);
    db.Close();
    db.Open(PathOf("layer.db"), false);
    EXPECT_NE(db.Connection(), nullptr);
}

// A released statement is handed out again for the same text: reset, with nothing bound, seeing
// the schema as it is now; one still in use is not shared; the kept ones are bounded and go with
// the connection.
TEST_F(SQLiteLayerTest, AReleasedStatementIsReusedFreshAndTheKeptOnesAreBounded) {
    // The set-up's own statements are kept already.
    const size_t before = db.KeptStatementCount();
    // Follows one text through its life: prepared, released into the kept set, then taken out
    // again by the next PrepareQuery with the same text.
    auto bound = db.PrepareQuery("SELECT ? AS x");
    bound->Bind(5);
    ASSERT_TRUE(bound->Step());
    EXPECT_EQ(bound->GetInt("x"), 5);
    bound->Release();
    EXPECT_EQ(db.KeptStatementCount(), before + 1);
    auto again = db.PrepareQuery("SELECT ? AS x");
    EXPECT_EQ(db.KeptStatementCount(), before) << "taken, not copied";
    ASSERT_TRUE(again->Step());
    EXPECT_TRUE(again->IsNULL("x")) << "the earlier value is not bound any more";
    // A second statement of the same text while the first is still stepping.
    db.Exec("INSERT INTO t (k, v) VALUES('a', 1), ('b', 2);");
    // Two live statements of one text must each have their own cursor: inner moves on to "b" while
    // outer still stands on "a".
    auto outer = db.PrepareQuery("SELECT k FROM t ORDER BY k");
    ASSERT_TRUE(outer->Step());
    auto inner = db.PrepareQuery("SELECT k FROM t ORDER BY k");
    ASSERT_TRUE(inner->Step());
    ASSERT_TRUE(inner->Step());
    EXPECT_EQ(inner->GetString("k"), "b");
    EXPECT_EQ(outer->GetString("k"), "a");
    inner->Release();
    outer->Release();
    again->Release();
    // The insert's statement is kept too.
    EXPECT_EQ(db.KeptStatementCount(), before + 3) << "one kept per text";
    // The table changes shape after its statement was kept.
    db.PrepareQuery("SELECT * FROM t")->Release();
    db.Exec("ALTER TABLE t ADD COLUMN w;");
    // Names must come from the statement as it is now; a column list remembered from before the
    // ALTER would lack w.
    auto all = db.PrepareQuery("SELECT * FROM t");
    ASSERT_TRUE(all->Step());
    EXPECT_EQ(all->Names(), (std::vector<std::string>{"k", "v", "w"}));
    all->Release();
    // Every pass uses a different text, ten more than the limit, so the count has to stop at the
    // limit instead of growing with the number of texts.
    for (size_t i = 0; i < SQLiteDB2::KeptStatementLimit + 10; ++i)
        db.PrepareQuery("SELECT " + std::to_string(i))->Release();
    EXPECT_EQ(db.KeptStatementCount(), SQLiteDB2::KeptStatementLimit);
    sqlite3* connection = db.Connection();
    // Asks SQLite itself for a prepared statement, which shows that the kept ones are live on the
    // connection. Close has to finalize them, because sqlite3_close refuses a connection that
    // still has statements.
    ASSERT_NE(sqlite3_next_stmt(connection, nullptr), nullptr);
    db.Close();
    EXPECT_EQ(db.KeptStatementCount(), 0u);
    db.Open(PathOf("layer.db"), false);
    // Has to be prepared on the new connection: a statement belongs to the connection that made it
    // and cannot outlive it.
    auto reopened = db.PrepareQuery("SELECT COUNT(*) AS n FROM t");
    ASSERT_TRUE(reopened->Step());
    EXPECT_EQ(reopened->GetInt("n"), 2);
    reopened->Release();
}

// One transaction call and what must hold right after it.
struct TransactionStep {
    char call;  // 'B'egin, 'E'nd, 'R'ollback
    std::string error;
    int depth;
    int begins, commits, rollbacks;  // statements issued so far
};

struct TransactionCase {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    std::string name;
    std::vector<TransactionStep> steps;
};

class TransactionRules : public SQLiteLayerTest,
                         public ::testing::WithParamInterface<TransactionCase> {};

TEST_P(TransactionRules, OnlyTheOutermostLevelReachesTheDatabase) {
    // Attached after the set-up, so the statements that created the table are not counted. It is
    // destroyed before the fixture closes the connection.
    StatementTrace trace(db.Connection());
    for (const auto& step : GetParam().steps) {
        SCOPED_TRACE(std::string(1, step.call) + " to depth " + std::to_string(step.depth));
        std::string message = MessageOf([&] {
            if (step.call == 'B') db.BeginTransaction();
            if (step.call == 'E') db.EndTransaction();
            if (step.call == 'R') db.RollbackTransaction();
        });
        // Checked after failing calls too, because a call that throws may still change the depth.
        EXPECT_EQ(message, step.error);
        EXPECT_EQ(db.TransactionDepth(), step.depth);
        EXPECT_EQ(trace.CountStartingWith("BEGIN"), step.begins);
        EXPECT_EQ(trace.CountStartingWith("COMMIT"), step.commits);
        EXPECT_EQ(trace.CountStartingWith("ROLLBACK"), step.rollbacks);
    }
}

// Each step reads as call, error, depth, then the BEGIN, COMMIT and ROLLBACK statements seen since
// the case began. In the nested rollback, 'R' at depth 2 throws and lowers the depth to 1 without
// sending ROLLBACK, so the following 'E' is the outermost end and commits.
INSTANTIATE_TEST_SUITE_P(
    Table, TransactionRules,
    ::testing::Values(TransactionCase{"NestedPairIssuesOneBeginAndCommitsAtTheSecondEnd",
                                      {{'B', "", 1, 1, 0, 0},
                                       {'B', "", 2, 1, 0, 0},
                                       {'E', "", 1, 1, 0, 0},
                                       {'E', "", 0, 1, 1, 0}}},
                      TransactionCase{"NestedRollbackFailsAndLowersTheDepth",
                                      {{'B', "", 1, 1, 0, 0},
                                       {'B', "", 2, 1, 0, 0},
                                       {'R', "DB: you can't use nested rollback", 1, 1, 0, 0},
                                       {'E', "", 0, 1, 1, 0}}},
                      TransactionCase{"OutermostRollback",
                                      {{'B', "", 1, 1, 0, 0}, {'R', "", 0, 1, 0, 1}}},
                      TransactionCase{"EndWithoutTransactionFailsAndBeginStillWorks",
                                      {{'E', "DB: unexpected EndTransaction", 0, 0, 0, 0},
                                       {'B', "", 1, 1, 0, 0},
                                       {'E', "", 0, 1, 1, 0}}},
                      TransactionCase{"RollbackWithoutTransactionFails",
                                      {{'R', "DB: unexpected RollbackTransaction", 0, 0, 0, 0}}}),
    [](const auto& info) { return info.param.name; });

// The refused inner rollback leaves the outer transaction open with its work intact, so a caller
// that catches the exception and ends normally saves the row.
TEST_F(SQLiteLayerTest, NestedRollbackRollsNothingBack) {
    db.BeginTransaction();
    db.Exec("INSERT INTO t (k) VALUES('kept');");
    db.BeginTransaction();
    EXPECT_THROW(db.RollbackTransaction(), DBException);
    db.EndTransaction();
    // A second connection sees only committed data, so finding the row proves that the COMMIT
    // happened.
    RawDb raw(PathOf("layer.db"));
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM t WHERE k = 'kept'"), 1);
}

TEST_F(SQLiteLayerTest, AFailedBeginOrCommitLeavesTheDepthTrue) {
    // Starts a transaction behind the object's back: its depth is still 0, so BeginTransaction
    // sends a BEGIN that SQLite refuses. The depth must stay 0, or the next real begin would be
    // taken for a nested one and send nothing.
    sqlite3_exec(db.Connection(), "BEGIN;", nullptr, nullptr, nullptr);
    EXPECT_EQ(MessageOf([&] { db.BeginTransaction(); }),
              "SQLite step fail! error: cannot start a transaction within a transaction");
    EXPECT_EQ(db.TransactionDepth(), 0);
    sqlite3_exec(db.Connection(), "ROLLBACK;", nullptr, nullptr, nullptr);

    // A deferred foreign key makes COMMIT itself fail while the transaction stays open.
    db.Exec("PRAGMA foreign_keys = ON;");
    db.Exec("CREATE TABLE child (p TEXT REFERENCES t(k) DEFERRABLE INITIALLY DEFERRED);");
    db.BeginTransaction();
    db.Exec("INSERT INTO child (p) VALUES('nobody');");
    EXPECT_EQ(MessageOf([&] { db.EndTransaction(); }),
              "SQLite step fail! error: FOREIGN KEY constraint failed");
    // SQLite keeps the transaction open after this failure, so the depth stays at 1 and the
    // rollback below counts as the outermost one and is really sent.
    EXPECT_EQ(db.TransactionDepth(), 1);
    db.RollbackTransaction();
    EXPECT_EQ(db.TransactionDepth(), 0);
    RawDb raw(PathOf("layer.db"));
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM child"), 0);
}

// The connection is checked before the depth: on a closed object, end and rollback answer "not
// ready" and not the "unexpected" error they give at depth 0.
TEST(SQLiteClosed, TransactionCallsOnAClosedConnectionAreNotReady) {
    SQLiteDB2 db;
    EXPECT_EQ(MessageOf([&] { db.BeginTransaction(); }), "DB: not ready");
    EXPECT_EQ(MessageOf([&] { db.EndTransaction(); }), "DB: not ready");
    EXPECT_EQ(MessageOf([&] { db.RollbackTransaction(); }), "DB: not ready");
}

}  // namespace
}  // namespace unbroken::testing
