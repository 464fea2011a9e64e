// Connection, statement building and nested transactions on SQLite's C interface.
#include "persistence/SQLiteDB2.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "common/TextFormat.h"
#include "engine/Log.h"
#include "persistence/DBException.h"
#include "persistence/SQLiteQuery2.h"
#include "persistence/StoredText.h"

namespace unbroken {
namespace {

// Inside a quoted SQL literal a single quote is written twice, so O'Neil comes out as O''Neil. The
// surrounding quotes are not added here; the template has to supply them.
std::string DoubledQuotes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

// Gives the text that replaces one {n} placeholder. Visiting calls the overload of the exact type
// held, so a bool is not taken for an int. Null becomes an empty text, not the SQL word NULL; a
// real NULL has to be bound.
std::string ArgText(const DBArg& arg) {
    struct {
        std::string operator()(std::nullptr_t) const { return {}; }
        std::string operator()(const std::string& s) const { return DoubledQuotes(s); }
        std::string operator()(int v) const { return StoredText::FromInt(v); }
        std::string operator()(int64_t v) const { return StoredText::FromInt(v); }
        std::string operator()(float v) const { return StoredText::FromFloat(v); }
        std::string operator()(double v) const { return StoredText::FromDouble(v); }
        std::string operator()(bool v) const { return StoredText::FromBool(v); }
        std::string operator()(const std::vector<uint8_t>&) const {
            throw DBException("DB: a blob can't be a format argument, bind it");
        }
    } visitor;
    return std::visit(visitor, arg);
}

// Binds one value at the query's next automatic position.
void BindArg(SQLiteQuery2& query, const DBArg& arg) {
    struct {
        SQLiteQuery2& q;
        void operator()(std::nullptr_t) const { q.BindNull(); }
        void operator()(const std::string& s) const { q.Bind(s); }
        void operator()(int v) const { q.Bind(v); }
        void operator()(int64_t v) const { q.Bind(v); }
        // SQLite stores reals as doubles, so a float is widened first: 0.1f is stored as about
        // 0.10000000149. Widening loses nothing, and GetFloat narrows back to the same float.
        void operator()(float v) const { q.Bind(static_cast<double>(v)); }
        void operator()(double v) const { q.Bind(v); }
        void operator()(const std::vector<uint8_t>& b) const { q.Bind(b); }
        void operator()(bool) const {
            engine::Log::Error("DB: bind error, not supported type: bool");
        }
    } visitor{query};
    std::visit(visitor, arg);
}

}  // namespace

SQLiteDB2::~SQLiteDB2() {
    Dispose();
}

// One object holds one connection at a time, so an open one has to be closed before Open is called
// again. Failures leave _db null.
void SQLiteDB2::Open(const std::string& filename, bool createIfNotExist) {
    if (_db) throw DBException("DB: '" + filename + "' already opened");
    std::error_code ignored;
    // sqlite3_open would create a missing file, so existence is tested beforehand. The error_code
    // overload returns false for a path that can't be examined, which then is reported as a
    // DBException too.
    if (!createIfNotExist && !std::filesystem::exists(filename, ignored))
        throw DBException("DB: '" + filename + "' no such db");
    if (sqlite3_open(filename.c_str(), &_db) != SQLITE_OK) {
        // sqlite3_open hands out a handle even on failure; it must still be closed.
        sqlite3_close(_db);
        _db = nullptr;
        throw DBException("DB: '" + filename + "' open error");
    }
    // A second running copy of the game holds the file's lock only while it writes a record;
    // waiting briefly for it turns most clashes into a short pause instead of a failed save.
    sqlite3_busy_timeout(_db, BusyTimeoutMs);
    _filename = filename;
    _currentQueries.clear();
    _transactions = 0;
    try {
        // A failure here must not leave the connection half open.
        Exec("PRAGMA encoding = \"UTF-8\";");
    } catch (...) {
        Close();
        throw;
    }
}

// The order matters: releasing the live queries puts their statements among the kept ones, and
// these are finalized next, before the connection closes. Closing a connection that is not open
// does nothing.
void SQLiteDB2::Close() {
    if (!_db) return;
    ReleaseAllQueries();
    // A statement left unfinalized keeps the connection from closing.
    FinalizeKeptStatements();
    sqlite3_close(_db);
    _db = nullptr;
    _transactions = 0;
}

// Runs from the destructor, so a failing Close is logged and not thrown on. The flag makes a
// second call, such as the destructor after an explicit Dispose, do nothing.
void SQLiteDB2::Dispose() {
    if (_disposed) return;
    _disposed = true;
    try {
        Close();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("DB: close error: ") + e.what());
    }
}

// SQLite does not nest BEGIN, so inner levels are only counted. Two calls of BeginTransaction and
// two of EndTransaction take the depth 0, 1, 2, 1, 0, with BEGIN sent at the first step and COMMIT
// at the last.
void SQLiteDB2::BeginTransaction() {
    if (!_db) throw DBException("DB: not ready");
    // The depth only changes once the statement has succeeded: a BEGIN or COMMIT that fails must
    // leave the counter telling the truth about the connection.
    if (_transactions == 0) Exec("BEGIN;");
    ++_transactions;
}

void SQLiteDB2::EndTransaction() {
    if (!_db) throw DBException("DB: not ready");
    if (_transactions == 0) throw DBException("DB: unexpected EndTransaction");
    // If COMMIT throws, for instance because the file is busy, the depth stays 1 and the caller
    // can still try again or roll back.
    if (_transactions == 1) Exec("COMMIT;");
    --_transactions;
}

// Only the outermost level can undo work. At depth 2 a call lowers the depth to 1 and throws with
// the transaction still open, so the outer level has to end it or roll it back.
void SQLiteDB2::RollbackTransaction() {
    if (!_db) throw DBException("DB: not ready");
    if (_transactions == 0) throw DBException("DB: unexpected RollbackTransaction");
    if (_transactions > 1) {
        --_transactions;
        throw DBException("DB: you can't use nested rollback");
    }
    _transactions = 0;
    // After a full disk or an I/O error SQLite may already have rolled the transaction back
    // itself; a ROLLBACK then would only fail with "no transaction is active".
    if (sqlite3_get_autocommit(_db)) return;
    Exec("ROLLBACK;");
}

void SQLiteDB2::RegisterQuery(SQLiteQuery2* qr) {
    _currentQueries.push_back(qr);
}

// A query that is not in the list is ignored.
void SQLiteDB2::UnregisterQuery(SQLiteQuery2* qr) {
    auto it = std::find(_currentQueries.begin(), _currentQueries.end(), qr);
    if (it != _currentQueries.end()) _currentQueries.erase(it);
}

// A kept statement leaves the map when it is handed out, so two live queries of the same text
// never share one statement. The caller then owns it.
sqlite3_stmt* SQLiteDB2::TakeStatement(const std::string& text) {
    if (auto kept = _keptStatements.find(text); kept != _keptStatements.end()) {
        sqlite3_stmt* statement = kept->second;
        _keptStatements.erase(kept);
        return statement;
    }
    sqlite3_stmt* statement = nullptr;
    // Only the first SQL statement of the text is compiled. An empty text succeeds but yields a
    // null statement, so the caller sees null in that case as well.
    if (sqlite3_prepare_v2(_db, text.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

// Takes over ownership. Resetting does not clear bound values, so they are cleared here; otherwise
// the next user of the text could run with old ones.
void SQLiteDB2::KeepStatement(const std::string& text, sqlite3_stmt* statement) {
    sqlite3_clear_bindings(statement);
    // The size is tested first, so with 64 kept the emplace is not tried. When two queries of one
    // text were live together, the first released is kept and the second finalized.
    if (_keptStatements.size() >= KeptStatementLimit ||
        !_keptStatements.emplace(text, statement).second)
        sqlite3_finalize(statement);
}

void SQLiteDB2::FinalizeKeptStatements() {
    for (auto& [text, statement] : _keptStatements) sqlite3_finalize(statement);
    _keptStatements.clear();
}

void SQLiteDB2::ReleaseAllQueries() {
    // Release unregisters the query and so erases from _currentQueries; looping over a copy keeps
    // the iteration valid. The query objects stay with their owners, with no statement left.
    auto queries = _currentQueries;
    for (auto* query : queries) query->Release();
    _currentQueries.clear();
}

// Uses no connection. A mismatch between placeholders and arguments surfaces as DBFormatException,
// whereas a blob argument throws a plain DBException from ArgText, before the try block.
std::string SQLiteDB2::FormatQuery(const std::string& queryFormat, const DBArgs& args) {
    std::vector<std::string> texts;
    texts.reserve(args.size());
    for (const DBArg& arg : args) texts.push_back(ArgText(arg));
    try {
        return FormatText(queryFormat, texts, PlaceholderCheck::Strict);
    } catch (const std::invalid_argument& e) {
        throw DBFormatException(std::string("DB: ") + e.what());
    }
}

std::unique_ptr<SQLiteQuery2> SQLiteDB2::PrepareQuery(const std::string& queryFormat,
                                                      const std::optional<DBArgs>& queryFormatArgs,
                                                      const std::optional<DBArgs>& queryBindArgs) {
    // Without format arguments the template is used unchanged, braces included; an empty list
    // still sends it through FormatQuery.
    auto query = std::make_unique<SQLiteQuery2>(
        *this, queryFormatArgs ? FormatQuery(queryFormat, *queryFormatArgs) : queryFormat);
    // Values fill positions 1, 2, 3 and so on. If a bind throws, the unique_ptr destroys the
    // query, which finalizes its statement.
    if (queryBindArgs)
        for (const auto& arg : *queryBindArgs) BindArg(*query, arg);
    return query;
}

// The statement has not run yet: the caller calls Step before reading the first row.
std::unique_ptr<SQLiteQuery2> SQLiteDB2::Query(const std::string& queryFormat,
                                               const std::optional<DBArgs>& queryFormatArgs,
                                               const std::optional<DBArgs>& queryBindArgs) {
    return PrepareQuery(queryFormat, queryFormatArgs, queryBindArgs);
}

int SQLiteDB2::Exec(const std::string& queryFormat, const std::optional<DBArgs>& queryFormatArgs,
                    const std::optional<DBArgs>& queryBindArgs) {
    auto query = PrepareQuery(queryFormat, queryFormatArgs, queryBindArgs);
    // One step runs an insert, update or delete to its end. If it throws, Release is skipped and
    // the query's destructor finalizes the statement, so a failed one is not kept for reuse.
    query->Step();
    int changes = query->ChangeCount();
    query->Release();
    return changes;
}

}  // namespace unbroken
