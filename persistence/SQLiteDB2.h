// One open SQLite connection: opening and closing the file, statements built from a template and
// arguments, the registry of statements not yet released, and nested transactions of which only
// the outermost level reaches the database. A released statement is kept, reset, for the next
// statement of the same text: parsing the text again was most of the cost of a profile's
// first start (each field written is an update and an insert).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace unbroken {

class SQLiteQuery2;

// A statement argument. bool is accepted as a format argument ("True"/"False") but is not a type
// SQLite binds, so binding one only logs an error.
using DBArg = std::variant<std::nullptr_t, std::string, int, int64_t, float, double,
                           std::vector<uint8_t>, bool>;
using DBArgs = std::vector<DBArg>;

class SQLiteDB2 {
  public:
    // How long a statement waits for a lock another connection holds before it fails as busy.
    static constexpr int BusyTimeoutMs = 1000;

    SQLiteDB2() = default;
    ~SQLiteDB2();
    SQLiteDB2(const SQLiteDB2&) = delete;
    SQLiteDB2& operator=(const SQLiteDB2&) = delete;

    void Open(const std::string& filename, bool createIfNotExist);
    void Close();
    void Dispose();
    sqlite3* Connection() const { return _db; }
    bool IsOpen() const { return _db != nullptr; }
    const std::string& Filename() const { return _filename; }

    void BeginTransaction();
    void EndTransaction();
    void RollbackTransaction();
    int TransactionDepth() const { return _transactions; }

    void RegisterQuery(SQLiteQuery2* qr);
    void UnregisterQuery(SQLiteQuery2* qr);
    void ReleaseAllQueries();
    size_t RegisteredQueryCount() const { return _currentQueries.size(); }

    // How many released statements are kept for reuse at most.
    static constexpr size_t KeptStatementLimit = 64;
    // A kept statement of exactly this text (reset, no values bound), else a newly prepared one;
    // null when the text does not prepare (SQLite's message is on the connection).
    sqlite3_stmt* TakeStatement(const std::string& text);
    // Keeps a reset statement for the next TakeStatement of its text, or finalizes it when one
    // of that text is kept already or the limit is reached.
    void KeepStatement(const std::string& text, sqlite3_stmt* statement);
    size_t KeptStatementCount() const { return _keptStatements.size(); }

    // Placeholders {n} of the template take the format arguments, strings with their single
    // quotes doubled; bind arguments are then bound in order at the automatic positions.
    std::unique_ptr<SQLiteQuery2> PrepareQuery(const std::string& queryFormat,
                                               const std::optional<DBArgs>& queryFormatArgs = {},
                                               const std::optional<DBArgs>& queryBindArgs = {});
    std::unique_ptr<SQLiteQuery2> Query(const std::string& queryFormat,
                                        const std::optional<DBArgs>& queryFormatArgs = {},
                                        const std::optional<DBArgs>& queryBindArgs = {});
    // Prepares, steps once, releases; returns the number of rows changed.
    int Exec(const std::string& queryFormat, const std::optional<DBArgs>& queryFormatArgs = {},
             const std::optional<DBArgs>& queryBindArgs = {});

    static std::string FormatQuery(const std::string& queryFormat, const DBArgs& args);

  private:
    void FinalizeKeptStatements();

    sqlite3* _db = nullptr;
    std::string _filename;
    std::vector<SQLiteQuery2*> _currentQueries;
    std::unordered_map<std::string, sqlite3_stmt*> _keptStatements;
    int _transactions = 0;
    bool _disposed = false;
};

}  // namespace unbroken
