// One prepared statement of an SQLiteDB2 connection: binds by position, steps through rows and
// hands out column values by name, refusing a value whose SQLite type is not the one asked for.
// Released, the statement goes back to its connection for reuse.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace unbroken {

class SQLiteDB2;

class SQLiteQuery2 {
  public:
    // SQLite's fundamental type codes.
    static constexpr int TypeInteger = 1, TypeFloat = 2, TypeText = 3, TypeBlob = 4, TypeNull = 5;

    SQLiteQuery2(SQLiteDB2& sqliteDb, const std::string& query);
    // A statement still registered is released quietly; errors are only reported by Release.
    ~SQLiteQuery2();
    SQLiteQuery2(const SQLiteQuery2&) = delete;
    SQLiteQuery2& operator=(const SQLiteQuery2&) = delete;

    bool Step();
    int ChangeCount() const;
    void Reset();
    void Release();
    bool IsReleased() const { return vm == nullptr; }

    void Bind(const std::string& str) { BindAt(str, -1); }
    void Bind(const char* str) { BindAt(std::string(str), -1); }
    void Bind(int integer) { BindAt(integer, -1); }
    void Bind(int64_t integer) { BindAt(integer, -1); }
    void Bind(double real) { BindAt(real, -1); }
    void Bind(const std::vector<uint8_t>& blob) { BindAt(blob, -1); }
    void BindNull() { BindNullAt(-1); }
    void BindAt(const std::string& str, int bindAt);
    void BindAt(int integer, int bindAt);
    void BindAt(int64_t integer, int bindAt);
    void BindAt(double real, int bindAt);
    void BindAt(const std::vector<uint8_t>& blob, int bindAt);
    void BindNullAt(int bindAt);

    const std::vector<std::string>& Names() const { return columnNames; }
    int GetFieldIndex(const std::string& field) const;
    int GetFieldType(const std::string& field) const;
    bool IsNULL(const std::string& field) const;
    std::string GetString(const std::string& field) const;
    int GetInt(const std::string& field) const;
    int64_t GetLong(const std::string& field) const;
    float GetFloat(const std::string& field) const;
    double GetDouble(const std::string& field) const;
    std::vector<uint8_t> GetBlob(const std::string& field) const;

  private:
    int NextBindPosition(int bindAt);
    void CheckBind(int result, const char* message) const;
    int ColumnOfType(const std::string& field, int type, const char* message) const;

    SQLiteDB2* sqlDb;
    sqlite3* db;
    sqlite3_stmt* vm = nullptr;
    std::string text;
    std::vector<std::string> columnNames;
    std::vector<int> columnTypes;
    int bindIndex = 1;
};

}  // namespace unbroken
