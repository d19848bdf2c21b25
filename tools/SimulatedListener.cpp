/*
 * Plays a simulated listener through the real CheckRun, with sound and screen stubbed out, and
 * turns the outcomes into error figures. Simulator asks a question, decides by chance whether the
 * tones are heard and hands the answer back to the run. Simulate gives one such run, while Measure
 * makes many staircase runs and fits their answers itself. RunKind records the estimate at several
 * points of a run, and Summarize condenses those records into medians and counts. Both random
 * generators are seeded anew for each run, so a result doesn't depend on the runs made before it.
 */
#include "tools/SimulatedListener.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "check/CheckRun.h"
#include "check/ThresholdFit.h"
#include "sound/CheckSounds.h"

namespace tavolen::sim {
namespace {

// An owner that shows nothing: the listener only hears.
class Unseen : public CheckOwner {
public:
    void ShowBusyControls() override {}
    void ShowIdleControls() override {}
    void EnableAnswerButtons() override {}
    void RedrawPanel() override {}
    void DrawVerdictMark(bool) override {}
    void ShowAnswer(int, const std::string&, const std::string&) override {}
    void SetAutoChangeCheck(bool) override {}
    void BeginWait() override {}
    void EndWait() override {}
    void ReportNoSound() override {}
    void ReportCannotCarry(int, int) override {}
    // With nobody there to ask, the confirmations all say yes, so none of them turns down a step
    // of the run.
    bool ConfirmHeadphones(Ear) override { return true; }
    bool ConfirmNewEar() override { return true; }
    bool ConfirmNewKind() override { return true; }
    bool ConfirmWirelessOutput(const std::string&) override { return true; }
};

// One check run kept for many simulated runs: a start over gives each the starting values
// without building the verdict sounds again.
class Simulator {
public:
    Simulator()
    {
        // Playing reports success at once and pausing returns immediately, so a run takes only
        // computing time. The random service yields 0 to RAND_MAX; the sum is done in 64 bits
        // because RAND_MAX + 1 can overflow an int. It captures this object's address, so the
        // Simulator must stay where it was built.
        CheckServices services{
            .play = [](const WaveImage&) { return PlayOutcome::Played; },
            .pause = [](std::chrono::milliseconds) {},
            .seed = [] {},
            .random = [this] { return static_cast<int>(m_runDraws() % (std::uint64_t{RAND_MAX} + 1)); },
            .buildSequence = [](WaveImage&, double, int, const SlotFlags&, std::uint32_t) {},
        };
        m_run = std::make_unique<CheckRun>(m_owner, WaveImage::Allocate(kTwoSecondCapacity),
                                           WaveImage::Allocate(kChimeCapacity), WaveImage::Allocate(kBuzzCapacity),
                                           std::move(services));
        m_run->Initialise(9000);
    }

    // `afterAnswer` sees the run after each of its answers; without `endsWhenNarrow` a precise
    // check asks all its questions.
    SimulatedRun Run(const Listener& listener, int questions, std::uint64_t seed, CheckKind kind,
                     const std::function<void(const CheckRun&)>& afterAnswer = {}, bool endsWhenNarrow = true)
    {
        // The run's draws and the listener's are separate streams, so the same questions are
        // asked whatever the listener does with them. mt19937_64 is the same everywhere; the
        // standard library's distributions are not, so chances and guesses are made here.
        m_runDraws.seed(seed);
        // The altered seed keeps the two generators apart: with equal seeds they would yield the
        // same numbers, tying what is heard to what is asked.
        std::mt19937_64 listenerDraws(seed ^ 0x9E3779B97F4A7C15ull);
        // The top 53 bits scaled by 2^-53 give a value from 0 up to but excluding 1, so a chance
        // of 0 can't succeed.
        auto chance = [&] { return static_cast<double>(listenerDraws() >> 11) * 0x1.0p-53; };
        auto guess = [&] { return static_cast<int>(listenerDraws() % 5) + 1; };

        // The generator is already reseeded here, so draws made while starting over belong to the
        // new seed.
        CheckRun& run = *m_run;
        if (run.kind() != kind)
            run.ChangeKind(kind);
        else
            run.StartOver();
        run.SetPreciseEndsWhenNarrow(endsWhenNarrow);
        for (int q = 0; q < questions; ++q) {
            run.StartCheck();
            if (run.state() != RunState::AwaitingAnswer)
                break;  // the precise check has ended
            const double f = run.frequency();
            // At the threshold this is 0.5. With threshold 10000 and spread 300, a tone at 10300
            // Hz gives 1 / (1 + e), about 0.27. For HearsNothing the exponential overflows to
            // infinity at such frequencies and the result is 0. The spread must not be 0.
            const double audible = 1.0 / (1.0 + std::exp((f - listener.threshold) / listener.spread));
            // A lapse of 0.025 lowers the 0.5 at the threshold to 0.4875. An unheard question may
            // still be answered right by a lucky guess.
            if (chance() < (1.0 - listener.lapse) * audible)
                run.Answer(run.toneCount());
            else if (listener.saysDontKnow || (listener.dontKnowShare > 0 && chance() < listener.dontKnowShare))
                run.DontKnow();
            else
                run.Answer(guess());
            if (afterAnswer)
                afterAnswer(run);
        }
        return {run.answers(), run.highest(), run.Estimate()};
    }

private:
    // Members are destroyed in reverse order, so the owner and the generator outlive the run that
    // was given them.
    Unseen m_owner;
    std::mt19937_64 m_runDraws;
    std::unique_ptr<CheckRun> m_run;
};

}  // namespace

SimulatedRun Simulate(const Listener& listener, int questions, std::uint64_t seed, CheckKind kind)
{
    return Simulator().Run(listener, questions, seed, kind);
}

namespace {

// Takes a copy because nth_element reorders the values.
double Median(std::vector<double> values)
{
    if (values.empty())
        return NAN;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1)
        return *middle;
    // For an even count the other middle value is the largest before the middle: {4, 1, 3, 2}
    // gives 3 and 2, so 2.5.
    return 0.5 * (*middle + *std::max_element(values.begin(), middle));
}

}  // namespace

Summary Measure(const Listener& listener, int questions, int runs, std::uint64_t firstSeed, const FitSettings& settings)
{
    Simulator simulator;
    std::vector<double> estimateErrors, highestErrors, widths;
    Summary summary;
    summary.runs = runs;
    for (int r = 0; r < runs; ++r) {
        const SimulatedRun run = simulator.Run(listener, questions, firstSeed + static_cast<std::uint64_t>(r),
                                               CheckKind::Staircase);
        // Recorded before the check for a finite interval, so this median covers all runs, the
        // other two just the reported ones.
        highestErrors.push_back(std::abs(run.highest - listener.threshold));
        // Fitted here rather than taken from run.estimate, so that the caller's settings apply.
        const ThresholdFit fit = FitThreshold(run.answers, settings);
        if (!fit.Finite())
            continue;
        ++summary.reported;
        estimateErrors.push_back(std::abs(fit.threshold - listener.threshold));
        widths.push_back(fit.upper - fit.lower);
        if (fit.lower <= listener.threshold && listener.threshold <= fit.upper)
            ++summary.covered;
    }
    summary.estimateError = Median(estimateErrors);
    summary.highestError = Median(highestErrors);
    summary.width = Median(widths);
    return summary;
}

}  // namespace tavolen::sim

namespace tavolen::sim {

std::vector<KindRun> RunKind(const Listener& listener, CheckKind kind, int runs, std::uint64_t firstSeed)
{
    Simulator simulator;
    std::vector<KindRun> results;
    for (int r = 0; r < runs; ++r) {
        KindRun result;
        auto look = [&](const CheckRun& run) {
            const auto answered = static_cast<int>(run.answers().size());
            // Overwritten after each answer, so it ends up holding the estimate after the last
            // one.
            result.at100 = run.Estimate();
            if (answered == 40)
                result.at40 = result.at100;
            // Keeps the first narrow point even if the interval widens again later.
            if (result.narrowAt == 0 && NarrowEnough(result.at100)) {
                result.narrowAt = answered;
                if (kind == CheckKind::Precise)
                    result.atEnd = result.at100;
            }
        };
        // The final false keeps a precise check asking past the point where it got narrow;
        // otherwise at100 would stop there too.
        simulator.Run(listener, kPreciseQuestions, firstSeed + static_cast<std::uint64_t>(r), kind, look, false);
        // If a precise run gets narrow at answer 62, atEnd keeps that estimate; otherwise the end
        // is the last answer.
        if (kind != CheckKind::Precise || result.narrowAt == 0)
            result.atEnd = result.at100;
        results.push_back(result);
    }
    return results;
}

KindSummary Summarize(const Listener& listener, const std::vector<KindRun>& runs)
{
    KindSummary summary;
    summary.runs = static_cast<int>(runs.size());
    // Infinity stands for "not within the run", so that the median says whether half got there.
    std::vector<double> toNarrow;
    std::vector<double> errors40, errorsEnd, errors100;
    auto score = [&](const ThresholdFit& fit, std::vector<double>& errors, Standing& standing) {
        // Such a run raises neither count, so it is a miss when covered is divided by all runs.
        if (!fit.Finite())
            return;
        ++standing.shown;
        errors.push_back(std::abs(fit.threshold - listener.threshold));
        standing.covered += fit.lower <= listener.threshold && listener.threshold <= fit.upper;
    };
    for (const KindRun& run : runs) {
        toNarrow.push_back(run.narrowAt > 0 ? run.narrowAt : HUGE_VAL);
        summary.reachedNarrow += run.narrowAt > 0;
        score(run.at40, errors40, summary.at40);
        score(run.atEnd, errorsEnd, summary.atEnd);
        score(run.at100, errors100, summary.at100);
    }
    // One infinite middle value makes the mean infinite: {30, 50, infinity, infinity} gives
    // infinity.
    summary.questionsToNarrow = Median(toNarrow);
    summary.at40.error = Median(errors40);
    summary.atEnd.error = Median(errorsEnd);
    summary.at100.error = Median(errors100);
    return summary;
}

}  // namespace tavolen::sim
