#pragma once
// One checking run: current frequency and step, score, highest frequency heard, the question being
// asked, and the state that decides which commands are accepted. A command in a state that does
// not accept it does nothing at all.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "check/Answers.h"
#include "check/CheckOwner.h"
#include "check/PreciseSearch.h"
#include "check/ThresholdFit.h"
#include "sound/CheckSounds.h"
#include "sound/Ear.h"
#include "sound/PlayImage.h"
#include "sound/WaveImage.h"

#ifndef N_
#define N_(text) text  // marks a text for the translators' template (po/)
#endif

namespace tavolen {

// The answer message: a printf pattern whose one %d is the true tone count. It is the message id
// of the translations; the window gives the run the pattern of its interface language.
inline constexpr char kAnswerMessageFormat[] = N_("残念！ 正解は %d 回でした。");

enum class RunState { Idle = 0, Busy = 1, AwaitingAnswer = 2 };

// The staircase moves the frequency by a shrinking step; the precise check asks where an answer
// tells most about the limit (PreciseSearch) and ends by itself.
enum class CheckKind { Staircase, Precise };

// The precise check ends once its interval is this narrow on each side of the estimate, or after
// kPreciseQuestions questions.
inline constexpr double kPreciseHalfWidth = 200.0;
inline constexpr int kPreciseQuestions = 100;

// Whether an estimate is shown and its interval that narrow.
inline bool NarrowEnough(const ThresholdFit& fit)
{
    return fit.Finite() && fit.threshold - fit.lower < kPreciseHalfWidth &&
           fit.upper - fit.threshold < kPreciseHalfWidth;
}

// Questions above this, on a wireless output, come after the owner's notice about its codec.
inline constexpr int kWirelessNoticeAbove = 14000;

// The manual frequency commands, one per button.
enum class FrequencyCommand { Up1k, Down1k, Up100, Down100, Up10, Down10, Set8k, Set16k };

// What the run uses from the outside world, replaceable so tests run instantly and repeatably.
struct CheckServices {
    Player play;                                           // synchronous playback
    std::function<void(std::chrono::milliseconds)> pause;  // the pauses around a sequence
    std::function<void()> seed;                            // reseeds before every question
    std::function<int()> random;                           // a value in 0..RAND_MAX
    // Synthesis of the check sequence at the output's rate. Only a simulated listener, who is
    // told the slots rather than hearing them, has reason to replace it.
    std::function<void(WaveImage&, double, int, const SlotFlags&, std::uint32_t)> buildSequence = BuildCheckSequence;
    // The output the sounds play on, or nothing when it cannot be told; asked before every
    // question and continuous tone, so a change of output is followed. The sounds are made at
    // its rate, so no server resamples them.
    std::function<std::optional<OutputDescription>()> output = [] { return std::nullopt; };

    // PlayImage, a real sleep, srand(time(nullptr)) and rand(), DescribeOutput (a window asks it
    // so that a request to leave stops the question).
    static CheckServices Real();
};

class CheckRun {
public:
    // The three blocks are allocated by the owner window and must be valid; the run keeps them.
    CheckRun(CheckOwner& owner, WaveImage sequence, WaveImage correct, WaveImage wrong,
             CheckServices services = CheckServices::Real());

    // Sets the fields to their starting values, stores the volume (building the verdict sounds)
    // and the ear the run is for, and asks for a redraw.
    void Initialise(int volume, Ear ear = Ear::Both);

    // A sequence that could not be played asks no answer and counts nothing: the owner is told,
    // and the run is Idle again with trials, right answers and frequency as before. A frequency
    // the output cannot carry (above half its rate) is refused before anything is played. The
    // first question of a run for one ear waits for the owner's headphone check. On a wireless
    // output the owner is asked once per run and output, before the first question above
    // kWirelessNoticeAbove, whether to go on.
    void StartCheck();
    void Answer(int n);  // n = 1..5
    void DontKnow();
    void StartOver();
    // A run belongs to one ear: a new ear starts a new run, exactly as StartOver does, and in the
    // same states, once the owner agrees to throw away a run that has begun. False when the ear
    // stays as it was.
    bool ChangeEar(Ear ear);
    // Likewise a new kind of check starts a new run; false when the kind stays as it was. In the
    // precise check the frequency commands do nothing and automatic change does not apply: every
    // question's frequency is chosen.
    bool ChangeKind(CheckKind kind);
    void ChangeFrequency(FrequencyCommand command);
    void ToggleAutoChange();
    // Both tell the owner when the sound could not be played; the tone, like a question, is
    // refused when the output cannot carry it.
    void PlayContinuousTone();
    void PlaySilence();
    // Stores the volume amplitude and rebuilds the chime and the buzz with it.
    void SetVolume(int volume);

    RunState state() const { return m_state; }
    int frequency() const { return m_frequency; }
    int step() const { return m_step; }
    int highest() const { return m_highest; }
    int trials() const { return m_trials; }
    int correct() const { return m_correct; }
    bool autoChange() const { return m_autoChange; }
    int toneCount() const { return m_toneCount; }
    const SlotFlags& slots() const { return m_slots; }
    int volume() const { return m_volume; }
    Ear ear() const { return m_ear; }
    CheckKind kind() const { return m_kind; }
    // The precise check has ended (no further question starts) and why.
    PreciseEnd preciseEnd() const { return m_preciseEnd; }
    // Off, the precise check asks on when its interval is narrow and ends only after all its
    // questions: a simulation measures the method at a fixed number of questions that way.
    void SetPreciseEndsWhenNarrow(bool ends) { m_preciseEndsWhenNarrow = ends; }
    // The estimate of the limit: the precise check's own in the precise check, otherwise the fit
    // of the answers. Made when first asked after an answer, at most once per answer; a run nobody
    // asks, as in a simulation, fits nothing.
    const ThresholdFit& Estimate() const;
    // Questions asked since the run began (initialisation, start over, a new ear). Unlike
    // trials, a manual frequency change does not clear it, so it tells whether the run has begun.
    int questionsAsked() const { return m_questionsAsked; }
    // Every answer since the start or the last start over, as `highest` counts them: manual
    // frequency changes reset the rate but keep what was heard.
    const AnswerList& answers() const { return m_answers; }
    // The output the last question or tone was made for, as it described itself.
    const std::optional<OutputDescription>& output() const { return m_output; }

    // The images last built, for callers that inspect what was played.
    const WaveImage& correctImage() const { return m_correctSound; }
    const WaveImage& wrongImage() const { return m_wrongSound; }

    // Replaces kAnswerMessageFormat. A pattern with anything but exactly one %d (and %%) is
    // refused and the one before kept, so a faulty translation cannot misformat the count.
    bool SetAnswerMessageFormat(std::string format);

    // Texts of the answer dialog for the current question (UTF-8).
    std::string AnswerMessage() const;
    std::string AnswerPattern() const;

private:
    void RightAnswer(int given);
    void WrongAnswer(int given);
    void Keep(AnswerKind kind);
    void ForgetAnswers();
    void StepForFrequency();
    bool StepUp(int step, int highestStart);
    bool StepDown(int step);
    void PlayTwoSecondSound(bool tone);
    void EndWithoutSound();
    bool OutputCarries();
    bool CarriesFrequency();
    bool WirelessAgreed();
    std::uint32_t PrepareImages();
    int HighestStep() const;
    bool MayStartAnew(bool (CheckOwner::*confirm)());
    void ChoosePreciseFrequency();
    void AfterPreciseAnswer();

    CheckOwner& m_owner;
    CheckServices m_services;
    WaveImage m_sequence;
    WaveImage m_correctSound;
    WaveImage m_wrongSound;

    RunState m_state = RunState::Idle;
    int m_frequency = 8000;
    int m_step = 2000;
    int m_highest = 0;
    int m_trials = 0;
    int m_correct = 0;
    bool m_autoChange = true;
    int m_toneCount = 0;
    SlotFlags m_slots{};
    int m_volume = 9000;
    Ear m_ear = Ear::Both;
    int m_questionsAsked = 0;
    CheckKind m_kind = CheckKind::Staircase;
    PreciseEnd m_preciseEnd = PreciseEnd::NotYet;
    bool m_preciseEndsWhenNarrow = true;
    // Made when the precise check is first chosen: its posterior takes a few megabytes.
    std::unique_ptr<PreciseSearch> m_precise;
    std::string m_answerFormat = kAnswerMessageFormat;
    AnswerList m_answers;
    mutable std::optional<ThresholdFit> m_estimate;
    std::optional<OutputDescription> m_output;
    std::uint32_t m_verdictRate = kSampleRate;  // the rate the chime and the buzz were made at
    std::set<std::string> m_wirelessAgreed;     // outputs the listener chose to go on with, this run
};

}  // namespace tavolen
