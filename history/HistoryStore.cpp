#include "history/HistoryStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "history/Schema.h"

namespace tavolen::history {
namespace {

namespace fs = std::filesystem;

bool IsDamage(int primaryCode)
{
    return primaryCode == SQLITE_NOTADB || primaryCode == SQLITE_CORRUPT;
}

// Whether quick_check finds damage. It also reports values its CHECK and NOT NULL constraints
// forbid; those are no damage: the pages are sound, and the reading passes over such rows.
bool FailsQuickCheck(Database& db, std::string& finding)
{
    Statement check(db, "PRAGMA quick_check");
    while (check.Step()) {
        const std::string line = check.Text(0);
        if (line == "ok" || line.starts_with("CHECK constraint failed") || line.starts_with("NULL value in"))
            continue;
        finding = line;
        return true;
    }
    return false;
}

bool Exists(const std::string& path)
{
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// What a window can show of a text, in bytes of UTF-8; a file written by something else may
// hold megabytes in one. Zero: the text whole.
constexpr std::size_t kShownTextBytes = 256;

// The runs and answers listed, as many as anyone could look through; the rest are left unread.
constexpr int kMaxListedRuns = 100000;
constexpr int kMaxListedAnswers = 10000;

// A run's columns as a file at `version` has them. A file that could not be brought up to date (a
// read-only medium, a full disk) is still shown, a column added since as the step adding it fills
// it in for runs kept before.
std::string RunColumns(std::int64_t version)
{
    std::string columns =
        "r.id, r.started, r.ended, r.program_version, r.output_name, r.output_rate, r.volume, r.ear, r.highest, "
        "r.rate_trials, r.rate_correct, r.estimate, r.estimate_low, r.estimate_high, r.answer_count, ";
    columns += version >= 2 ? "r.kind, " : std::string("'") + kKindOfOldRuns + "' AS kind, ";
    columns += version >= 3 ? "r.no_estimate" : "NULL AS no_estimate";
    return columns;
}

constexpr const char* kAnswerColumns = "number, answered_at, frequency, tones, pattern, answer, is_right";

// Values that make sense: of the types the schema gives and in range. Anything else came from
// outside the program (another tool, a damaged backup), and its row is passed over, not shown.
bool IntAtLeast(const Statement& row, int column, std::int64_t least)
{
    return row.IsInt(column) && row.Int(column) >= least;
}

bool NullOrText(const Statement& row, int column)
{
    return row.IsNull(column) || row.IsText(column);
}

bool NullOrFinite(const Statement& row, int column)
{
    return row.IsNull(column) || row.IsInt(column) || (row.IsReal(column) && std::isfinite(row.Real(column)));
}

std::string TextOf(const Statement& row, int column, std::size_t maxBytes)
{
    return maxBytes ? row.Text(column, maxBytes) : row.Text(column);
}

std::optional<std::string> OptionalTextOf(const Statement& row, int column, std::size_t maxBytes)
{
    return row.IsNull(column) ? std::nullopt : std::optional(TextOf(row, column, maxBytes));
}

// Whether the run in a row of RunColumns makes sense.
bool RunMakesSense(const Statement& row)
{
    return row.IsInt(0) && row.IsText(1) && row.IsText(2) && row.IsText(3) && NullOrText(row, 4) &&
           (row.IsNull(5) || IntAtLeast(row, 5, 1)) && IntAtLeast(row, 6, 0) && NullOrText(row, 7) &&
           IntAtLeast(row, 8, 0) && IntAtLeast(row, 9, 0) && IntAtLeast(row, 10, 0) && row.Int(10) <= row.Int(9) &&
           NullOrFinite(row, 11) && NullOrFinite(row, 12) && NullOrFinite(row, 13) && IntAtLeast(row, 14, 0) &&
           NullOrText(row, 15) && NullOrText(row, 16);
}

// The run in the row, each text cut to `maxBytes`; nothing when its values make no sense.
std::optional<RunSummary> RunFrom(const Statement& row, std::size_t maxBytes)
{
    if (!RunMakesSense(row))
        return std::nullopt;
    RunSummary run;
    run.id = row.Int(0);
    run.started = TextOf(row, 1, maxBytes);
    run.ended = TextOf(row, 2, maxBytes);
    run.setting.programVersion = TextOf(row, 3, maxBytes);
    run.setting.outputName = OptionalTextOf(row, 4, maxBytes);
    run.setting.outputRate = row.OptionalInt(5);
    run.setting.volume = row.Int(6);
    run.setting.ear = OptionalTextOf(row, 7, maxBytes);
    run.figures.highest = row.Int(8);
    run.figures.rateTrials = row.Int(9);
    run.figures.rateCorrect = row.Int(10);
    run.figures.estimate = row.OptionalReal(11);
    run.figures.estimateLow = row.OptionalReal(12);
    run.figures.estimateHigh = row.OptionalReal(13);
    run.answers = row.Int(14);
    run.setting.kind = OptionalTextOf(row, 15, maxBytes);
    run.figures.noEstimate = OptionalTextOf(row, 16, maxBytes);
    return run;
}

std::optional<AnsweredQuestion> AnswerFrom(const Statement& row, std::size_t maxBytes)
{
    const bool sense = IntAtLeast(row, 0, 1) && row.IsText(1) && IntAtLeast(row, 2, 1) && row.IsInt(3) &&
                       row.Int(3) >= 1 && row.Int(3) <= 5 && row.IsText(4) && row.IsInt(5) && row.Int(5) >= 0 &&
                       row.Int(5) <= 5 && row.IsInt(6) && (row.Int(6) == 0 || row.Int(6) == 1);
    if (!sense)
        return std::nullopt;
    AnsweredQuestion answer;
    answer.number = row.Int(0);
    answer.answeredAt = TextOf(row, 1, maxBytes);
    answer.frequency = row.Int(2);
    answer.tones = row.Int(3);
    answer.pattern = TextOf(row, 4, maxBytes);
    answer.answer = row.Int(5);
    answer.right = row.Int(6) != 0;
    return answer;
}

// The ids as the JSON array that json_each reads, so that any number of them is one parameter.
std::string IdArray(std::span<const std::int64_t> ids)
{
    std::string list;
    for (std::int64_t id : ids) {
        list += list.empty() ? '[' : ',';
        list += std::to_string(id);
    }
    return list.empty() ? "[]" : list + "]";
}

constexpr const char* kListOrder = " ORDER BY r.started DESC, r.id DESC LIMIT ";

void InsertAnswer(Database& db, std::int64_t run, const AnsweredQuestion& answer)
{
    Statement insert(db, std::string("INSERT INTO answers (run_id, ") + kAnswerColumns +
                             ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    insert.Bind(1, run)
        .Bind(2, answer.number)
        .Bind(3, answer.answeredAt)
        .Bind(4, answer.frequency)
        .Bind(5, answer.tones)
        .Bind(6, answer.pattern)
        .Bind(7, answer.answer)
        .Bind(8, std::int64_t{answer.right ? 1 : 0});
    insert.Run();
}

void BindFigures(Statement& statement, int first, const RunFigures& figures)
{
    statement.Bind(first, figures.highest)
        .Bind(first + 1, figures.rateTrials)
        .Bind(first + 2, figures.rateCorrect)
        .Bind(first + 3, figures.estimate)
        .Bind(first + 4, figures.estimateLow)
        .Bind(first + 5, figures.estimateHigh)
        .Bind(first + 6, figures.noEstimate);
}

}  // namespace

HistoryStore::HistoryStore(const std::string& path, Clock::time_point now)
    : m_path(path)
{
    Open(now);
    // With the file's own check, once: a window then reads only the runs' values it shows. A
    // failure here is met again, and said, when the runs are listed.
    if (m_db && m_schemaVersion > 0) {
        try {
            CheckRunValues();
        } catch (const SqliteError&) {}
    }
}

void HistoryStore::CheckRunValues()
{
    Database& db = Db();
    m_oddRuns.clear();
    m_writtenRuns.clear();
    Statement select(db, std::string("SELECT ") + RunColumns(m_schemaVersion) + " FROM runs r");
    while (select.Step()) {
        if (!RunMakesSense(select))
            m_oddRuns.insert(select.Int(0));
    }
    m_checkedVersion = db.QueryInt("PRAGMA data_version");
}

void HistoryStore::CheckWrittenRuns()
{
    if (m_writtenRuns.empty())
        return;
    const std::vector<std::int64_t> ids(m_writtenRuns.begin(), m_writtenRuns.end());
    for (std::int64_t id : ids)
        m_oddRuns.erase(id);
    Statement select(Db(), std::string("SELECT ") + RunColumns(m_schemaVersion) +
                               " FROM runs r WHERE r.id IN (SELECT value FROM json_each(?1))");
    select.Bind(1, IdArray(ids));
    while (select.Step()) {
        if (!RunMakesSense(select))
            m_oddRuns.insert(select.Int(0));
    }
    m_writtenRuns.clear();
}

void HistoryStore::Open(Clock::time_point now)
{
    if (m_path.empty()) {
        m_outcome.problem = "no home folder to keep the history in";
        return;
    }
    std::error_code ec;
    const fs::path folder = fs::path(m_path).parent_path();
    fs::create_directories(folder, ec);
    if (ec) {
        m_outcome.problem = folder.string() + ": " + ec.message();
        return;
    }

    // Checked on a connection that cannot write first: closing a writable connection to a file
    // SQLite cannot read deletes its write-ahead log, which belongs with the file moved aside.
    bool checked = false;
    if (Exists(m_path)) {
        try {
            Database probe(m_path, Database::Mode::ReadOnly, kBusyTimeoutMs);
            probe.QueryInt("PRAGMA user_version");
            std::string finding;
            if (FailsQuickCheck(probe, finding))
                throw SqliteError(SQLITE_CORRUPT, "quick_check: " + finding);
            checked = true;
        } catch (const SqliteError& error) {
            // Anything else (a folder that cannot hold the shared-memory index) is for the
            // writable connection below to meet.
            if (IsDamage(error.primaryCode()) && !MoveAside(now))
                return;  // MoveAside said why
        }
    }

    for (int attempt = 0;; ++attempt) {
        try {
            Database db(m_path, Database::Mode::ReadWriteCreate, kBusyTimeoutMs);
            const std::int64_t version = db.QueryInt("PRAGMA user_version");
            if (std::string finding; !checked && FailsQuickCheck(db, finding))
                throw SqliteError(SQLITE_CORRUPT, "quick_check: " + finding);

            m_schemaVersion = version;
            if (version > CurrentSchemaVersion()) {
                // Closed and opened again read-only, so that nothing of this program can change it.
                m_outcome.newerSchema = true;
                db = Database();
                OpenForViewing();
                return;
            }
            if (db.IsReadOnly()) {
                m_db = std::move(db);
                m_outcome.access = StoreAccess::ReadOnly;
                m_outcome.problem = m_path + ": the file cannot be written";
                return;
            }
            try {
                db.QueryText("PRAGMA journal_mode = WAL");
                db.Execute("PRAGMA foreign_keys = ON");
                Migrate(db);
                m_schemaVersion = CurrentSchemaVersion();
                m_outcome.access = StoreAccess::Writable;
            } catch (const SqliteError& error) {
                if (IsDamage(error.primaryCode()))
                    throw;
                // Full disk, read-only medium: what is there can still be viewed.
                m_outcome.access = StoreAccess::ReadOnly;
                m_outcome.problem = error.what();
                m_schemaVersion = db.QueryInt("PRAGMA user_version");
            }
            m_db = std::move(db);
            return;
        } catch (const SqliteError& error) {
            if (IsDamage(error.primaryCode()) && attempt == 0 && MoveAside(now))
                continue;
            if (m_outcome.problem.empty())
                m_outcome.problem = error.what();
            if (!IsDamage(error.primaryCode()))
                OpenForViewing();
            return;
        }
    }
}

// A medium or folder that cannot be written may still be read. A file in WAL mode needs its
// shared-memory index, which a read-only folder cannot hold: then it is read as immutable.
void HistoryStore::OpenForViewing()
{
    if (!Exists(m_path))
        return;
    for (const Database::Mode mode : {Database::Mode::ReadOnly, Database::Mode::Immutable}) {
        try {
            Database db(m_path, mode, kBusyTimeoutMs);
            const std::int64_t version = db.QueryInt("PRAGMA user_version");
            m_schemaVersion = version;
            m_outcome.newerSchema = version > CurrentSchemaVersion();
            m_outcome.access = StoreAccess::ReadOnly;
            m_db = std::move(db);
            return;
        } catch (const SqliteError&) {}
    }
}

bool HistoryStore::MoveAside(Clock::time_point now)
{
    const std::string base = m_path + ".damaged-" + FileStampUtc(now);
    std::string target = base;
    for (int n = 2; Exists(target); ++n)
        target = base + "-" + std::to_string(n);
    if (std::rename(m_path.c_str(), target.c_str()) != 0) {
        m_outcome.problem = m_path + ": cannot be renamed aside: " + std::strerror(errno);
        return false;
    }
    // A journal belongs to the damaged file and goes with it under the name SQLite looks for;
    // the shared-memory index is rebuilt from them and is dropped.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (Exists(m_path + suffix))
            std::rename((m_path + suffix).c_str(), (target + suffix).c_str());
    }
    std::remove((m_path + "-shm").c_str());
    m_outcome.movedAside = target;
    return true;
}

Database& HistoryStore::Db()
{
    if (!m_db)
        throw SqliteError(SQLITE_CANTOPEN, m_outcome.problem);
    return *m_db;
}

Database& HistoryStore::WritableDb()
{
    if (!writable())
        throw SqliteError(SQLITE_READONLY, m_outcome.newerSchema ? "written by a newer version" : m_outcome.problem);
    return *m_db;
}

std::int64_t HistoryStore::StartRun(const RunSetting& setting, const RunFigures& figures, const AnsweredQuestion& first)
{
    Database& db = WritableDb();
    Transaction transaction(db);
    Statement insert(
        db, "INSERT INTO runs (started, ended, program_version, output_name, output_rate, volume, ear, "
            "highest, rate_trials, rate_correct, estimate, estimate_low, estimate_high, no_estimate, answer_count, "
            "kind) VALUES (?1, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, 1, ?14)");
    insert.Bind(1, first.answeredAt)
        .Bind(2, setting.programVersion)
        .Bind(3, setting.outputName)
        .Bind(4, setting.outputRate)
        .Bind(5, setting.volume)
        .Bind(6, setting.ear);
    BindFigures(insert, 7, figures);
    insert.Bind(14, setting.kind);
    insert.Run();
    const std::int64_t run = db.LastInsertId();
    InsertAnswer(db, run, first);
    transaction.Commit();
    m_writtenRuns.insert(run);
    return run;
}

bool HistoryStore::AddAnswer(std::int64_t run, const RunFigures& figures, const AnsweredQuestion& answer)
{
    Database& db = WritableDb();
    Transaction transaction(db);
    Statement update(
        db, "UPDATE runs SET ended = ?1, highest = ?2, rate_trials = ?3, rate_correct = ?4, "
            "estimate = ?5, estimate_low = ?6, estimate_high = ?7, no_estimate = ?8, answer_count = answer_count + 1 "
            "WHERE id = ?9");
    update.Bind(1, answer.answeredAt);
    BindFigures(update, 2, figures);
    update.Bind(9, run);
    update.Run();
    if (db.Changes() == 0)
        return false;
    InsertAnswer(db, run, answer);
    transaction.Commit();
    m_writtenRuns.insert(run);
    return true;
}

std::vector<RunSummary> HistoryStore::ListRuns()
{
    std::vector<RunSummary> runs;
    m_skippedRuns = 0;
    if (m_schemaVersion == 0)
        return runs;
    Statement select(Db(), std::string("SELECT ") + RunColumns(m_schemaVersion) + " FROM runs r" + kListOrder +
                               std::to_string(kMaxListedRuns));
    while (select.Step()) {
        if (std::optional<RunSummary> run = RunFrom(select, kShownTextBytes))
            runs.push_back(std::move(*run));
        else
            ++m_skippedRuns;
    }
    return runs;
}

std::vector<RunPoint> HistoryStore::ListRunPoints()
{
    std::vector<RunPoint> points;
    m_skippedRuns = 0;
    if (m_schemaVersion == 0)
        return points;
    Database& db = Db();
    // The check and the list see one picture of the file.
    Transaction read(db, Transaction::Kind::Read);
    if (!m_checkedVersion || db.QueryInt("PRAGMA data_version") != *m_checkedVersion)
        CheckRunValues();
    else
        CheckWrittenRuns();
    // The order comes from the start-time index alone and the values from the table in the order
    // it keeps them: reading each run through the index would seek the table ten thousand times.
    // `slots` pairs each listed id with its place in the list, by id, as the table gives them;
    // the one read transaction keeps every listed id in the table.
    std::vector<std::pair<std::int64_t, std::size_t>> slots;
    Statement order(db, std::string("SELECT r.id FROM runs r") + kListOrder + std::to_string(kMaxListedRuns));
    while (order.Step()) {
        if (const std::int64_t id = order.Int(0); m_oddRuns.contains(id))
            ++m_skippedRuns;
        else
            slots.emplace_back(id, slots.size());
    }
    std::sort(slots.begin(), slots.end());

    points.resize(slots.size());
    Statement values(db, "SELECT r.id, r.started, r.highest, r.estimate, r.estimate_low, r.estimate_high, r.ear "
                         "FROM runs r ORDER BY r.id");
    auto slot = slots.begin();
    while (slot != slots.end() && values.Step()) {
        const std::int64_t id = values.Int(0);
        if (slot->first != id)
            continue;  // not among those listed
        points[(slot++)->second] = {id,
                                    ParseIsoUtc(values.TextView(1)),
                                    values.Int(2),
                                    values.OptionalReal(3),
                                    values.OptionalReal(4),
                                    values.OptionalReal(5),
                                    OptionalTextOf(values, 6, kShownTextBytes)};
    }
    read.Commit();
    return points;
}

std::vector<RunSummary> HistoryStore::Runs(std::span<const std::int64_t> ids)
{
    std::vector<RunSummary> runs;
    if (m_schemaVersion == 0 || ids.empty())
        return runs;
    Statement select(Db(), std::string("SELECT ") + RunColumns(m_schemaVersion) +
                               " FROM runs r WHERE r.id IN (SELECT value FROM json_each(?1))");
    select.Bind(1, IdArray(ids));
    while (select.Step()) {
        if (std::optional<RunSummary> run = RunFrom(select, kShownTextBytes))
            runs.push_back(std::move(*run));
    }
    return runs;
}

std::vector<AnsweredQuestion> HistoryStore::Answers(std::int64_t run)
{
    std::vector<AnsweredQuestion> answers;
    if (m_schemaVersion == 0)
        return answers;
    Statement select(Db(), std::string("SELECT ") + kAnswerColumns +
                               " FROM answers WHERE run_id = ?1 ORDER BY number LIMIT " +
                               std::to_string(kMaxListedAnswers));
    select.Bind(1, run);
    std::int64_t skipped = 0;
    while (select.Step()) {
        if (std::optional<AnsweredQuestion> answer = AnswerFrom(select, kShownTextBytes))
            answers.push_back(std::move(*answer));
        else
            ++skipped;
    }
    if (skipped > 0)
        m_skippedAnswers[run] = skipped;
    return answers;
}

std::int64_t HistoryStore::skippedRows() const
{
    std::int64_t rows = m_skippedRuns;
    for (const auto& [run, answers] : m_skippedAnswers)
        rows += answers;
    return rows;
}

std::vector<RunRecord> HistoryStore::LoadAll()
{
    return LoadWhere("", {});
}

std::vector<RunRecord> HistoryStore::Load(std::span<const std::int64_t> runs)
{
    if (runs.empty())
        return {};
    return LoadWhere("r.id IN (SELECT value FROM json_each(?1))", runs);
}

std::vector<RunRecord> HistoryStore::LoadWhere(const std::string& condition, std::span<const std::int64_t> ids)
{
    std::vector<RunRecord> records;
    if (m_schemaVersion == 0)
        return records;
    Database& db = Db();
    // One read transaction, so that the runs and their answers are one consistent picture.
    Transaction read(db, Transaction::Kind::Read);
    Statement runs(db, std::string("SELECT ") + RunColumns(m_schemaVersion) + " FROM runs r " +
                           (condition.empty() ? "" : "WHERE " + condition) + " ORDER BY r.started, r.id");
    if (!ids.empty())
        runs.Bind(1, IdArray(ids));
    Statement answers(db, std::string("SELECT ") + kAnswerColumns + " FROM answers WHERE run_id = ?1 ORDER BY number");
    while (runs.Step()) {
        std::optional<RunSummary> run = RunFrom(runs, 0);
        if (!run)
            continue;
        RunRecord record{std::move(*run), {}};
        answers.Bind(1, record.run.id);
        while (answers.Step()) {
            if (std::optional<AnsweredQuestion> answer = AnswerFrom(answers, 0))
                record.answers.push_back(std::move(*answer));
        }
        answers.Reset();
        records.push_back(std::move(record));
    }
    read.Commit();
    return records;
}

void HistoryStore::DeleteRuns(std::span<const std::int64_t> runs)
{
    Database& db = WritableDb();
    Transaction transaction(db);
    Statement remove(db, "DELETE FROM runs WHERE id = ?1");
    for (std::int64_t run : runs) {
        remove.Bind(1, run);
        remove.Run();
    }
    transaction.Commit();
}

void HistoryStore::DeleteAll()
{
    Database& db = WritableDb();
    Transaction transaction(db);
    db.Execute("DELETE FROM answers; DELETE FROM runs;");
    transaction.Commit();
}

}  // namespace tavolen::history
