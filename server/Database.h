// The server's SQLite database: one connection, statements with bound values.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace palomir {

/// A value bound to or read from a statement.
using SqlValue = std::variant<std::nullptr_t, int64_t, double, std::string, std::vector<uint8_t>>;

/// One prepared statement. Values are always bound, never written into the text.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const SqlValue& value);
    Statement& BindAll(std::span<const SqlValue> values);
    /// Moves to the next row; false when there is none.
    bool Step();
    /// Runs a statement that returns no rows.
    void Run();
    /// Makes the statement ready to run again, with its bindings cleared.
    void Reset();

    bool IsNull(int column) const;
    int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    std::vector<uint8_t> Blob(int column) const;

private:
    sqlite3* db;
    sqlite3_stmt* statement = nullptr;
};

/// The connection. Every use holds `Lock()`; a write that must be whole runs in `Transaction`.
/// Errors throw `std::runtime_error`.
class Database {
public:
    explicit Database(const std::string& path);
    ~Database();

    void Execute(std::string_view sql);
    std::unique_ptr<Statement> Prepare(std::string_view sql);
    int64_t LastInsertId() const;
    int Changes() const;

    std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock(mutex); }

    /// Runs `work` inside BEGIN IMMEDIATE … COMMIT; rolls back and rethrows when it throws.
    template<class F>
    void Transaction(F&& work)
    {
        auto lock = Lock();
        Execute("BEGIN IMMEDIATE");
        try {
            work();
            Execute("COMMIT");
        } catch (...) {
            Execute("ROLLBACK");
            throw;
        }
    }

private:
    sqlite3* db = nullptr;
    std::recursive_mutex mutex;
};

} // namespace palomir
