#pragma once
// Keeps the check in the history as it goes: each scored answer is committed the moment it is
// scored, the first one starting a run; starting over ends the run (nothing is deleted). It never
// throws and never holds up the check: when the history cannot be written it says so once and
// the check goes on without it.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "history/HistoryStore.h"
#include "history/Records.h"

namespace tavolen::history {

enum class HistoryNotice {
    CannotWrite,   // detail: the reason
    MovedAside,    // detail: where the damaged file went
    NewerVersion,  // detail: the file, kept for viewing only
};

// One scored question, as the check knows it.
struct ScoredAnswer {
    std::int64_t frequency = 0;
    std::int64_t tones = 0;
    std::string pattern;  // "X" sounding, "_" quiet, five slots
    std::int64_t answer = kDontKnow;
    bool right = false;
    RunFigures figures;  // the run's figures after this answer
};

class HistoryRecorder {
public:
    using Notify = std::function<void(HistoryNotice notice, const std::string& detail)>;
    using Now = std::function<Clock::time_point()>;

    // The history at `path` is opened (created, repaired) when first needed, by the first answer
    // or a look at the store, so that a large file's check costs nothing at start-up. Notices go
    // to `notify` as they arise.
    HistoryRecorder(const std::string& path, Notify notify, Now now = Clock::now);

    // What the next run is started with; the current run keeps what it started with.
    void SetSetting(const RunSetting& setting) { m_setting = setting; }
    const RunSetting& setting() const { return m_setting; }

    // Commits one answer; false when it could not be written.
    bool Record(const ScoredAnswer& scored);
    // Starting over: the next answer starts a new run.
    void EndRun();

    // The run being recorded, 0 before its first stored answer.
    std::int64_t currentRun() const { return m_run; }
    // The store, for viewing and deleting.
    HistoryStore& store();

private:
    void Tell(HistoryNotice notice, const std::string& detail);

    std::string m_path;
    Notify m_notify;
    Now m_now;
    std::unique_ptr<HistoryStore> m_store;
    RunSetting m_setting;
    std::int64_t m_run = 0;
    std::int64_t m_asked = 0;  // questions answered in this run, stored or not
    bool m_toldCannotWrite = false;
};

// The five slots as the history writes them.
std::string PatternText(std::span<const bool> sounding);

}  // namespace tavolen::history
