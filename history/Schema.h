#pragma once
// The history's tables and their versions. PRAGMA user_version holds the version a file is at; a
// new file is version 0. Step i brings a file from version i to i + 1, each in its own
// transaction together with the new version number, so a file is always at one whole version.

#include <functional>
#include <span>

#include "history/Sqlite.h"

namespace tavolen::history {

using MigrationStep = std::function<void(Database&)>;

// Before version 2 there was only the staircase.
inline constexpr char kKindOfOldRuns[] = "staircase";

// The steps this program knows; their count is the version it writes.
std::span<const MigrationStep> SchemaSteps();
int CurrentSchemaVersion();

enum class MigrateResult { UpToDate, Migrated, Newer };

// Brings the file to the last version `steps` knows. A file at a later version is left alone
// (Newer). Throws SqliteError when a step fails; the steps before it stay applied.
MigrateResult Migrate(Database& db, std::span<const MigrationStep> steps = SchemaSteps());

}  // namespace tavolen::history
