// The history's tables, their versions, and how a check's answers become runs.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "HistoryTestSupport.h"
#include "history/HistoryPath.h"
#include "history/Schema.h"

namespace tavolen::history {
namespace {

using testing::Scored;
using testing::Setting;
using testing::TempFolder;

// --- where the file lives -------------------------------------------------------------------

struct PathCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // A name missing here counts as unset, which is a different case from one set to an empty
    // text.
    std::map<std::string, std::string> environment;
    std::string expected;
};

class HistoryPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(HistoryPathTest, FollowsTheXdgRule)
{
    const PathCase& c = GetParam();
    // Answers as getenv does, with nullptr for an unset name. The pointer leads into the case's
    // own map, which outlives the call.
    const auto lookup = [&](const char* name) -> const char* {
        const auto it = c.environment.find(name);
        return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DefaultHistoryPath(lookup), c.expected);
}

// Only an absolute XDG_DATA_HOME is followed, and its trailing slash is not doubled. Unset, empty
// and relative values all lead to .local/share under HOME.
INSTANTIATE_TEST_SUITE_P(
    Environments, HistoryPathTest,
    ::testing::Values(
        PathCase{"XdgDataHome", {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}}, "/data/tavolen/history.sqlite3"},
        PathCase{"TrailingSlash", {{"XDG_DATA_HOME", "/data/"}}, "/data/tavolen/history.sqlite3"},
        PathCase{"Unset", {{"HOME", "/home/u"}}, "/home/u/.local/share/tavolen/history.sqlite3"},
        PathCase{"Empty", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/tavolen/history.sqlite3"},
        PathCase{"Relative",
                 {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/u"}},
                 "/home/u/.local/share/tavolen/history.sqlite3"}),
    [](const auto& info) { return info.param.name; });

TEST(HistoryPath, WithoutHomeFallsBackToThePasswordEntry)
{
    // HOME is unset here as well. The home folder depends on who runs the test, so only the
    // leading slash and the fixed end of the path can be compared.
    const std::string path = DefaultHistoryPath([](const char*) -> const char* { return nullptr; });
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    EXPECT_TRUE(path.ends_with("/.local/share/tavolen/history.sqlite3")) << path;
}

TEST(Timestamp, WritesAndReadsIsoUtc)
{
    // 42 milliseconds show that the fraction is padded to three digits, .042 and not .42.
    const Clock::time_point t = Clock::from_time_t(1'800'000'000) + std::chrono::milliseconds(42);
    EXPECT_EQ(IsoUtc(t), "2027-01-15T08:00:00.042Z");
    EXPECT_EQ(ParseIsoUtc(IsoUtc(t)), t);
    EXPECT_EQ(ParseIsoUtc("2027-01-15T08:00:00Z"), Clock::from_time_t(1'800'000'000));
    // In turn: nothing at all, a space in place of the T, no zone, and an offset in place of the
    // Z.
    for (const char* bad : {"", "2027-01-15 08:00:00Z", "2027-01-15T08:00:00", "2027-01-15T08:00:00.042+09:00"})
        EXPECT_FALSE(ParseIsoUtc(bad)) << bad;
}

// --- versions -------------------------------------------------------------------------------

TEST(Schema, NewFileGetsTheCurrentVersionAndWal)
{
    TempFolder folder;
    // Neither sub nor dir exists yet, so opening the store has to create both.
    HistoryStore store(folder / "sub/dir/h.sqlite3");
    ASSERT_TRUE(store.writable()) << store.outcome().problem;
    Database db(folder / "sub/dir/h.sqlite3", Database::Mode::ReadOnly, 1000);
    EXPECT_EQ(db.QueryInt("PRAGMA user_version"), CurrentSchemaVersion());
    EXPECT_EQ(db.QueryText("PRAGMA journal_mode"), "wal");
}

// A later version's step as it would be written: a new column and a filled-in value.
void AddNoteColumn(Database& db)
{
    db.Execute("ALTER TABLE runs ADD COLUMN note TEXT; UPDATE runs SET note = 'migrated';");
}

// Changes the table before it throws, so that a change left behind by a failed step can be seen.
void FailingStep(Database& db)
{
    db.Execute("ALTER TABLE runs ADD COLUMN half_done TEXT");
    throw SqliteError(1, "step failed");
}

TEST(Schema, MigratesStepByStepKeepingTheData)
{
    TempFolder folder;
    const std::string path = folder / "h.sqlite3";
    {
        HistoryRecorder recorder(path, {});
        recorder.SetSetting(Setting());
        ASSERT_TRUE(recorder.Record(Scored(8000, 3, true)));
    }
    // The file's version is the number of steps it has been through, so one step more than the
    // program's own makes it CurrentSchemaVersion() + 1.
    std::vector<MigrationStep> steps(SchemaSteps().begin(), SchemaSteps().end());
    steps.push_back(AddNoteColumn);

    Database db(path, Database::Mode::ReadWriteCreate, 1000);
    // The file already stands at the program's version, so only the added step has work to do.
    EXPECT_EQ(Migrate(db, steps), MigrateResult::Migrated);
    EXPECT_EQ(db.QueryInt("PRAGMA user_version"), CurrentSchemaVersion() + 1);
    EXPECT_EQ(db.QueryText("SELECT note FROM runs"), "migrated");
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM answers"), 1);
    EXPECT_EQ(Migrate(db, steps), MigrateResult::UpToDate);
    // This program's steps are older than the file now.
    EXPECT_EQ(Migrate(db), MigrateResult::Newer);
}

TEST(Schema, FailedStepLeavesTheFileAtItsVersion)
{
    TempFolder folder;
    const std::string path = folder / "h.sqlite3";
    {
        // Opened only to create the file at the current version, and closed again before the
        // migration.
        HistoryStore store(path);
    }
    std::vector<MigrationStep> steps(SchemaSteps().begin(), SchemaSteps().end());
    steps.push_back(FailingStep);

    Database db(path, Database::Mode::ReadWriteCreate, 1000);
    EXPECT_THROW(Migrate(db, steps), SqliteError);
    EXPECT_EQ(db.QueryInt("PRAGMA user_version"), CurrentSchemaVersion());
    // The column is gone along with the version change. Had it stayed, a later attempt at the same
    // step would fail on a column that already exists.
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM pragma_table_info('runs') WHERE name = 'half_done'"), 0);
}

// A file kept by an older version: brought up to date when it can be written, shown as it is when
// it cannot (a read-only medium), its runs alike either way.
struct OldFileCase {
    const char* name;
    // How many of the program's first steps the file has been through.
    int version;
    bool readOnly;
};

class OldFileTest : public ::testing::TestWithParam<OldFileCase> {};

TEST_P(OldFileTest, RunsAreStaircasesWithoutAReasonForNoEstimate)
{
    const OldFileCase& c = GetParam();
    TempFolder folder;
    RUN_WITH_OWN_MOUNTS([&] {
        testing::MountTmpfs(folder.path(), "size=4m");
        const std::string path = folder / "h.sqlite3";
        {
            Database db(path, Database::Mode::ReadWriteCreate, 1000);
            // A run kept by the first version, the file then brought up to c.version.
            ASSERT_EQ(Migrate(db, SchemaSteps().first(1)), MigrateResult::Migrated);
            // Names no kind of run and no reason for a missing estimate; what the store reports
            // for these below does not come from this row.
            db.Execute("INSERT INTO runs (started, ended, program_version, volume, highest, rate_trials, "
                       "rate_correct, answer_count) VALUES ('2026-12-01T10:00:00.000Z', "
                       "'2026-12-01T10:00:00.000Z', '1.0', 9000, 0, 0, 0, 0)");
            // For version 1 this finds nothing left to do, and for version 2 it runs the second
            // step on the row just inserted. The result differs between the cases, so it is not
            // compared.
            Migrate(db, SchemaSteps().first(static_cast<std::size_t>(c.version)));
        }
        // Must come after the block above has closed the database: a mount cannot be made
        // read-only while a file on it is open for writing.
        if (c.readOnly)
            testing::Remount(folder.path(), MS_RDONLY);
        HistoryStore store(path);
        ASSERT_EQ(store.outcome().access, c.readOnly ? StoreAccess::ReadOnly : StoreAccess::Writable)
            << store.outcome().problem;
        const auto runs = store.ListRuns();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].setting.kind, "staircase");
        EXPECT_FALSE(runs[0].figures.noEstimate) << "not known for old runs";
        EXPECT_EQ(store.ListRunPoints().size(), 1u);
        const std::int64_t id = runs[0].id;
        // A span over a single id, which is why the id has a variable of its own whose address can
        // be taken.
        EXPECT_EQ(store.Runs({&id, 1}).size(), 1u);
        ASSERT_EQ(store.LoadAll().size(), 1u);
        EXPECT_EQ(store.LoadAll()[0].run.setting.kind, "staircase");
    });
}

INSTANTIATE_TEST_SUITE_P(Versions, OldFileTest,
                         ::testing::Values(OldFileCase{"FirstWritable", 1, false},
                                           OldFileCase{"FirstReadOnly", 1, true},
                                           OldFileCase{"SecondReadOnly", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- runs -----------------------------------------------------------------------------------

class RecorderTest : public ::testing::Test {
protected:
    // Moves on before it returns, so the first call gives 08:00:01.500 and the second
    // 08:00:03.000.
    Clock::time_point Tick()
    {
        m_time += std::chrono::milliseconds(1500);
        return m_time;
    }
    // Both callbacks hold the fixture and not the recorder, so returning the recorder by value
    // leaves them valid. The recorder must not outlive the fixture.
    HistoryRecorder MakeRecorder()
    {
        HistoryRecorder recorder(
            m_folder / "h.sqlite3", [this](HistoryNotice n, const std::string&) { m_notices.push_back(n); },
            [this] { return Tick(); });
        recorder.SetSetting(Setting());
        return recorder;
    }

    TempFolder m_folder;
    Clock::time_point m_time = Clock::from_time_t(1'800'000'000);  // 2027-01-15T08:00:00Z
    std::vector<HistoryNotice> m_notices;
};

TEST_F(RecorderTest, AnswersFormRunsAndStartingOverBeginsANewOne)
{
    HistoryRecorder recorder = MakeRecorder();
    EXPECT_EQ(recorder.currentRun(), 0) << "no run before the first answer";

    ScoredAnswer first = Scored(8000, 3, true);
    // The order is highest, trials, correct, estimate, its low and high ends, and the reason for
    // having no estimate.
    first.figures = {8000, 1, 1, std::nullopt, std::nullopt, std::nullopt, "not_heard"};
    ASSERT_TRUE(recorder.Record(first));
    ScoredAnswer second = Scored(10000, kDontKnow, false);
    second.tones = 4;
    second.pattern = "XX_XX";
    // Now there is an estimate and no reason, the reverse of the first answer, so the run's
    // figures must be replaced as a whole and "not_heard" cleared.
    second.figures = {8000, 2, 1, 9100.5, 8800.0, 9400.25, std::nullopt};
    ASSERT_TRUE(recorder.Record(second));
    const std::int64_t firstRun = recorder.currentRun();

    recorder.EndRun();
    RunSetting quieter = Setting();
    quieter.volume = 3000;
    quieter.outputName = "Built-in Audio";
    quieter.outputRate = 48000;
    quieter.ear = "left";
    recorder.SetSetting(quieter);
    ScoredAnswer third = Scored(8000, 2, true);
    third.figures.noEstimate = "interval_open";
    ASSERT_TRUE(recorder.Record(third));
    EXPECT_NE(recorder.currentRun(), firstRun);

    // The newest run comes first.
    std::vector<RunSummary> runs = recorder.store().ListRuns();
    ASSERT_EQ(runs.size(), 2u);
    const RunSummary& newer = runs[0];
    const RunSummary& older = runs[1];
    EXPECT_EQ(older.id, firstRun);
    // The clock's first tick went to opening the file, at the first answer.
    EXPECT_EQ(older.started, "2027-01-15T08:00:03.000Z");
    // The time of the run's last answer: the ticks went to opening at 01.500, the first answer at
    // 03.000 and the second at 04.500.
    EXPECT_EQ(older.ended, "2027-01-15T08:00:04.500Z");
    EXPECT_EQ(older.answers, 2);
    EXPECT_EQ(older.setting.programVersion, "1.010");
    EXPECT_EQ(older.setting.volume, 9000);
    // What the setting left open comes back as empty optionals, not as an empty text or a zero.
    EXPECT_FALSE(older.setting.outputName || older.setting.outputRate || older.setting.ear);
    EXPECT_EQ(older.figures.highest, 8000);
    EXPECT_EQ(older.figures.rateTrials, 2);
    EXPECT_EQ(older.figures.rateCorrect, 1);
    EXPECT_EQ(older.figures.estimate, 9100.5);
    EXPECT_EQ(older.figures.estimateHigh, 9400.25);
    EXPECT_FALSE(older.figures.noEstimate) << "the run as its last answer left it";

    EXPECT_EQ(newer.answers, 1);
    EXPECT_EQ(newer.setting.volume, 3000);
    EXPECT_EQ(newer.setting.outputName, "Built-in Audio");
    EXPECT_EQ(newer.setting.outputRate, 48000);
    EXPECT_EQ(newer.setting.ear, "left");
    EXPECT_FALSE(newer.figures.estimate);
    EXPECT_EQ(newer.figures.noEstimate, "interval_open");

    const std::vector<AnsweredQuestion> answers = recorder.store().Answers(firstRun);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].number, 1);
    EXPECT_EQ(answers[0].answer, 3);
    EXPECT_TRUE(answers[0].right);
    EXPECT_EQ(answers[1].number, 2);
    EXPECT_EQ(answers[1].answeredAt, "2027-01-15T08:00:04.500Z");
    EXPECT_EQ(answers[1].frequency, 10000);
    EXPECT_EQ(answers[1].tones, 4);
    EXPECT_EQ(answers[1].pattern, "XX_XX");
    EXPECT_EQ(answers[1].answer, kDontKnow);
    EXPECT_FALSE(answers[1].right);
    EXPECT_TRUE(m_notices.empty());
}

TEST_F(RecorderTest, ARunDeletedWhileRecordingContinuesAsANewRun)
{
    HistoryRecorder recorder = MakeRecorder();
    ASSERT_TRUE(recorder.Record(Scored(8000, 3, true)));
    // The run is still open and the recorder still holds its id, so the next answer has no row to
    // belong to unless a new run is made.
    recorder.store().DeleteAll();
    ASSERT_TRUE(recorder.Record(Scored(10000, 2, true)));

    const std::vector<RunSummary> runs = recorder.store().ListRuns();
    ASSERT_EQ(runs.size(), 1u);
    const std::vector<AnsweredQuestion> answers = recorder.store().Answers(runs[0].id);
    ASSERT_EQ(answers.size(), 1u);
    // Numbering starts again at 1; a 2 here would mean the deleted run's count was carried on.
    EXPECT_EQ(answers[0].number, 1);
    EXPECT_EQ(answers[0].frequency, 10000);
}

TEST_F(RecorderTest, DeletingRunsTakesTheirAnswersAndLeavesTheOthers)
{
    HistoryRecorder recorder = MakeRecorder();
    for (int run = 0; run < 4; ++run) {
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(recorder.Record(Scored(8000 + 100 * i, 2, true)));
        // Ending the run is enough for the next answer to open another; the setting stays in force
        // and is not given again.
        recorder.EndRun();
    }
    std::vector<RunSummary> runs = recorder.store().ListRuns();
    ASSERT_EQ(runs.size(), 4u);
    // The second and fourth in the list, and an id that no run has, which must not keep the others
    // from being deleted.
    const std::int64_t doomed[] = {runs[1].id, runs[3].id, 999};
    recorder.store().DeleteRuns(doomed);

    EXPECT_TRUE(recorder.store().Answers(runs[1].id).empty());
    const std::vector<RunSummary> left = recorder.store().ListRuns();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].id, runs[0].id);
    EXPECT_EQ(left[1].id, runs[2].id);
    Database db(m_folder / "h.sqlite3", Database::Mode::ReadOnly, 1000);
    // Counted in the table itself, so answers left without their run would show: 4 runs of 4 make
    // 16, less the 8 of the two deleted runs.
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM answers"), 8);
}

TEST(PatternText, OneMarkPerSlot)
{
    const bool slots[] = {true, false, true, true, false};
    EXPECT_EQ(PatternText(slots), "X_XX_");
}

}  // namespace
}  // namespace tavolen::history
