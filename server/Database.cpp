#include "server/Database.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace palomir {

namespace {

constexpr int CACHE_KIBIBYTES = 32 << 10;

[[noreturn]] void Fail(sqlite3* db, std::string_view what)
{
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

} // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db(db)
{
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK) {
        Fail(db, "prepare");
    }
}

Statement::~Statement()
{
    sqlite3_finalize(statement);
}

Statement& Statement::Bind(int index, const SqlValue& value)
{
    int result = SQLITE_OK;
    if (std::holds_alternative<std::nullptr_t>(value)) {
        result = sqlite3_bind_null(statement, index);
    } else if (auto* number = std::get_if<int64_t>(&value)) {
        result = sqlite3_bind_int64(statement, index, *number);
    } else if (auto* real = std::get_if<double>(&value)) {
        result = sqlite3_bind_double(statement, index, *real);
    } else if (auto* text = std::get_if<std::string>(&value)) {
        result = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                                   SQLITE_TRANSIENT);
    } else {
        const auto& blob = std::get<std::vector<uint8_t>>(value);
        result = sqlite3_bind_blob64(statement, index, blob.data(), blob.size(), SQLITE_TRANSIENT);
    }
    if (result != SQLITE_OK) {
        Fail(db, "bind");
    }
    return *this;
}

Statement& Statement::BindAll(std::span<const SqlValue> values)
{
    for (size_t i = 0; i < values.size(); ++i) {
        Bind(static_cast<int>(i + 1), values[i]);
    }
    return *this;
}

bool Statement::Step()
{
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    Fail(db, "step");
}

void Statement::Run()
{
    while (Step()) {
    }
}

void Statement::Reset()
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

bool Statement::IsNull(int column) const
{
    return sqlite3_column_type(statement, column) == SQLITE_NULL;
}

int64_t Statement::Int(int column) const
{
    return sqlite3_column_int64(statement, column);
}

double Statement::Real(int column) const
{
    return sqlite3_column_double(statement, column);
}

std::string Statement::Text(int column) const
{
    const auto* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

std::vector<uint8_t> Statement::Blob(int column) const
{
    const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(statement, column));
    const auto size = static_cast<size_t>(sqlite3_column_bytes(statement, column));
    return data ? std::vector<uint8_t>(data, data + size) : std::vector<uint8_t>();
}

Database::Database(const std::string& path)
{
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("cannot open the database " + path + ": " + message);
    }
    sqlite3_busy_timeout(db, 5000);
    // Every acknowledged write must survive a killed process or a lost power supply.
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=FULL");
    Execute("PRAGMA foreign_keys=ON");
    // The gallery's searches read every world's row; they should find them in memory.
    Execute("PRAGMA cache_size=-" + std::to_string(CACHE_KIBIBYTES));
}

Database::~Database()
{
    sqlite3_close(db);
}

void Database::Execute(std::string_view sql)
{
    char* error = nullptr;
    const std::string text(sql);
    if (sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("sql: " + message);
    }
}

std::unique_ptr<Statement> Database::Prepare(std::string_view sql)
{
    return std::make_unique<Statement>(db, sql);
}

int64_t Database::LastInsertId() const
{
    return sqlite3_last_insert_rowid(db);
}

int Database::Changes() const
{
    return sqlite3_changes(db);
}

} // namespace palomir
