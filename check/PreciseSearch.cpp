#include "check/PreciseSearch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "check/HearingEvidence.h"

namespace tavolen {
namespace {

constexpr int kTones = 5;
constexpr int kAnswers = 6;  // 1-5 and "don't know"
// A miss of audible tones, answered as if nothing was heard.
constexpr double kLapse = 0.02;
// A slip to any of the six answers (a wrong key), so that no answer rules a listener out.
constexpr double kSlip = 0.005;

constexpr double kNarrowestSpread = 50.0;
constexpr double kWidestSpread = 2500.0;
constexpr std::array<double, PreciseSearch::kDontKnowCount> kDontKnowShares{0.0, 0.25, 0.5, 0.75, 1.0};

// Offsets (candidate - limit) in 10 Hz steps that the table of the listener's curve covers.
constexpr int kOffsetSteps = (PreciseSearch::kLowestLimit +
                              PreciseSearch::kLimitStep * (PreciseSearch::kLimitCount - 1) - kLowestFrequency) /
                             PreciseSearch::kFrequencyStep;
constexpr int kOffsetCount = 2 * kOffsetSteps + 1;

// The choice looks at the posterior in at most this many blocks of the limit grid.
constexpr int kChoiceBlocks = 150;
// Limits whose marginal falls below this share of the whole are left out of the choice.
constexpr double kNegligible = 1e-9;
// The coarse search looks at about this many candidates over the plausible range.
constexpr int kCoarseCandidates = 48;

constexpr double kBinomial[kTones + 1][kTones + 1] = {{1},          {1, 1},          {1, 2, 1},
                                                      {1, 3, 3, 1}, {1, 4, 6, 4, 1}, {1, 5, 10, 10, 5, 1}};

double SpreadAt(int i)
{
    return kNarrowestSpread *
           std::pow(kWidestSpread / kNarrowestSpread, static_cast<double>(i) / (PreciseSearch::kSpreadCount - 1));
}

double LimitAt(int i)
{
    return PreciseSearch::kLowestLimit + static_cast<double>(PreciseSearch::kLimitStep) * i;
}

// The chances of what a listener answers when `tones` tones sounded and each (or all together)
// is heard with chance `heard`: `seen[j]` the count j (1..5) from tones heard, and `none` the
// chance that nothing was heard, answered by a guess or "don't know".
struct Outcome {
    std::array<double, kTones + 1> seen{};
    double none = 0;
};

Outcome Together(double heard, int tones)
{
    Outcome o;
    o.seen[static_cast<std::size_t>(tones)] = (1.0 - kLapse) * heard;
    o.none = 1.0 - (1.0 - kLapse) * heard;
    return o;
}

Outcome OneByOne(double heard, int tones)
{
    Outcome o;
    const double missed = 1.0 - heard;
    std::array<double, kTones + 1> heardPower{1.0}, missedPower{1.0};
    for (int i = 1; i <= kTones; ++i) {
        heardPower[static_cast<std::size_t>(i)] = heardPower[static_cast<std::size_t>(i - 1)] * heard;
        missedPower[static_cast<std::size_t>(i)] = missedPower[static_cast<std::size_t>(i - 1)] * missed;
    }
    for (int j = 1; j <= tones; ++j)
        o.seen[static_cast<std::size_t>(j)] = (1.0 - kLapse) * kBinomial[tones][j] *
                                              heardPower[static_cast<std::size_t>(j)] *
                                              missedPower[static_cast<std::size_t>(tones - j)];
    o.none = kLapse + (1.0 - kLapse) * missedPower[static_cast<std::size_t>(tones)];
    return o;
}

// The chance of `answer` (1..5, 0 for "don't know") given the outcome and the share d.
double AnswerChance(const Outcome& o, int answer, double dontKnow)
{
    const double model = answer == 0 ? o.none * dontKnow
                                     : o.seen[static_cast<std::size_t>(answer)] + o.none * (1.0 - dontKnow) / kTones;
    return (1.0 - kSlip) * model + kSlip / kAnswers;
}

constexpr std::size_t CellIndex(int limit, int spread, int hearing, int dontKnow)
{
    return ((static_cast<std::size_t>(limit) * PreciseSearch::kSpreadCount + static_cast<std::size_t>(spread)) *
                PreciseSearch::kHearingCount +
            static_cast<std::size_t>(hearing)) *
               PreciseSearch::kDontKnowCount +
           static_cast<std::size_t>(dontKnow);
}

constexpr std::size_t SumIndex(int limit, int spread, int hearing)
{
    return (static_cast<std::size_t>(limit) * PreciseSearch::kSpreadCount + static_cast<std::size_t>(spread)) *
               PreciseSearch::kHearingCount +
           static_cast<std::size_t>(hearing);
}

double XLogX(double x)
{
    return x > 0 ? x * std::log(x) : 0.0;
}

}  // namespace

PreciseSearch::PreciseSearch()
    : m_weights(static_cast<std::size_t>(kLimitCount) * kSpreadCount * kHearingCount * kDontKnowCount),
      m_sums(static_cast<std::size_t>(kLimitCount) * kSpreadCount * kHearingCount),
      m_heardTable(static_cast<std::size_t>(kSpreadCount) * kOffsetCount)
{
    for (int s = 0; s < kSpreadCount; ++s) {
        const double spread = SpreadAt(s);
        for (int k = 0; k < kOffsetCount; ++k) {
            const double offset = static_cast<double>((k - kOffsetSteps) * kFrequencyStep);
            m_heardTable[static_cast<std::size_t>(s) * kOffsetCount + static_cast<std::size_t>(k)] =
                1.0 / (1.0 + std::exp(offset / spread));
        }
    }
    Reset();
}

void PreciseSearch::Reset()
{
    // A hundred answers tell the spread only roughly, so the start's weight on it shows through:
    // flat on the log-even grid, half of it lies below 350 Hz and pulls wide curves narrow, their
    // intervals with them. Weight growing with the square root of the spread puts that middle
    // near 800 Hz.
    for (int s = 0; s < kSpreadCount; ++s) {
        const double weight = std::sqrt(SpreadAt(s) / kWidestSpread);
        for (int t = 0; t < kLimitCount; ++t)
            for (int h = 0; h < kHearingCount; ++h)
                for (int d = 0; d < kDontKnowCount; ++d)
                    m_weights[CellIndex(t, s, h, d)] = weight;
    }
    m_answers.clear();
    Aggregate();
}

bool PreciseSearch::SetHighestFrequency(int hz)
{
    const int top = std::clamp(hz / kFrequencyStep * kFrequencyStep, kLowestFrequency, kHighestFrequency);
    const bool changed = top != m_highestFrequency;
    m_highestFrequency = top;
    return changed;
}

void PreciseSearch::Record(int frequency, int tones, int answer)
{
    if (tones < 1 || tones > kTones || answer < 0 || answer > kTones)
        return;
    m_answers.push_back({frequency, answer == tones ? AnswerKind::Right
                                    : answer == 0   ? AnswerKind::DontKnow
                                                    : AnswerKind::Wrong});
    double largest = 0;
    for (int t = 0; t < kLimitCount; ++t) {
        for (int s = 0; s < kSpreadCount; ++s) {
            const double heard = 1.0 / (1.0 + std::exp((frequency - LimitAt(t)) / SpreadAt(s)));
            for (int h = 0; h < kHearingCount; ++h) {
                const Outcome o = h == 0 ? Together(heard, tones) : OneByOne(heard, tones);
                for (int d = 0; d < kDontKnowCount; ++d) {
                    double& w = m_weights[CellIndex(t, s, h, d)];
                    w *= AnswerChance(o, answer, kDontKnowShares[static_cast<std::size_t>(d)]);
                    largest = std::max(largest, w);
                }
            }
        }
    }
    // Kept at a maximum of 1; a weight that falls below the smallest normal double is gone for good,
    // some 700 natural-log units below the best, where it can matter to nothing shown.
    for (double& w : m_weights)
        w /= largest;
    Aggregate();
}

void PreciseSearch::Aggregate()
{
    for (int t = 0; t < kLimitCount; ++t)
        for (int s = 0; s < kSpreadCount; ++s)
            for (int h = 0; h < kHearingCount; ++h) {
                std::array<double, 3> sum{};
                for (int d = 0; d < kDontKnowCount; ++d) {
                    const double w = m_weights[CellIndex(t, s, h, d)];
                    const double share = kDontKnowShares[static_cast<std::size_t>(d)];
                    sum[0] += w;
                    sum[1] += w * (1.0 - share) / kTones;
                    sum[2] += w * share;
                }
                m_sums[SumIndex(t, s, h)] = sum;
            }
}

std::vector<double> PreciseSearch::LimitMarginal() const
{
    std::vector<double> marginal(static_cast<std::size_t>(kLimitCount));
    for (int t = 0; t < kLimitCount; ++t) {
        double sum = 0;
        for (int s = 0; s < kSpreadCount; ++s)
            for (int h = 0; h < kHearingCount; ++h)
                sum += m_sums[SumIndex(t, s, h)][0];
        marginal[static_cast<std::size_t>(t)] = sum;
    }
    return marginal;
}

// Each grid value stands for a bin of one grid step around it, the chance spread evenly in it.
double PreciseSearch::Quantile(double p) const
{
    const std::vector<double> marginal = LimitMarginal();
    double total = 0;
    for (const double m : marginal)
        total += m;
    const double wanted = p * total;
    double below = 0;
    for (int t = 0; t < kLimitCount; ++t) {
        const double m = marginal[static_cast<std::size_t>(t)];
        if (below + m >= wanted && m > 0)
            return LimitAt(t) - 0.5 * kLimitStep + kLimitStep * (wanted - below) / m;
        below += m;
    }
    return LimitAt(kLimitCount - 1) + 0.5 * kLimitStep;
}

double PreciseSearch::LimitBelow(double hz) const
{
    const std::vector<double> marginal = LimitMarginal();
    double total = 0, below = 0;
    for (int t = 0; t < kLimitCount; ++t) {
        const double m = marginal[static_cast<std::size_t>(t)];
        total += m;
        const double low = LimitAt(t) - 0.5 * kLimitStep;
        below += m * std::clamp((hz - low) / kLimitStep, 0.0, 1.0);
    }
    return below / total;
}

ThresholdFit PreciseSearch::Estimate() const
{
    ThresholdFit fit;
    if (m_answers.empty())
        return fit;
    fit.fitted = true;
    fit.threshold = Quantile(0.5);
    fit.lower = Quantile(0.025);
    fit.upper = Quantile(0.975);
    // The same evidence of hearing as for any run; an end beyond what can be asked is the flat
    // start showing through, not something measured.
    fit.heard = HearingShown(m_answers);
    fit.lowerInside = fit.lower >= kLowestFrequency;
    fit.upperInside = fit.upper <= m_highestFrequency;
    double spread = 0, total = 0;
    for (int t = 0; t < kLimitCount; ++t)
        for (int s = 0; s < kSpreadCount; ++s)
            for (int h = 0; h < kHearingCount; ++h) {
                const double w = m_sums[SumIndex(t, s, h)][0];
                total += w;
                spread += w * SpreadAt(s);
            }
    fit.spread = spread / total;
    return fit;
}

// The expected entropy of t's posterior after a question at `frequency`, over the blocks of
// `choice`. The tone count is uniform over 1-5; for each count, the answers that leave the same
// posterior (every count above it, each a pure guess) are taken once with their multiplicity.
double PreciseSearch::ExpectedEntropy(int frequency, const ChoiceGrid& choice) const
{
    // Per answer class: for each tone count k, index 0 "don't know", 1..k the counts up to k,
    // 6 a count above k.
    constexpr int kClasses = 7;
    std::array<std::array<double, kClasses>, kTones + 1> mass{}, massLogMass{};
    double total = 0;

    for (std::size_t b = 0; b < choice.offsets.size(); ++b) {
        // Per tone count: the "nothing heard" chance weighted by the guess share and by the
        // don't-know share, and the chance of each count from tones heard.
        std::array<double, kTones + 1> noneGuess{}, noneDontKnow{};
        std::array<std::array<double, kTones + 1>, kTones + 1> seen{};
        double all = 0;
        const int offset = (frequency - kLowestLimit) / kFrequencyStep + kOffsetSteps - choice.offsets[b];
        for (int s = 0; s < kSpreadCount; ++s) {
            const double heard =
                m_heardTable[static_cast<std::size_t>(s) * kOffsetCount + static_cast<std::size_t>(offset)];
            const std::array<double, 3>& together = choice.sums[(b * kSpreadCount + static_cast<std::size_t>(s)) * 2];
            const std::array<double, 3>& apart = choice.sums[(b * kSpreadCount + static_cast<std::size_t>(s)) * 2 + 1];
            all += together[0] + apart[0];
            const double togetherSeen = (1.0 - kLapse) * heard;
            const double togetherNone = 1.0 - togetherSeen;
            const double missed = 1.0 - heard;
            double heardPower[kTones + 1] = {1.0}, missedPower[kTones + 1] = {1.0};
            for (int i = 1; i <= kTones; ++i) {
                heardPower[i] = heardPower[i - 1] * heard;
                missedPower[i] = missedPower[i - 1] * missed;
            }
            const double apartSeen = apart[0] * (1.0 - kLapse);
            for (int k = 1; k <= kTones; ++k) {
                const double apartNone = kLapse + (1.0 - kLapse) * missedPower[k];
                noneGuess[static_cast<std::size_t>(k)] += together[1] * togetherNone + apart[1] * apartNone;
                noneDontKnow[static_cast<std::size_t>(k)] += together[2] * togetherNone + apart[2] * apartNone;
                auto& row = seen[static_cast<std::size_t>(k)];
                row[static_cast<std::size_t>(k)] += together[0] * togetherSeen;
                for (int j = 1; j <= k; ++j)
                    row[static_cast<std::size_t>(j)] += apartSeen * kBinomial[k][j] * heardPower[j] *
                                                        missedPower[k - j];
            }
        }
        total += all;
        const double slip = kSlip / kAnswers * all;
        for (int k = 1; k <= kTones; ++k) {
            auto add = [&](int c, double m) {
                mass[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] += m;
                massLogMass[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] += XLogX(m);
            };
            const double guess = (1.0 - kSlip) * noneGuess[static_cast<std::size_t>(k)] + slip;
            add(0, (1.0 - kSlip) * noneDontKnow[static_cast<std::size_t>(k)] + slip);
            for (int j = 1; j <= k; ++j)
                add(j, (1.0 - kSlip) * seen[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)] + guess);
            if (k < kTones)
                add(kClasses - 1, guess);
        }
    }

    // Entropy of a class with masses m_i summing to M: log M - sum(m_i log m_i) / M; weighted by
    // its chance M / total and by how many answers share it.
    double expected = 0;
    for (int k = 1; k <= kTones; ++k)
        for (int c = 0; c < kClasses; ++c) {
            const double m = mass[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
            if (m <= 0)
                continue;
            const double copies = c == kClasses - 1 ? kTones - k : 1;
            expected += copies *
                        (m * std::log(m) - massLogMass[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)]);
        }
    return expected / (kTones * total);
}

int PreciseSearch::NextFrequency() const
{
    // The limits that still carry weight, and the range where a question can tell them apart: a
    // few spreads (the posterior's mean) beyond them.
    const std::vector<double> marginal = LimitMarginal();
    double total = 0;
    for (const double m : marginal)
        total += m;
    int first = 0, last = kLimitCount - 1;
    while (first < last && marginal[static_cast<std::size_t>(first)] < kNegligible * total)
        ++first;
    while (last > first && marginal[static_cast<std::size_t>(last)] < kNegligible * total)
        --last;

    // While the posterior is broad the choice looks at it in blocks of neighbouring limits, each
    // taken at its middle: at most kChoiceBlocks of them, a grid step each once it is narrow.
    const int blockSize = std::max(1, (last - first + kChoiceBlocks) / kChoiceBlocks);
    ChoiceGrid choice;
    double meanSpread = 0;
    for (int from = first; from <= last; from += blockSize) {
        const int to = std::min(last, from + blockSize - 1);
        // The middle on the 10 Hz steps of the candidates.
        choice.offsets.push_back(from * (kLimitStep / kFrequencyStep) +
                                 (to - from) * (kLimitStep / kFrequencyStep) / 2);
        for (int s = 0; s < kSpreadCount; ++s)
            for (int h = 0; h < kHearingCount; ++h) {
                std::array<double, 3> sum{};
                for (int t = from; t <= to; ++t)
                    for (int i = 0; i < 3; ++i)
                        sum[static_cast<std::size_t>(i)] += m_sums[SumIndex(t, s, h)][static_cast<std::size_t>(i)];
                choice.sums.push_back(sum);
                meanSpread += sum[0] * SpreadAt(s);
            }
    }
    meanSpread /= total;
    const double reach = 3.0 * meanSpread;
    auto onStep = [](double hz) { return static_cast<int>(std::lround(hz / kFrequencyStep)) * kFrequencyStep; };
    const int low = std::clamp(onStep(LimitAt(first) - reach), kLowestFrequency, m_highestFrequency);
    const int high = std::clamp(onStep(LimitAt(last) + reach), kLowestFrequency, m_highestFrequency);

    // Coarse to fine: the best of a coarse row, then finer rows around it down to 10 Hz.
    int step = std::max(kFrequencyStep, onStep(static_cast<double>(high - low) / kCoarseCandidates));
    int best = low;
    double bestEntropy = HUGE_VAL;
    auto consider = [&](int f) {
        const double e = ExpectedEntropy(f, choice);
        if (e < bestEntropy) {
            bestEntropy = e;
            best = f;
        }
    };
    for (int f = low; f <= high; f += step)
        consider(f);
    if (high > low && (high - low) % step != 0)
        consider(high);
    while (step > kFrequencyStep) {
        const int finer = std::max(kFrequencyStep, onStep(step / 4.0));
        const int centre = best;
        for (int f = centre - step + finer; f < centre + step; f += finer)
            if (f != centre && f >= low && f <= high)
                consider(f);
        step = finer;
    }
    return best;
}

}  // namespace tavolen
