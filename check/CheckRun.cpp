#include "check/CheckRun.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "check/FrequencyRange.h"

namespace tavolen {

namespace {

constexpr int kStartFrequency = 8000;
constexpr int kStartStep = 2000;
constexpr int kSwaps = 1001;

constexpr std::chrono::milliseconds kLeadIn{400};
constexpr std::chrono::milliseconds kLeadOut{100};

// Marks of the answer pattern, each standing for 200 ms, separated by ideographic spaces.
constexpr const char* kSound = "○\u3000";
constexpr const char* kQuiet = "＿\u3000";
constexpr const char* kLastQuiet = "＿";

// After a wrong answer the step shrinks towards 10 Hz and then stays there.
int SmallerStep(int step)
{
    switch (step) {
    case 2000: return 1000;
    case 1000: return 500;
    case 500: return 250;
    case 250: return 100;
    case 100: return 50;
    case 50: return 10;
    default: return step;
    }
}

}  // namespace

CheckRun::CheckRun(CheckOwner& owner, WaveImage sequence, WaveImage correct, WaveImage wrong, CheckServices services)
    : m_owner(owner),
      m_services(std::move(services)),
      m_sequence(std::move(sequence)),
      m_correctSound(std::move(correct)),
      m_wrongSound(std::move(wrong))
{}

void CheckRun::Initialise(int volume, Ear ear)
{
    m_ear = ear;
    m_questionsAsked = 0;
    m_frequency = kStartFrequency;
    m_highest = 0;
    m_state = RunState::Idle;
    m_step = kStartStep;
    m_autoChange = true;
    m_trials = 0;
    m_correct = 0;
    m_toneCount = 0;
    m_slots = {};
    ForgetAnswers();
    m_output.reset();
    m_wirelessAgreed.clear();
    m_preciseEnd = PreciseEnd::NotYet;
    if (m_kind == CheckKind::Precise) {
        m_precise->Reset();
        m_frequency = m_precise->NextFrequency();
    }
    SetVolume(volume);
    m_owner.RedrawPanel();
}

void CheckRun::StartCheck()
{
    if (m_state != RunState::Idle || m_preciseEnd != PreciseEnd::NotYet)
        return;
    // Once per run for one ear; a check closed without going on comes again at the next start.
    if (m_ear != Ear::Both && m_questionsAsked == 0 && !m_owner.ConfirmHeadphones(m_ear))
        return;
    m_output = m_services.output ? m_services.output() : std::nullopt;
    if (m_kind == CheckKind::Precise)
        ChoosePreciseFrequency();
    if (!CarriesFrequency() || !WirelessAgreed())
        return;

    m_state = RunState::Busy;
    ++m_trials;
    ++m_questionsAsked;
    m_owner.BeginWait();
    m_services.seed();
    m_owner.ShowBusyControls();

    m_toneCount = m_services.random() % 5 + 1;
    for (int i = 1; i <= 5; ++i)
        m_slots[i] = m_toneCount >= i;
    for (int k = 0; k < kSwaps; ++k) {
        const int a = m_services.random() % 5 + 1;
        const int b = m_services.random() % 5 + 1;
        std::swap(m_slots[a], m_slots[b]);
    }

    const std::uint32_t rate = PrepareImages();
    m_services.buildSequence(m_sequence, static_cast<double>(m_frequency), m_volume, m_slots, rate);
    m_services.pause(kLeadIn);
    if (m_services.play(m_sequence) != PlayOutcome::Played) {
        // Nothing to answer: an answer would score the output, not the ears.
        --m_trials;
        EndWithoutSound();
        return;
    }
    m_services.pause(kLeadOut);

    m_owner.EndWait();
    m_state = RunState::AwaitingAnswer;
    m_owner.EnableAnswerButtons();
}

void CheckRun::Answer(int n)
{
    if (m_state != RunState::AwaitingAnswer)
        return;
    if (n == m_toneCount)
        RightAnswer(n);
    else
        WrongAnswer(n);
}

void CheckRun::DontKnow()
{
    if (m_state != RunState::AwaitingAnswer)
        return;
    WrongAnswer(0);
}

// The state stays AwaitingAnswer while the verdict plays and the answer dialog is open; only the
// end of the handling makes the run Idle again.
void CheckRun::RightAnswer(int given)
{
    Keep(AnswerKind::Right);
    if (m_highest <= m_frequency)
        m_highest = m_frequency;
    // The precise check's estimate takes the answer in before the history hears of it.
    if (m_kind == CheckKind::Precise)
        m_precise->Record(m_frequency, m_toneCount, given);
    // The right answer counts once the chime has played; the history has it before.
    m_owner.AnswerScored({m_frequency, m_toneCount, m_slots, given, true, m_highest, m_trials, m_correct + 1});
    if (m_kind == CheckKind::Staircase && m_autoChange) {
        m_frequency += m_step;
        if (const int top = HighestStep(); m_frequency >= top)
            m_frequency = top;
    }
    m_owner.DrawVerdictMark(true);
    // The answer is already given and the mark shows the verdict; a chime that failed to sound
    // changes nothing, and the next question finds out about the output.
    m_services.play(m_correctSound);
    ++m_correct;

    if (m_kind == CheckKind::Precise)
        AfterPreciseAnswer();
    m_owner.RedrawPanel();
    m_owner.ShowIdleControls();
    m_state = RunState::Idle;
    if (m_preciseEnd != PreciseEnd::NotYet)
        m_owner.PreciseCheckEnded(m_preciseEnd);
}

void CheckRun::WrongAnswer(int given)
{
    Keep(given == 0 ? AnswerKind::DontKnow : AnswerKind::Wrong);
    if (m_kind == CheckKind::Precise)
        m_precise->Record(m_frequency, m_toneCount, given);
    m_owner.AnswerScored({m_frequency, m_toneCount, m_slots, given, false, m_highest, m_trials, m_correct});
    m_owner.DrawVerdictMark(false);
    // As with the chime, the buzz only accompanies a verdict already shown.
    m_services.play(m_wrongSound);
    m_owner.ShowAnswer(m_frequency, AnswerMessage(), AnswerPattern());

    if (m_kind == CheckKind::Precise)
        AfterPreciseAnswer();
    else if (m_autoChange) {
        m_step = SmallerStep(m_step);
        m_frequency -= m_step;
        if (m_frequency <= kLowestFrequency)
            m_frequency = kLowestFrequency;
    }

    m_owner.RedrawPanel();
    m_owner.ShowIdleControls();
    m_state = RunState::Idle;
    if (m_preciseEnd != PreciseEnd::NotYet)
        m_owner.PreciseCheckEnded(m_preciseEnd);
}

void CheckRun::Keep(AnswerKind kind)
{
    m_answers.push_back({m_frequency, kind});
    m_estimate.reset();
}

void CheckRun::ForgetAnswers()
{
    m_answers.clear();
    m_estimate.reset();
}

bool CheckRun::SetAnswerMessageFormat(std::string format)
{
    int counts = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (i + 1 < format.size() && format[i + 1] == '%')
            ++i;
        else if (i + 1 < format.size() && format[i + 1] == 'd')
            ++counts, ++i;
        else
            return false;
    }
    if (counts != 1)
        return false;
    m_answerFormat = std::move(format);
    return true;
}

std::string CheckRun::AnswerMessage() const
{
    const int length = std::snprintf(nullptr, 0, m_answerFormat.c_str(), m_toneCount);
    std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
    std::snprintf(text.data(), text.size() + 1, m_answerFormat.c_str(), m_toneCount);
    return text;
}

std::string CheckRun::AnswerPattern() const
{
    // Leading and trailing silence frame the five 400 ms periods: each is sound or silence,
    // then a silent gap.
    std::string pattern = kQuiet;
    for (int i = 1; i <= 5; ++i) {
        pattern += m_slots[i] ? kSound : kQuiet;
        pattern += kQuiet;
    }
    pattern += kLastQuiet;
    return pattern;
}

void CheckRun::StepForFrequency()
{
    m_trials = 0;
    m_correct = 0;
    if (m_frequency < 12000)
        m_step = 2000;
    else if (m_frequency < 15000)
        m_step = 1000;
    else if (m_frequency < 17000)
        m_step = 500;
    else
        m_step = 100;
}

bool CheckRun::StepUp(int step, int highestStart)
{
    if (m_frequency > highestStart)
        return false;
    m_frequency += step;
    return true;
}

// A step down stops where the frequency would fall below the lowest.
bool CheckRun::StepDown(int step)
{
    if (m_frequency < kLowestFrequency + step)
        return false;
    m_frequency -= step;
    return true;
}

void CheckRun::ChangeFrequency(FrequencyCommand command)
{
    if (m_state != RunState::Idle || m_kind == CheckKind::Precise)
        return;

    // A refusing bound leaves step and counters alone; -1 kHz never retunes, so a run can be
    // walked down without losing its score. The redraw follows every accepted command.
    bool retune = true;
    switch (command) {
    case FrequencyCommand::Up1k: retune = StepUp(kStep1k, kHighestBeforeStepUp1k); break;
    case FrequencyCommand::Down1k:
        StepDown(kStep1k);
        retune = false;
        break;
    case FrequencyCommand::Up100: retune = StepUp(kStep100, kHighestBeforeStepUp100); break;
    case FrequencyCommand::Down100: retune = StepDown(kStep100); break;
    case FrequencyCommand::Up10: retune = StepUp(kStep10, kHighestBeforeStepUp10); break;
    case FrequencyCommand::Down10: retune = StepDown(kStep10); break;
    case FrequencyCommand::Set8k: m_frequency = 8000; break;
    case FrequencyCommand::Set16k: m_frequency = 16000; break;
    }
    if (retune)
        StepForFrequency();
    m_owner.RedrawPanel();
}

void CheckRun::StartOver()
{
    if (m_state == RunState::Busy)
        return;

    m_trials = 0;
    m_correct = 0;
    m_frequency = kStartFrequency;
    StepForFrequency();
    m_highest = 0;
    m_questionsAsked = 0;
    ForgetAnswers();
    m_wirelessAgreed.clear();
    m_state = RunState::Idle;
    m_preciseEnd = PreciseEnd::NotYet;
    if (m_kind == CheckKind::Precise) {
        m_precise->Reset();
        m_frequency = m_precise->NextFrequency();
    }

    m_owner.ShowIdleControls();
    m_owner.RedrawPanel();
    m_owner.StartedOver();
}

// Any question asked means the listener has something to lose; a manual frequency change clears
// the rate but not what was heard. `confirm` is the owner's question for the change.
bool CheckRun::MayStartAnew(bool (CheckOwner::*confirm)())
{
    return m_state != RunState::Busy && (m_questionsAsked == 0 || (m_owner.*confirm)());
}

bool CheckRun::ChangeEar(Ear ear)
{
    if (ear == m_ear || !MayStartAnew(&CheckOwner::ConfirmNewEar))
        return false;
    m_ear = ear;
    StartOver();
    return true;
}

bool CheckRun::ChangeKind(CheckKind kind)
{
    if (kind == m_kind || !MayStartAnew(&CheckOwner::ConfirmNewKind))
        return false;
    m_kind = kind;
    if (m_kind == CheckKind::Precise && !m_precise)
        m_precise = std::make_unique<PreciseSearch>();
    StartOver();
    return true;
}

const ThresholdFit& CheckRun::Estimate() const
{
    if (!m_estimate)
        m_estimate = m_kind == CheckKind::Precise ? m_precise->Estimate() : FitThreshold(m_answers);
    return *m_estimate;
}

// The method chooses below what the output carries; the same answers give the same choice, so
// it chooses again only when the output's limit has changed.
void CheckRun::ChoosePreciseFrequency()
{
    if (m_precise->SetHighestFrequency(HighestStep())) {
        m_frequency = m_precise->NextFrequency();
        m_estimate.reset();  // its range has changed
    }
}

// The next question's frequency, and whether the run has what it came for.
void CheckRun::AfterPreciseAnswer()
{
    if (m_preciseEndsWhenNarrow && NarrowEnough(m_precise->Estimate()))
        m_preciseEnd = PreciseEnd::Narrow;
    else if (m_questionsAsked >= kPreciseQuestions)
        m_preciseEnd = PreciseEnd::AllQuestions;
    else
        m_frequency = m_precise->NextFrequency();
}

void CheckRun::ToggleAutoChange()
{
    m_owner.SetAutoChangeCheck(!m_autoChange);
    m_autoChange = !m_autoChange;
}

void CheckRun::PlayContinuousTone()
{
    if (OutputCarries())
        PlayTwoSecondSound(true);
}

// A tone the output drops would be "failed" by the listener, who would take it for their ears.
bool CheckRun::OutputCarries()
{
    m_output = m_services.output ? m_services.output() : std::nullopt;
    return CarriesFrequency();
}

// As the output was last asked.
bool CheckRun::CarriesFrequency()
{
    const int rate = m_output ? static_cast<int>(m_output->rate) : 0;
    if (tavolen::OutputCarries(rate, m_frequency))
        return true;
    m_owner.ReportCannotCarry(rate, HighestCarried(rate));
    return false;
}

// A wireless codec may cut the highest tones: the listener hears so before a limit up there is
// taken for theirs, once per run and output.
bool CheckRun::WirelessAgreed()
{
    if (!m_output || !m_output->bluetooth || m_frequency <= kWirelessNoticeAbove ||
        m_wirelessAgreed.contains(m_output->name))
        return true;
    if (!m_owner.ConfirmWirelessOutput(m_output->name))
        return false;
    m_wirelessAgreed.insert(m_output->name);
    return true;
}

// The rate this question's sounds are made at: the output's own, so that nothing resamples
// them, or 48000 Hz when it is not known (or, at a higher rate, when memory is too short for the
// larger blocks, leaving the server to resample upwards). The verdict sounds follow it.
std::uint32_t CheckRun::PrepareImages()
{
    std::uint32_t rate = m_output ? m_output->rate : kSampleRate;
    if (!MakeRoom(m_sequence, TwoSecondSamples(rate)))
        rate = kSampleRate;
    if (rate != m_verdictRate && MakeRoom(m_correctSound, ChimeSamples(rate)) &&
        MakeRoom(m_wrongSound, BuzzSamples(rate))) {
        m_verdictRate = rate;
        SetVolume(m_volume);
    }
    return rate;
}

// A right answer steps up at most to the top of the range, and no further than the output
// carries.
int CheckRun::HighestStep() const
{
    return HighestChecked(m_output ? static_cast<int>(m_output->rate) : 0);
}

void CheckRun::PlaySilence()
{
    PlayTwoSecondSound(false);
}

// No state test: the window grays these menu items outside Idle, and playback is synchronous, so
// nothing can call in while the run is Busy.
void CheckRun::PlayTwoSecondSound(bool tone)
{
    m_state = RunState::Busy;
    m_owner.BeginWait();
    m_owner.ShowBusyControls();
    if (tone)
        BuildContinuousTone(m_sequence, static_cast<double>(m_frequency), m_volume, true, PrepareImages());
    else
        BuildSilence(m_sequence);
    // Silence too: a noise check through no output would hear a quiet that is not the output's.
    if (m_services.play(m_sequence) != PlayOutcome::Played) {
        EndWithoutSound();
        return;
    }
    m_owner.EndWait();
    m_state = RunState::Idle;
    m_owner.ShowIdleControls();
}

// The run stays Busy while the message is up, so nothing gets in before it has been read.
void CheckRun::EndWithoutSound()
{
    m_owner.EndWait();
    m_owner.ReportNoSound();
    m_state = RunState::Idle;
    m_owner.ShowIdleControls();
}

void CheckRun::SetVolume(int volume)
{
    m_volume = volume;
    BuildCorrectChime(m_correctSound, m_volume, m_verdictRate);
    BuildWrongBuzz(m_wrongSound, m_volume, m_verdictRate);
}

}  // namespace tavolen
