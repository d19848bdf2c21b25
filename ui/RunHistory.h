#pragma once
// The main window's side of the history: each scored answer goes in with the setting it was
// played with, a start over ends the run there, and what the history has to tell the user (it
// cannot be written, a damaged file was moved aside) waits until no question is under way, so
// the check is never held up.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <wx/string.h>
#include <wx/window.h>

#include "check/CheckOwner.h"
#include "check/ThresholdFit.h"
#include "history/HistoryRecorder.h"
#include "sound/Ear.h"
#include "sound/PlayImage.h"

namespace tavolen::ui {

class RunHistory {
public:
    // Notices are shown over `window` while `questionUnderWay` says false. The history is kept in
    // the user's data folder.
    RunHistory(wxWindow& window, std::function<bool()> questionUnderWay);

    // Keeps the history in the file at `path` from now on, with the setting as it was.
    void UseFileAt(const std::string& path);
    history::HistoryRecorder& Recorder() { return *m_recorder; }

    // What the next run is recorded with; the output stays unknown until one was described.
    void SetSetting(int volume, Ear ear, const std::optional<OutputDescription>& output);
    // One answer, with the run's estimate once it includes it.
    void Record(const ScoredQuestion& scored, const ThresholdFit& estimate);
    void EndRun() { m_recorder->EndRun(); }

    // Shows the notice waiting, if any, once the handler at hand has finished: shown from inside
    // it (playback keeps the window's events flowing) it would hold up the answer.
    void TellPendingNotice();

    // Shows a notice: a warning box by default; tests replace it.
    std::function<void(const wxString& message)> tell;

private:
    void OnNotice(history::HistoryNotice notice, const std::string& detail);

    wxWindow& m_window;
    std::function<bool()> m_questionUnderWay;
    std::unique_ptr<history::HistoryRecorder> m_recorder;
    wxString m_pendingNotice;
};

}  // namespace tavolen::ui
