#include "history/Schema.h"

#include <string>

namespace tavolen::history {
namespace {

// Version 1. Times are UTC ISO 8601 text; a run's `ended` is its latest answer, so a run cut short
// by a crash still has one. The run's figures are those after its latest answer; `answer_count`
// is kept with each answer in the same transaction, so that listing thousands of runs need not
// count their answers.
void CreateVersion1(Database& db)
{
    db.Execute(R"sql(
CREATE TABLE runs (
    id              INTEGER PRIMARY KEY,
    started         TEXT NOT NULL,
    ended           TEXT NOT NULL,
    program_version TEXT NOT NULL,
    output_name     TEXT,
    output_rate     INTEGER,
    volume          INTEGER NOT NULL,
    ear             TEXT,
    highest         INTEGER NOT NULL,
    rate_trials     INTEGER NOT NULL,
    rate_correct    INTEGER NOT NULL,
    answer_count    INTEGER NOT NULL,
    estimate        REAL,
    estimate_low    REAL,
    estimate_high   REAL
);
CREATE INDEX runs_by_start ON runs (started);
CREATE TABLE answers (
    run_id      INTEGER NOT NULL REFERENCES runs (id) ON DELETE CASCADE,
    number      INTEGER NOT NULL,
    answered_at TEXT NOT NULL,
    frequency   INTEGER NOT NULL,
    tones       INTEGER NOT NULL CHECK (tones BETWEEN 1 AND 5),
    pattern     TEXT NOT NULL,
    answer      INTEGER NOT NULL CHECK (answer BETWEEN 0 AND 5),
    is_right    INTEGER NOT NULL CHECK (is_right IN (0, 1)),
    PRIMARY KEY (run_id, number)
) WITHOUT ROWID;
)sql");
}

// Version 2: the kind of check.
void AddKindOfCheck(Database& db)
{
    db.Execute(std::string("ALTER TABLE runs ADD COLUMN kind TEXT; UPDATE runs SET kind = '") + kKindOfOldRuns + "';");
}

// Version 3: why a run ended without an estimate shown ("not_heard", "interval_open", ...). Runs
// kept before it leave it unknown (NULL), as do runs that ended with one.
void AddWhyNoEstimate(Database& db)
{
    db.Execute("ALTER TABLE runs ADD COLUMN no_estimate TEXT;");
}

const MigrationStep kSteps[] = {CreateVersion1, AddKindOfCheck, AddWhyNoEstimate};

}  // namespace

std::span<const MigrationStep> SchemaSteps()
{
    return kSteps;
}

int CurrentSchemaVersion()
{
    return static_cast<int>(std::size(kSteps));
}

MigrateResult Migrate(Database& db, std::span<const MigrationStep> steps)
{
    const auto target = static_cast<std::int64_t>(steps.size());
    std::int64_t version = db.QueryInt("PRAGMA user_version");
    if (version > target)
        return MigrateResult::Newer;
    if (version == target)
        return MigrateResult::UpToDate;
    while (version < target) {
        Transaction transaction(db);
        // Another copy of the program may have migrated while this one waited for the lock.
        version = db.QueryInt("PRAGMA user_version");
        if (version >= target)
            break;
        steps[static_cast<std::size_t>(version)](db);
        ++version;
        db.Execute("PRAGMA user_version = " + std::to_string(version));
        transaction.Commit();
    }
    return version > target ? MigrateResult::Newer : MigrateResult::Migrated;
}

}  // namespace tavolen::history
