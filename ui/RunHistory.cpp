/*
 * Passes run settings and scored answers to a history recorder and turns the recorder's notices
 * into messages. A notice is not shown when it arrives: OnNotice stores its text, and
 * TellPendingNotice later posts it to the window's event queue, putting it back if a question is
 * under way by then. The window is held by reference and must outlive this object.
 */
#include "ui/RunHistory.h"

#include <span>
#include <utility>

#include "history/HistoryPath.h"
#include "res/Strings.h"
#include "res/Version.h"
#include "settings/EarSetting.h"
#include "ui/InterfaceLanguage.h"
#include "ui/MessageBox.h"

namespace tavolen::ui {

using namespace res;

RunHistory::RunHistory(wxWindow& window, std::function<bool()> questionUnderWay)
    : tell([&window](const wxString& message) { ShowNotice(&window, Notice::Warning, message); }),
      m_window(window),
      m_questionUnderWay(std::move(questionUnderWay))
{
    // Makes the first recorder, which SetSetting and Record use without a null check.
    UseFileAt(history::DefaultHistoryPath());
}

void RunHistory::UseFileAt(const std::string& path)
{
    // A change of file keeps the setting of the recorder being replaced; the first call has none
    // and starts from defaults.
    const history::RunSetting setting = m_recorder ? m_recorder->setting() : history::RunSetting{};
    m_recorder = std::make_unique<history::HistoryRecorder>(path, [this](history::HistoryNotice notice,
                                                                         const std::string& detail) {
        OnNotice(notice, detail);
    });
    m_recorder->SetSetting(setting);
}

void RunHistory::SetSetting(int volume, Ear ear, CheckKind kind, const std::optional<OutputDescription>& output)
{
    // Built afresh each time, so without an output the name and rate are left at their defaults
    // instead of keeping those of an earlier output.
    history::RunSetting setting;
    setting.programVersion = text::kVersion;
    setting.volume = volume;
    setting.ear = std::string(settings::EarWord(ear));
    setting.kind = std::string(settings::CheckKindWord(kind));
    if (output) {
        setting.outputName = output->name;
        setting.outputRate = output->rate;
    }
    m_recorder->SetSetting(setting);
}

void RunHistory::Record(const ScoredQuestion& scored, const ThresholdFit& estimate)
{
    history::ScoredAnswer answer;
    answer.frequency = scored.frequency;
    answer.tones = scored.toneCount;
    // Leaves out the element at index 0; slots must therefore hold at least one element, or
    // subspan(1) is undefined.
    answer.pattern = history::PatternText(std::span(scored.slots).subspan(1));
    answer.answer = scored.answer;
    answer.right = scored.right;
    answer.figures.highest = scored.highest;
    answer.figures.rateTrials = scored.trials;
    answer.figures.rateCorrect = scored.correct;
    // Kept as it would be shown, or why it is not.
    if (estimate.Finite()) {
        answer.figures.estimate = estimate.threshold;
        answer.figures.estimateLow = estimate.lower;
        answer.figures.estimateHigh = estimate.upper;
    } else if (const auto word = WithheldWord(estimate.WhyWithheld())) {
        answer.figures.noEstimate = std::string(*word);
    }
    m_recorder->Record(answer);
}

void RunHistory::OnNotice(history::HistoryNotice notice, const std::string& detail)
{
    // Any notice other than the first two is worded as a failure to write.
    const char* format = notice == history::HistoryNotice::MovedAside     ? text::kHistoryMovedAsideFormat
                         : notice == history::HistoryNotice::NewerVersion ? text::kHistoryNewerFormat
                                                                          : text::kHistoryCannotWriteFormat;
    // There is one place for a notice: a later one replaces an earlier one not yet told.
    m_pendingNotice = wxString::Format(Tr(format), wxString::FromUTF8(detail));
}

void RunHistory::TellPendingNotice()
{
    if (m_pendingNotice.empty())
        return;
    // The message is copied into the posted call, so clearing the member below does not affect it.
    // The call runs from the event loop, and this object must still exist then. A deferred message
    // waits in m_pendingNotice for the next TellPendingNotice.
    m_window.CallAfter([this, message = m_pendingNotice] {
        // A question begun meanwhile defers it to the end of that one.
        if (m_questionUnderWay && m_questionUnderWay())
            m_pendingNotice = message;
        else if (tell)
            tell(message);
    });
    m_pendingNotice.clear();
}

}  // namespace tavolen::ui
