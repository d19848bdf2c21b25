/*
 * Stores scored answers one by one and reports a history that cannot be written through a
 * callback. Record adds to the run in m_run, or starts one while m_run is 0, and EndRun makes the
 * next answer begin a new run. m_asked numbers the answers within a run, so it is reset together
 * with m_run.
 */
#include "history/HistoryRecorder.h"

#include <utility>

namespace tavolen::history {

HistoryRecorder::HistoryRecorder(const std::string& path, Notify notify, Now now)
    : m_path(path),
      m_notify(std::move(notify)),
      m_now(std::move(now))
{}

HistoryStore& HistoryRecorder::store()
{
    // Opened on first use, so constructing the recorder touches no file, and a history moved aside
    // is reported at that moment.
    if (!m_store) {
        m_store = std::make_unique<HistoryStore>(m_path, m_now());
        if (const std::string& moved = m_store->outcome().movedAside; !moved.empty())
            Tell(HistoryNotice::MovedAside, moved);
    }
    return *m_store;
}

bool HistoryRecorder::Record(const ScoredAnswer& scored)
{
    HistoryStore& history = store();
    AnsweredQuestion answer;
    // Counted before the write, so an answer that fails to be stored still uses up its number: if
    // the first fails, the second starts the run as number 2.
    answer.number = ++m_asked;
    answer.answeredAt = IsoUtc(m_now());
    answer.frequency = scored.frequency;
    answer.tones = scored.tones;
    answer.pattern = scored.pattern;
    answer.answer = scored.answer;
    answer.right = scored.right;

    const OpenOutcome& outcome = history.outcome();
    if (!history.writable()) {
        if (outcome.newerSchema)
            Tell(HistoryNotice::NewerVersion, history.path());
        else
            Tell(HistoryNotice::CannotWrite, outcome.problem);
        return false;
    }
    try {
        if (m_run != 0 && history.AddAnswer(m_run, scored.figures, answer))
            return true;
        if (m_run != 0) {
            // The run was deleted meanwhile (from the history window or another copy): this
            // answer starts a new one.
            answer.number = m_asked = 1;
        }
        // Assigned only once StartRun has returned; if it throws, m_run keeps its value and the
        // next answer tries again.
        m_run = history.StartRun(m_setting, scored.figures, answer);
        return true;
    } catch (const std::exception& error) {
        Tell(HistoryNotice::CannotWrite, error.what());
        return false;
    }
}

void HistoryRecorder::EndRun()
{
    m_run = 0;
    m_asked = 0;
}

void HistoryRecorder::Tell(HistoryNotice notice, const std::string& detail)
{
    // One message for a history that cannot be written, however many answers follow.
    if (notice != HistoryNotice::MovedAside) {
        // NewerVersion and CannotWrite share this flag, so whichever is told first silences the
        // other, and EndRun does not clear it.
        if (m_toldCannotWrite)
            return;
        m_toldCannotWrite = true;
    }
    if (m_notify)
        m_notify(notice, detail);
}

// One character per tone, in order: true, false, true gives "X_X".
std::string PatternText(std::span<const bool> sounding)
{
    std::string text;
    for (bool on : sounding)
        text += on ? 'X' : '_';
    return text;
}

}  // namespace tavolen::history
