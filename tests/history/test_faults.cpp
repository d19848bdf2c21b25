// Whatever happens to the history file, the check goes on: answers already stored stay intact,
// the user hears of it once, and a damaged file is kept aside rather than overwritten.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <random>
#include <vector>

#include "HistoryTestSupport.h"
#include "history/Schema.h"

namespace tavolen::history {
namespace {

using namespace testing;

struct Heard {
    std::vector<std::pair<HistoryNotice, std::string>> notices;
    HistoryRecorder::Notify Notify()
    {
        return [this](HistoryNotice n, const std::string& detail) { notices.emplace_back(n, detail); };
    }
};

void RecordAnswers(const std::string& path, int count)
{
    HistoryRecorder recorder(path, {});
    recorder.SetSetting(Setting());
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(recorder.Record(Scored(8000 + 10 * i, 2, true)));
}

// The check goes on: every further answer is accepted without a throw or a second message.
void ExpectCheckGoesOnUnrecorded(HistoryRecorder& recorder, Heard& heard, HistoryNotice notice)
{
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(recorder.Record(Scored(8000, 2, true)));
    ASSERT_EQ(heard.notices.size(), 1u);
    EXPECT_EQ(heard.notices[0].first, notice);
    EXPECT_FALSE(heard.notices[0].second.empty());
}

TEST(HistoryFaults, FolderThatCannotBeCreated)
{
    TempFolder folder;
    WriteBytes(folder / "file", "not a folder");
    Heard heard;
    HistoryRecorder recorder(folder / "file/tavolen/history.sqlite3", heard.Notify());
    EXPECT_EQ(recorder.store().outcome().access, StoreAccess::Unavailable);
    EXPECT_TRUE(recorder.store().ListRuns().empty());
    ExpectCheckGoesOnUnrecorded(recorder, heard, HistoryNotice::CannotWrite);
}

TEST(HistoryFaults, ReadOnlyMountKeepsWhatIsStoredAndShowsIt)
{
    TempFolder folder;
    RUN_WITH_OWN_MOUNTS([&] {
        MountTmpfs(folder.path(), "size=4m");
        const std::string path = folder / "tavolen/history.sqlite3";
        RecordAnswers(path, 3);
        Remount(folder.path(), MS_RDONLY);
        {
            Heard heard;
            HistoryRecorder recorder(path, heard.Notify());
            EXPECT_EQ(recorder.store().outcome().access, StoreAccess::ReadOnly) << recorder.store().outcome().problem;
            const std::vector<RunSummary> runs = recorder.store().ListRuns();
            ASSERT_EQ(runs.size(), 1u);
            EXPECT_EQ(runs[0].answers, 3);
            ExpectCheckGoesOnUnrecorded(recorder, heard, HistoryNotice::CannotWrite);
        }
        // A folder on the read-only medium that does not exist yet cannot be made either.
        {
            Heard heard;
            HistoryRecorder recorder(folder / "other/history.sqlite3", heard.Notify());
            EXPECT_EQ(recorder.store().outcome().access, StoreAccess::Unavailable);
            ExpectCheckGoesOnUnrecorded(recorder, heard, HistoryNotice::CannotWrite);
        }
        Remount(folder.path(), 0);
        EXPECT_EQ(StoredAnswers(path), 3);
        EXPECT_EQ(QuickCheck(path), "ok");
    });
}

TEST(HistoryFaults, FullDiskLosesNothingAlreadyCommitted)
{
    TempFolder folder;
    RUN_WITH_OWN_MOUNTS([&] {
        // A few pages: the schema, the shared-memory index and some answers fit, hundreds do not.
        MountTmpfs(folder.path(), "size=160k");
        const std::string path = folder / "history.sqlite3";
        Heard heard;
        int committed = 0;
        int refused = 0;
        {
            HistoryRecorder recorder(path, heard.Notify());
            ASSERT_TRUE(recorder.store().writable()) << recorder.store().outcome().problem;
            recorder.SetSetting(Setting());
            for (int i = 0; i < 3000 && refused < 20; ++i) {
                ScoredAnswer scored = Scored(8000 + i, 2, true);
                scored.pattern = std::string(200, 'X');  // larger rows fill the disk sooner
                if (recorder.Record(scored))
                    ++committed;
                else
                    ++refused;
            }
        }
        ASSERT_GT(refused, 0) << "the disk never filled";
        ASSERT_GT(committed, 0);
        ASSERT_EQ(heard.notices.size(), 1u);
        EXPECT_EQ(heard.notices[0].first, HistoryNotice::CannotWrite);

        Remount(folder.path(), 0, "size=4m");
        EXPECT_EQ(QuickCheck(path), "ok");
        EXPECT_GE(StoredAnswers(path), committed);
    });
}

// Not a database at all, or one cut short: kept aside under a dated name, a new one made.
struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> damage;
};

class DamagedFileTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFileTest, IsMovedAsideAndANewOneMade)
{
    TempFolder folder;
    const std::string path = folder / "history.sqlite3";
    GetParam().damage(path);
    const std::string damaged = ReadBytes(path);
    // A journal of the damaged file goes with it, under the name SQLite looks for beside it.
    const std::string journal = "the damaged file's write-ahead log";
    WriteBytes(path + "-wal", journal);

    Heard heard;
    const Clock::time_point now = Clock::from_time_t(1'800'000'000);
    HistoryRecorder recorder(path, heard.Notify(), [now] { return now; });
    EXPECT_TRUE(heard.notices.empty()) << "the file is opened when first needed";
    ASSERT_TRUE(recorder.store().writable()) << recorder.store().outcome().problem;

    const std::string aside = path + ".damaged-20270115T080000Z";
    ASSERT_EQ(heard.notices.size(), 1u);
    EXPECT_EQ(heard.notices[0].first, HistoryNotice::MovedAside);
    EXPECT_EQ(heard.notices[0].second, aside);
    EXPECT_EQ(ReadBytes(aside), damaged);
    EXPECT_EQ(ReadBytes(aside + "-wal"), journal);

    recorder.SetSetting(Setting());
    EXPECT_TRUE(recorder.Record(Scored(8000, 2, true)));
    EXPECT_EQ(StoredAnswers(path), 1);

    // Damaged again at the same second: a second name, the first kept.
    recorder = HistoryRecorder(folder / "unused.sqlite3", {});
    GetParam().damage(path);
    HistoryStore again(path, now);
    EXPECT_EQ(again.outcome().movedAside, aside + "-2");
    EXPECT_EQ(ReadBytes(aside), damaged);
}

void RandomBytes(const std::string& path)
{
    std::mt19937 random(1234);
    std::string bytes(64 * 1024, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    WriteBytes(path, bytes);
}

// A new file of 60 answers with long patterns: a few dozen pages, most of them answers.
void RecordManyPages(const std::string& path)
{
    std::filesystem::remove(path);
    HistoryRecorder recorder(path, {});
    recorder.SetSetting(Setting());
    for (int i = 0; i < 60; ++i) {
        ScoredAnswer scored = Scored(8000 + i, 2, true);
        scored.pattern = std::string(1500, '_');
        recorder.Record(scored);
    }
}

void TruncatedInTheMiddle(const std::string& path)
{
    RecordManyPages(path);
    const auto size = std::filesystem::file_size(path);
    ASSERT_GT(size, 16 * 4096u);
    std::filesystem::resize_file(path, size / 2);
}

// The header and the schema read as they should, so the file opens and tells its version; a page
// of answers in the middle is garbage, which only a check of the whole file finds.
void AnswerPageOverwritten(const std::string& path)
{
    RecordManyPages(path);
    std::string bytes = ReadBytes(path);
    const std::size_t page = 4096;
    ASSERT_GT(bytes.size(), 16 * page);
    const std::size_t middle = bytes.size() / page / 2 * page;
    bytes.replace(middle, page, std::string(page, '\xee'));
    WriteBytes(path, bytes);
    {
        Database db(path, Database::Mode::ReadOnly, 1000);
        ASSERT_EQ(db.QueryInt("PRAGMA user_version"), CurrentSchemaVersion());
    }
    ASSERT_NE(QuickCheck(path), "ok");
}

void HeaderOverwritten(const std::string& path)
{
    std::filesystem::remove(path);
    RecordAnswers(path, 2);
    std::string bytes = ReadBytes(path);
    bytes.replace(0, 16, "not SQLite, sir!");
    WriteBytes(path, bytes);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedFileTest,
                         ::testing::Values(DamageCase{"RandomBytes", RandomBytes},
                                           DamageCase{"TruncatedInTheMiddle", TruncatedInTheMiddle},
                                           DamageCase{"HeaderOverwritten", HeaderOverwritten},
                                           DamageCase{"AnswerPageOverwritten", AnswerPageOverwritten}),
                         [](const auto& info) { return info.param.name; });

// Sound pages holding what the program never writes: the file is no damage and stays where it is.
// The rows that make no sense are left out of what is shown and exported and counted; the rest
// shows, and the check goes on recording.
struct HostileCase {
    const char* name;
    const char* sql;  // run on a file of three runs of three answers, made by the recorder
    std::size_t runs;
    std::vector<std::size_t> answers;  // of each listed run, newest first
    std::int64_t skipped;              // once each listed run's answers were read
};

class HostileFileTest : public ::testing::TestWithParam<HostileCase> {};

// What a window reads instead of the whole list, the runs' plotted values in order and the rows
// it shows by id, holds the same runs as the list, and skips as many.
void ExpectWindowReadsTheList(HistoryStore& store, const std::vector<RunSummary>& runs)
{
    const std::int64_t skipped = store.skippedRows();
    const std::vector<RunPoint> points = store.ListRunPoints();
    EXPECT_EQ(store.skippedRows(), skipped);
    ASSERT_EQ(points.size(), runs.size());
    std::vector<std::int64_t> ids;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(points[i].id, runs[i].id);
        EXPECT_EQ(points[i].started, ParseIsoUtc(runs[i].started));
        EXPECT_EQ(points[i].highest, runs[i].figures.highest);
        EXPECT_EQ(points[i].estimate, runs[i].figures.estimate);
        EXPECT_EQ(points[i].estimateLow, runs[i].figures.estimateLow);
        EXPECT_EQ(points[i].estimateHigh, runs[i].figures.estimateHigh);
        EXPECT_EQ(points[i].ear, runs[i].setting.ear);
        ids.push_back(runs[i].id);
    }
    ids.push_back(1000);  // no such run
    std::vector<RunSummary> read = store.Runs(ids);
    ASSERT_EQ(read.size(), runs.size());
    std::sort(read.begin(), read.end(), [](const RunSummary& a, const RunSummary& b) { return a.id > b.id; });
    std::vector<RunSummary> listed = runs;
    std::sort(listed.begin(), listed.end(), [](const RunSummary& a, const RunSummary& b) { return a.id > b.id; });
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].id, listed[i].id);
        EXPECT_EQ(read[i].started, listed[i].started);
        EXPECT_EQ(read[i].setting.programVersion, listed[i].setting.programVersion);
        EXPECT_EQ(read[i].setting.outputName, listed[i].setting.outputName);
        EXPECT_EQ(read[i].answers, listed[i].answers);
    }
}

TEST_P(HostileFileTest, ShowsWhatMakesSenseAndCountsTheRest)
{
    TempFolder folder;
    const std::string path = folder / "history.sqlite3";
    {
        HistoryRecorder recorder(path, {});
        for (int run = 0; run < 3; ++run) {
            recorder.SetSetting(Setting());
            for (int i = 0; i < 3; ++i)
                ASSERT_TRUE(recorder.Record(Scored(8000 + 100 * i, 2, true)));
            recorder.EndRun();
        }
        Database db(path, Database::Mode::ReadWriteCreate, 1000);
        db.Execute("PRAGMA ignore_check_constraints = ON");
        db.Execute(GetParam().sql);
    }
    ASSERT_EQ(QuickCheck(path), "ok");

    Heard heard;
    HistoryRecorder recorder(path, heard.Notify());
    HistoryStore& store = recorder.store();
    EXPECT_TRUE(store.outcome().movedAside.empty());
    EXPECT_TRUE(store.writable()) << store.outcome().problem;
    const std::vector<RunSummary> runs = store.ListRuns();
    ASSERT_EQ(runs.size(), GetParam().runs);
    ExpectWindowReadsTheList(store, runs);
    std::size_t answers = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::vector<AnsweredQuestion> listed = store.Answers(runs[i].id);
        EXPECT_EQ(listed.size(), GetParam().answers.at(i)) << "run " << i;
        answers += listed.size();
        for (const AnsweredQuestion& answer : listed) {
            EXPECT_LE(answer.answeredAt.size(), 256u);
            EXPECT_LE(answer.pattern.size(), 256u);
        }
        EXPECT_LE(runs[i].setting.programVersion.size() + runs[i].setting.outputName.value_or("").size() +
                      runs[i].setting.ear.value_or("").size() + runs[i].started.size(),
                  1024u);
    }
    EXPECT_EQ(store.skippedRows(), GetParam().skipped);
    std::size_t exported = 0;
    for (const RunRecord& record : store.LoadAll())
        exported += record.answers.size();
    EXPECT_EQ(exported, answers);

    recorder.SetSetting(Setting());
    EXPECT_TRUE(recorder.Record(Scored(9000, 2, true)));
    EXPECT_TRUE(heard.notices.empty());
    EXPECT_EQ(Database(path, Database::Mode::ReadOnly, 1000).QueryInt("SELECT count(*) FROM answers"), 10);
}

// Ten megabytes in every text of a run: what a window shows of each is cut short in the reading.
constexpr const char* kHugeTexts =
    "UPDATE runs SET program_version = printf('%.*c', 10485760, 'v'), output_name = printf('%.*c', 10485760, 'o'),"
    " ear = printf('%.*c', 10485760, 'e') WHERE id = 1;"
    "UPDATE answers SET pattern = printf('%.*c', 10485760, 'X') WHERE run_id = 1 AND number = 1;";

INSTANTIATE_TEST_SUITE_P(
    Hostile, HostileFileTest,
    ::testing::Values(HostileCase{"OddValues",
                                  "UPDATE answers SET tones = 99 WHERE run_id = 1 AND number = 2;"
                                  "UPDATE answers SET answer = -7 WHERE run_id = 2 AND number = 1;"
                                  "UPDATE answers SET frequency = 9e999 WHERE run_id = 2 AND number = 3;"
                                  "UPDATE runs SET volume = 'loud' WHERE id = 3;",
                                  2,
                                  {1, 2},
                                  4},
                      HostileCase{"HugeTexts", kHugeTexts, 3, {3, 3, 3}, 0}),
    [](const auto& info) { return info.param.name; });

// The runs' values are checked as the file is opened; what another connection changes later, and
// a run that takes the id of an odd one deleted, is seen at the next listing.
TEST(HistoryFaults, ValuesChangedAfterOpeningAreCheckedAgain)
{
    TempFolder folder;
    const std::string path = folder / "history.sqlite3";
    HistoryRecorder recorder(path, {});
    for (int run = 0; run < 3; ++run) {
        recorder.SetSetting(Setting());
        ASSERT_TRUE(recorder.Record(Scored(8000, 2, true)));
        recorder.EndRun();
    }
    HistoryStore& store = recorder.store();
    const auto listed = [&store] {
        std::vector<std::int64_t> ids;
        for (const RunPoint& point : store.ListRunPoints())
            ids.push_back(point.id);
        return ids;
    };
    const auto change = [&path](const std::string& sql) {
        Database other(path, Database::Mode::ReadWriteCreate, 1000);
        other.Execute(sql);
    };
    ASSERT_EQ(listed(), (std::vector<std::int64_t>{3, 2, 1}));

    change("UPDATE runs SET rate_correct = rate_trials + 1 WHERE id = 2");
    EXPECT_EQ(listed(), (std::vector<std::int64_t>{3, 1}));
    EXPECT_EQ(store.skippedRows(), 1);
    EXPECT_TRUE(store.Runs(std::vector<std::int64_t>{2}).empty());
    change("UPDATE runs SET rate_correct = 0 WHERE id = 2");
    EXPECT_EQ(listed(), (std::vector<std::int64_t>{3, 2, 1}));
    EXPECT_EQ(store.skippedRows(), 0);

    change("UPDATE runs SET volume = -1 WHERE id = 3");
    EXPECT_EQ(listed(), (std::vector<std::int64_t>{2, 1}));
    store.DeleteRuns(std::vector<std::int64_t>{3});
    recorder.SetSetting(Setting());
    ASSERT_TRUE(recorder.Record(Scored(8000, 2, true)));
    ASSERT_EQ(recorder.currentRun(), 3) << "the new run takes the deleted one's id";
    EXPECT_EQ(listed(), (std::vector<std::int64_t>{3, 2, 1}));
    EXPECT_EQ(store.skippedRows(), 0);
}

TEST(HistoryFaults, NewerVersionIsShownButNeverWritten)
{
    TempFolder folder;
    const std::string path = folder / "history.sqlite3";
    RecordAnswers(path, 2);
    {
        Database db(path, Database::Mode::ReadWriteCreate, 1000);
        db.Execute("PRAGMA user_version = " + std::to_string(CurrentSchemaVersion() + 1));
    }
    const std::string before = ReadBytes(path);

    Heard heard;
    HistoryRecorder recorder(path, heard.Notify());
    EXPECT_EQ(recorder.store().outcome().access, StoreAccess::ReadOnly);
    EXPECT_TRUE(recorder.store().outcome().newerSchema);
    const std::vector<RunSummary> runs = recorder.store().ListRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].answers, 2);
    ExpectCheckGoesOnUnrecorded(recorder, heard, HistoryNotice::NewerVersion);
    EXPECT_THROW(recorder.store().DeleteAll(), SqliteError);
    EXPECT_EQ(ReadBytes(path), before);
}

// Two copies of the program answering at the same time: neither loses an answer.
TEST(HistoryFaults, TwoProcessesWriteAtOnce)
{
    TempFolder folder;
    const std::string path = folder / "history.sqlite3";
    {
        HistoryStore create(path);
    }
    constexpr int kAnswers = 150;

    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int c = 0; c < 2; ++c) {
        const pid_t child = fork();
        if (child == 0) {
            close(go[1]);
            char byte;
            if (read(go[0], &byte, 1) != 0)  // both start when the pipe closes
                _exit(3);
            HistoryRecorder recorder(path, {});
            recorder.SetSetting(Setting());
            for (int i = 0; i < kAnswers; ++i) {
                if (!recorder.Record(Scored(1000 * (c + 1) + i, 2, true)))
                    _exit(1);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    close(go[0]);
    close(go[1]);
    for (pid_t child : children) {
        const int status = WaitChild(child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }

    HistoryStore store(path);
    const std::vector<RunSummary> runs = store.ListRuns();
    ASSERT_EQ(runs.size(), 2u);
    for (const RunSummary& run : runs) {
        const std::vector<AnsweredQuestion> answers = store.Answers(run.id);
        ASSERT_EQ(answers.size(), static_cast<std::size_t>(kAnswers));
        for (int i = 0; i < kAnswers; ++i)
            EXPECT_EQ(answers[i].number, i + 1);
    }
}

// Killed at any moment: whatever was reported committed is there afterwards.
TEST(HistoryFaults, KilledBetweenAnswersKeepsEveryCommittedOne)
{
    TempFolder folder;
    const std::string path = folder / "history.sqlite3";
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(acks[0]);
        HistoryRecorder recorder(path, {});
        recorder.SetSetting(Setting());
        for (int i = 0;; ++i) {
            if (!recorder.Record(Scored(8000 + i, 2, true)))
                _exit(1);
            const char ack = 'a';
            if (write(acks[1], &ack, 1) != 1)
                _exit(2);
        }
    }
    close(acks[1]);
    int acknowledged = 0;
    char ack;
    while (acknowledged < 25 && read(acks[0], &ack, 1) == 1)
        ++acknowledged;
    kill(child, SIGKILL);
    // Answers committed between the last read and the kill are there too.
    while (read(acks[0], &ack, 1) == 1)
        ++acknowledged;
    close(acks[0]);
    const int status = WaitChild(child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    ASSERT_EQ(acknowledged >= 25, true);

    EXPECT_EQ(QuickCheck(path), "ok");
    HistoryStore store(path);
    ASSERT_TRUE(store.writable());
    const std::vector<RunSummary> runs = store.ListRuns();
    ASSERT_EQ(runs.size(), 1u);
    const std::vector<AnsweredQuestion> answers = store.Answers(runs[0].id);
    ASSERT_GE(answers.size(), static_cast<std::size_t>(acknowledged));
    for (std::size_t i = 0; i < answers.size(); ++i)
        EXPECT_EQ(answers[i].frequency, 8000 + static_cast<int>(i));
    EXPECT_EQ(runs[0].ended, answers.back().answeredAt);
}

}  // namespace
}  // namespace tavolen::history
