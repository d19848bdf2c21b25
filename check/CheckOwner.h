#pragma once
// What a check run asks of the window that owns it. The main window implements it; tests record
// the calls. Requests arrive in the order the run's rules give them.

#include <string>

#include "sound/CheckSounds.h"
#include "sound/Ear.h"

namespace tavolen {

// One answer as it was scored, for keeping a history.
struct ScoredQuestion {
    int frequency = 0;  // of the question, Hz
    int toneCount = 0;
    SlotFlags slots{};  // [1..5]
    int answer = 0;     // 1..5, or 0 for don't know
    bool right = false;
    // The run's figures once this answer counts.
    int highest = 0;
    int trials = 0;
    int correct = 0;
};

// Why a precise check ended, if it has.
enum class PreciseEnd { NotYet, Narrow, AllQuestions };

class CheckOwner {
public:
    virtual ~CheckOwner() = default;

    // Frequency buttons, start button and answer buttons off; volume, continuous-tone and
    // silence menu items grayed.
    virtual void ShowBusyControls() = 0;
    // Frequency buttons, start button and the three menu items on; answer buttons off.
    virtual void ShowIdleControls() = 0;
    virtual void EnableAnswerButtons() = 0;
    // Redraw frequency, highest heard frequency and rate of right answers from the run's fields.
    virtual void RedrawPanel() = 0;
    // Circle for a right answer, cross for a wrong one, over the frequency digits.
    virtual void DrawVerdictMark(bool right) = 0;
    // Shows the answer dialog modally; returns when it has been closed. Texts are UTF-8.
    virtual void ShowAnswer(int frequency, const std::string& message, const std::string& pattern) = 0;
    virtual void SetAutoChangeCheck(bool on) = 0;
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
    // A sound the listener had to hear could not be played (no output, or it broke off). Shown
    // modally; the run counts nothing for it.
    virtual void ReportNoSound() = 0;
    // The output runs at `outputRate` Hz and cannot carry the current frequency; frequencies up
    // to `highestCarried` Hz it can. Shown modally; nothing was played or counted.
    virtual void ReportCannotCarry(int outputRate, int highestCarried) = 0;
    // Before the first question of a run for one ear: true once the listener has checked that
    // `ear` hears the sound and the other does not, false to ask nothing yet.
    virtual bool ConfirmHeadphones(Ear ear) = 0;
    // A new ear, or a new kind of check, would throw away the questions asked: true lets it.
    virtual bool ConfirmNewEar() = 0;
    virtual bool ConfirmNewKind() = 0;
    // The output is reached over a wireless link, whose codec may cut or distort the highest
    // tones. Shown modally before the first question above kWirelessNoticeAbove on that output
    // in a run; true when the listener goes on, false to ask nothing now.
    virtual bool ConfirmWirelessOutput(const std::string& outputName) = 0;

    // Notifications for an owner that keeps a history; nothing is asked of it.
    // An answer was scored: before its verdict is shown or played. The run's answers and estimate
    // hold it already.
    virtual void AnswerScored(const ScoredQuestion&) {}
    // Start over was accepted: the answers that follow belong to a new run.
    virtual void StartedOver() {}
    // The precise check has ended: its interval became narrow enough, or it asked all its
    // questions. Told once, after the last answer's redraw; start does nothing until a new run.
    virtual void PreciseCheckEnded(PreciseEnd) {}
};

}  // namespace tavolen
