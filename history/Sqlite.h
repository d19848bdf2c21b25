#pragma once
// A thin RAII layer over the SQLite C library: a connection, a prepared statement and a scoped
// transaction. Failures throw SqliteError carrying SQLite's extended result code, so callers can
// tell a damaged file from a full disk or a read-only one. Our own wrapper rather than a packaged
// C++ one: it is small, it keeps the exact codes, and it needs nothing beyond libsqlite3.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tavolen::history {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& what)
        : std::runtime_error(what),
          m_code(code)
    {}
    int code() const { return m_code; }  // extended result code
    int primaryCode() const { return m_code & 0xff; }

private:
    int m_code;
};

class Database {
public:
    // Immutable: read without locks or a shared-memory index, for a file on a read-only medium
    // where none can be created; a journal left beside it is not read.
    enum class Mode { ReadWriteCreate, ReadOnly, Immutable };

    // Opens the file; throws on failure. Waits up to `busyTimeoutMs` for another connection's lock.
    Database(const std::string& path, Mode mode, int busyTimeoutMs);
    Database() = default;  // closed
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one or more statements without results.
    void Execute(const std::string& sql);
    // The first column of the first row, for PRAGMAs and counts.
    std::int64_t QueryInt(const std::string& sql);
    std::string QueryText(const std::string& sql);

    bool IsReadOnly() const;
    std::int64_t LastInsertId() const;
    // Rows changed by the latest INSERT, UPDATE or DELETE.
    std::int64_t Changes() const;
    sqlite3* handle() const { return m_db; }

    // Throws SqliteError for `code` unless it is SQLITE_OK.
    void Check(int code, const char* what) const;

private:
    sqlite3* m_db = nullptr;
};

class Statement {
public:
    Statement(Database& db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are numbered from 1, as in SQL.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, double value);
    Statement& Bind(int index, const std::string& value);
    template <typename T>
    Statement& Bind(int index, const std::optional<T>& value)
    {
        return value ? Bind(index, *value) : BindNull(index);
    }
    Statement& BindNull(int index);

    // True while a row is available; false when done.
    bool Step();
    // Runs a statement that returns no rows, then resets it for another use.
    void Run();
    void Reset();

    // Columns are numbered from 0.
    bool IsNull(int column) const;
    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    // At most `maxBytes` of the text, cut where a UTF-8 character starts.
    std::string Text(int column, std::size_t maxBytes) const;
    // The text where SQLite holds it, without a copy: valid until the next Step or Reset.
    std::string_view TextView(int column) const;
    // The type the value has in the file, whatever the column's declared type.
    bool IsInt(int column) const;
    bool IsReal(int column) const;
    bool IsText(int column) const;
    std::optional<std::int64_t> OptionalInt(int column) const;
    std::optional<double> OptionalReal(int column) const;
    std::optional<std::string> OptionalText(int column) const;

private:
    Database& m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// A write transaction is BEGIN IMMEDIATE: the write lock is taken at once (waiting up to the busy
// timeout), so two copies of the program never deadlock upgrading a read. A read transaction
// sees one consistent picture. Rolled back unless committed.
class Transaction {
public:
    enum class Kind { Write, Read };
    explicit Transaction(Database& db, Kind kind = Kind::Write);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& m_db;
    bool m_open = true;
};

}  // namespace tavolen::history
