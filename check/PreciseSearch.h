#pragma once
// The precise check's method: instead of stepping up and down, it keeps a posterior over what the
// listener's answers can tell and asks each question where its answer is expected to tell most.
//
// The posterior lives on a grid over
//   t  the limit, the frequency heard half the time (20 Hz steps, 20-25000 Hz),
//   s  the spread of the listener's curve, heard = 1 / (1 + exp((f - t) / s)) (50-2500 Hz),
//   how the tones of one question are heard: all together or each on its own, and
//   d  how often the listener says "don't know" when nothing was heard (0-1),
// starting flat but for the spread (see Reset). An answer is scored with its full chance given
// the tones that sounded:
//   - heard together: the right count, or, when missed (chance 1 - (1 - lapse) * heard), a guess
//     among 1-5 or "don't know";
//   - heard each on its own: the count of tones heard, binomial over the tones that sounded, and
//     when none was heard, a guess or "don't know" as above;
// each with a small chance of a slip to any of the six answers, so no answer is impossible.
// Before each question every frequency in 10 Hz steps up to the highest the output carries is a
// candidate (searched coarse to fine); the chosen one minimises the entropy of t's posterior
// expected over the answers it may get, the tone count being drawn afterwards as the run always
// draws it. The estimate is the posterior median of t and its interval the central 95 %.

#include <array>
#include <vector>

#include "check/Answers.h"
#include "check/FrequencyRange.h"
#include "check/ThresholdFit.h"

namespace tavolen {

class PreciseSearch {
public:
    // The grids of the posterior.
    static constexpr int kLowestLimit = 20;
    static constexpr int kLimitStep = 20;
    static constexpr int kLimitCount = 1250;  // up to 25000 Hz: a limit above what can be asked
    // Spreads about 23 % apart. With coarser steps a run whose answers happen to fit a steep
    // curve puts nearly all its weight on one narrow spread, and t's interval comes out narrower
    // than the limit's real uncertainty.
    static constexpr int kSpreadCount = 20;
    static constexpr int kDontKnowCount = 5;
    static constexpr int kHearingCount = 2;  // together, each on its own
    // Questions are asked in the check's range (FrequencyRange.h) on these steps.
    static constexpr int kFrequencyStep = kStep10;

    PreciseSearch();

    // Back to the starting posterior; the highest frequency is kept.
    void Reset();
    // The highest frequency a question may use, as the output allows; taken down to a 10 Hz step.
    // True when that changed it.
    bool SetHighestFrequency(int hz);
    int highestFrequency() const { return m_highestFrequency; }

    // The frequency of the next question, chosen anew at each call (at most some milliseconds).
    // Depends only on the answers recorded and the highest frequency, so the same answers give
    // the same choice.
    int NextFrequency() const;

    // One answer: the question's frequency, how many tones sounded (1-5) and the answer (1-5,
    // or 0 for "don't know").
    void Record(int frequency, int tones, int answer);

    const AnswerList& answers() const { return m_answers; }

    // The estimate as the results show any estimate: threshold is the posterior median, lower
    // and upper the 2.5 % and 97.5 % points. Finite() only with evidence that tones were heard
    // (HearingShown, as for every run) and with both ends inside what can be asked.
    ThresholdFit Estimate() const;

    // Chance that t lies at or below `hz` given the answers so far.
    double LimitBelow(double hz) const;

private:
    double Quantile(double p) const;
    std::vector<double> LimitMarginal() const;
    void Aggregate();
    // The posterior as the choice sees it: blocks of limits, each with its middle as an offset
    // in 10 Hz steps from the lowest limit and its sums per (spread, hearing).
    struct ChoiceGrid {
        std::vector<int> offsets;
        std::vector<std::array<double, 3>> sums;
    };
    double ExpectedEntropy(int frequency, const ChoiceGrid& choice) const;

    // Posterior weights, indexed [limit][spread][hearing][dontKnow], kept with a maximum of 1.
    std::vector<double> m_weights;
    // Sums over d for each (limit, spread, hearing): all weight, weight times the chance of a
    // guess (1 - d) / 5 and weight times d. What the choice needs; rebuilt after each answer.
    std::vector<std::array<double, 3>> m_sums;
    // The listener's curve at (candidate - limit) offsets of 10 Hz, per spread.
    std::vector<double> m_heardTable;
    int m_highestFrequency = kHighestFrequency;
    AnswerList m_answers;
};

}  // namespace tavolen
