#pragma once
// The history file: opening it whatever state it is in, writing answers as they are scored, and
// reading runs back. Every write is one transaction; reads and writes throw SqliteError.
//
// Opening never throws. A file that is not a database or is damaged is renamed aside and a new
// one made; a file written by a newer version is opened read-only and never changed; a file or
// folder that cannot be written leaves the store read-only (viewing what is there) or unavailable.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "history/Records.h"
#include "history/Sqlite.h"
#include "history/Timestamp.h"

namespace tavolen::history {

enum class StoreAccess {
    Writable,
    ReadOnly,     // what is there can be viewed, nothing is added
    Unavailable,  // nothing can be viewed or added
};

struct OpenOutcome {
    StoreAccess access = StoreAccess::Unavailable;
    bool newerSchema = false;  // written by a newer version: kept read-only
    std::string movedAside;    // where a damaged file was renamed to, if one was
    std::string problem;       // why it cannot be written, in the system's or SQLite's words
};

struct RunRecord {
    RunSummary run;
    std::vector<AnsweredQuestion> answers;
};

// What a plot and the order of a list need of a run, without its texts.
struct RunPoint {
    std::int64_t id = 0;
    std::optional<Clock::time_point> started;  // none when the stored time cannot be read
    std::int64_t highest = 0;
    std::optional<double> estimate, estimateLow, estimateHigh;
    std::optional<std::string> ear;
};

class HistoryStore {
public:
    // Another copy of the program writing at the same moment holds its lock for milliseconds;
    // this bounds the wait should it hang.
    static constexpr int kBusyTimeoutMs = 5000;

    // `now` dates the name of a damaged file that is moved aside.
    explicit HistoryStore(const std::string& path, Clock::time_point now = Clock::now());

    const std::string& path() const { return m_path; }
    const OpenOutcome& outcome() const { return m_outcome; }
    bool writable() const { return m_outcome.access == StoreAccess::Writable; }

    // A run is created with its first answer; returns its id.
    std::int64_t StartRun(const RunSetting& setting, const RunFigures& figures, const AnsweredQuestion& first);
    // False when the run is no longer there (deleted meanwhile); nothing is written then.
    bool AddAnswer(std::int64_t run, const RunFigures& figures, const AnsweredQuestion& answer);

    // Newest first, without their answers: what a list of runs shows, each text cut to what a
    // window can show.
    std::vector<RunSummary> ListRuns();
    // The same runs in the same order, with only what a plot draws: ten thousand of them read
    // in a fraction of the time, and a list can then read the texts of the rows it shows. The
    // runs' values were checked when the file was opened; they are checked again after another
    // connection changed the file.
    std::vector<RunPoint> ListRunPoints();
    // Those of the given runs that are still there and make sense, as ListRuns gives them, in no
    // particular order.
    std::vector<RunSummary> Runs(std::span<const std::int64_t> ids);
    std::vector<AnsweredQuestion> Answers(std::int64_t run);
    // Rows left out of the lists above because their values make no sense (a tone count of 99,
    // an infinite frequency): the runs of the latest whole list and the answers of the runs read.
    // They stay in the file as they are.
    std::int64_t skippedRows() const;
    // Runs with their answers, oldest first, texts whole; all of them, or those with the given ids.
    std::vector<RunRecord> LoadAll();
    std::vector<RunRecord> Load(std::span<const std::int64_t> runs);

    // In one transaction; runs that are no longer there are passed over.
    void DeleteRuns(std::span<const std::int64_t> runs);
    void DeleteAll();

private:
    void Open(Clock::time_point now);
    bool MoveAside(Clock::time_point now);
    void OpenForViewing();
    void CheckRunValues();
    void CheckWrittenRuns();
    std::vector<RunRecord> LoadWhere(const std::string& condition, std::span<const std::int64_t> runs);
    Database& Db();
    Database& WritableDb();

    std::string m_path;
    std::optional<Database> m_db;
    OpenOutcome m_outcome;
    // The file's version as it was opened, or brought up to; 0: no tables.
    std::int64_t m_schemaVersion = 0;
    std::int64_t m_skippedRuns = 0;
    std::map<std::int64_t, std::int64_t> m_skippedAnswers;  // by run
    // The runs whose values make no sense, as the file stood at its data_version
    // m_checkedVersion, and the runs written through this store since, which are checked again
    // (a new run may take the id of one deleted).
    std::unordered_set<std::int64_t> m_oddRuns;
    std::set<std::int64_t> m_writtenRuns;
    std::optional<std::int64_t> m_checkedVersion;
};

}  // namespace tavolen::history
