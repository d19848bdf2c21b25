/*
 * Opens SQLite files, runs SQL on them and turns failing result codes into SqliteError. Statement
 * and Transaction keep a reference to their Database and report errors through its Check, so it
 * must outlive them and not be moved while they exist. A statement is prepared once, then bound,
 * stepped and read column by column; after Run or Reset it can be bound again. A Transaction
 * begins in its constructor and rolls back in its destructor unless Commit succeeded.
 */
#include "history/Sqlite.h"

#include <sqlite3.h>

#include <cstdio>
#include <utility>

namespace tavolen::history {
namespace {

// Escapes what has a meaning in a URI; otherwise SQLite would end the name at '?' or '#' and
// decode '%'. For example, "a?b.db" becomes "file:a%3Fb.db?immutable=1".
std::string ImmutableUri(const std::string& path)
{
    std::string uri = "file:";
    // Unsigned, so that the bytes of a non-ASCII UTF-8 character (0x80 and up) do not count as
    // below 0x20 and pass unchanged.
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

Database::Database(const std::string& path, Mode mode, int busyTimeoutMs)
{
    int flags = SQLITE_OPEN_READONLY;
    std::string name = path;
    if (mode == Mode::ReadWriteCreate)
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    else if (mode == Mode::Immutable) {
        flags |= SQLITE_OPEN_URI;
        name = ImmutableUri(path);
    }
    // NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not use one
    // Database at the same time.
    const int rc = sqlite3_open_v2(name.c_str(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A handle is returned even on failure and must be closed.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        const int code = m_db ? sqlite3_extended_errcode(m_db) : rc;
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw SqliteError(code, "open " + path + ": " + message);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
}

Database::~Database()
{
    if (m_db)
        sqlite3_close_v2(m_db);
}

Database::Database(Database&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
{}

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        if (m_db)
            sqlite3_close_v2(m_db);
        m_db = std::exchange(other.m_db, nullptr);
    }
    return *this;
}

// The message and extended code are those of the connection's latest error, so this must follow
// the failing call before any other call on the connection. SQLITE_ROW and SQLITE_DONE pass too.
void Database::Check(int code, const char* what) const
{
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE)
        throw SqliteError(sqlite3_extended_errcode(m_db), std::string(what) + ": " + sqlite3_errmsg(m_db));
}

void Database::Execute(const std::string& sql)
{
    Check(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr), sql.c_str());
}

// Gives 0 for no row and for NULL alike, so neither can be told from a stored 0.
std::int64_t Database::QueryInt(const std::string& sql)
{
    Statement statement(*this, sql);
    return statement.Step() ? statement.Int(0) : 0;
}

std::string Database::QueryText(const std::string& sql)
{
    Statement statement(*this, sql);
    return statement.Step() ? statement.Text(0) : std::string();
}

bool Database::IsReadOnly() const
{
    return sqlite3_db_readonly(m_db, "main") == 1;
}

std::int64_t Database::LastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

std::int64_t Database::Changes() const
{
    return sqlite3_changes64(m_db);
}

// Compiles only the first statement in `sql`. If this throws, the destructor does not run, but
// SQLite leaves m_stmt null on failure, so nothing leaks.
Statement::Statement(Database& db, const std::string& sql)
    : m_db(db)
{
    m_db.Check(sqlite3_prepare_v2(db.handle(), sql.c_str(), static_cast<int>(sql.size()), &m_stmt, nullptr),
               sql.c_str());
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement& Statement::Bind(int index, std::int64_t value)
{
    m_db.Check(sqlite3_bind_int64(m_stmt, index, value), "bind");
    return *this;
}

Statement& Statement::Bind(int index, double value)
{
    m_db.Check(sqlite3_bind_double(m_stmt, index, value), "bind");
    return *this;
}

Statement& Statement::Bind(int index, const std::string& value)
{
    m_db.Check(sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT),
               "bind");
    return *this;
}

Statement& Statement::BindNull(int index)
{
    m_db.Check(sqlite3_bind_null(m_stmt, index), "bind");
    return *this;
}

bool Statement::Step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_db.Check(rc, sqlite3_sql(m_stmt));
    return false;
}

void Statement::Run()
{
    while (Step()) {}
    Reset();
}

// Clears the bindings as well: a parameter not bound again is NULL in the next run, not its former
// value.
void Statement::Reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

bool Statement::IsNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

std::int64_t Statement::Int(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double Statement::Real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

std::string Statement::Text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // The size is asked for after the text, because fetching the text may convert the value and so
    // change its size.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column))) : std::string();
}

std::string Statement::Text(int column, std::size_t maxBytes) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    if (!text)
        return {};
    std::size_t size = static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column));
    if (size > maxBytes) {
        size = maxBytes;
        // Steps back while the first byte left out continues a character. "aé" is 61 C3 A9: with
        // maxBytes 2, byte 2 is A9, so size drops to 1 and the result is "a".
        while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
            --size;
    }
    return std::string(text, size);
}

std::string_view Statement::TextView(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)))
                : std::string_view();
}

bool Statement::IsInt(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_INTEGER;
}

bool Statement::IsReal(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_FLOAT;
}

bool Statement::IsText(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_TEXT;
}

std::optional<std::int64_t> Statement::OptionalInt(int column) const
{
    return IsNull(column) ? std::nullopt : std::optional(Int(column));
}

std::optional<double> Statement::OptionalReal(int column) const
{
    return IsNull(column) ? std::nullopt : std::optional(Real(column));
}

std::optional<std::string> Statement::OptionalText(int column) const
{
    return IsNull(column) ? std::nullopt : std::optional(Text(column));
}

Transaction::Transaction(Database& db, Kind kind)
    : m_db(db)
{
    m_db.Execute(kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction()
{
    // Calls SQLite directly and ignores the result, since Execute could throw from a destructor.
    // SQLite may already have rolled back by itself after an error.
    if (m_open)
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit()
{
    m_db.Execute("COMMIT");
    // Reached only when COMMIT succeeded; if it throws, m_open stays true and the destructor rolls
    // back.
    m_open = false;
}

}  // namespace tavolen::history
