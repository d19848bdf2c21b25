#include "check/ThresholdFit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "check/HearingEvidence.h"
#include "check/Words.h"

namespace tavolen {
namespace {

constexpr double kLn2 = 0.69314718055994530942;

// The threshold is looked at on a grid over the frequencies asked: at each of them, but no two
// grid points closer than kFinestStep, and across the gaps between them at most kWidestStep
// apart. The narrowest spread allowed is 150 Hz, so no peak of the likelihood is narrower than
// the finest step; a peak between two wide-step points is caught by the frequencies asked in it.
constexpr double kFinestStep = 100.0;
constexpr double kWidestStep = 300.0;
// The grid reaches this far beyond the lowest and highest frequency asked; further out the
// likelihood only flattens.
constexpr double kMargin = 1500.0;
// Grid points whose scan comes this close to the best scan, or to the cut, are refined (see
// Likelihood::Profile), and every peak among them this close to the best is followed to its top.
constexpr double kRefineWithin = 2.0;
constexpr double kPeakWithin = 1.0;
// An end is found to within this many Hz.
constexpr double kEndTolerance = 5.0;
constexpr int kEndSteps = 40;

constexpr double kSmallestChance = 0x1.0p-100;
constexpr double kRenormaliseBelow = 0x1.0p-800;

constexpr double kGolden = 0.61803398874989484820;

// Brent's search for the best spread stops within this of it in log s (the profile is then within
// about 1e-5 of its top); when the scan's best is a bound of the range, it first steps this share
// of the way to the next spread of the scan.
constexpr double kSpreadTolerance = 0.001;
constexpr int kSpreadSteps = 8;
constexpr double kBoundStep = 0.05;
// Golden-section steps for the threshold between a peak's neighbours. The profile over t can have
// a narrow spike beside a broad top (a steep edge between two frequencies asked), which parabolas
// step over; golden sections find it.
constexpr int kThresholdRefinements = 9;

struct Peak {
    double at;
    double value;
};

// Brent's method for the maximum of f between a and b, from `start` (inside, its value known):
// parabolas through the three best points so far, golden-section steps where a parabola would
// leave the bracket or stall. With the values at both ends of the bracket known, `ends`, the
// first step is the parabola through them and `start`. Returns the best point it saw.
template <class F>
Peak MaximumNear(F&& f, double a, double b, Peak start, double tolerance, int steps, std::pair<Peak, Peak> ends)
{
    constexpr double kShrink = 1.0 - kGolden;
    if (a > b)
        std::swap(a, b);
    Peak x = start;
    // The better end as the second best point, the other as the third.
    Peak w = ends.first, v = ends.second;
    if (v.value > w.value)
        std::swap(v, w);
    double step = 0, previous = b - a;  // the last step and the one before it
    for (int k = 0; k < steps; ++k) {
        const double middle = 0.5 * (a + b);
        if (std::abs(x.at - middle) <= 2.0 * tolerance - 0.5 * (b - a))
            break;
        bool parabolic = false;
        if (std::abs(previous) > tolerance && w.at != x.at && v.at != x.at && v.at != w.at) {
            // The vertex of the parabola through x, w and v, as x + p / q.
            const double r = (x.at - w.at) * (x.value - v.value);
            double q = (x.at - v.at) * (x.value - w.value);
            double p = (x.at - v.at) * q - (x.at - w.at) * r;
            q = 2.0 * (q - r);
            if (q > 0.0)
                p = -p;
            q = std::abs(q);
            const double before = previous;
            previous = step;
            if (q != 0.0 && std::abs(p) < std::abs(0.5 * q * before) && p > q * (a - x.at) && p < q * (b - x.at)) {
                step = p / q;
                const double u = x.at + step;
                if (u - a < 2.0 * tolerance || b - u < 2.0 * tolerance)
                    step = x.at < middle ? tolerance : -tolerance;
                parabolic = true;
            }
        }
        if (!parabolic) {
            previous = x.at >= middle ? a - x.at : b - x.at;
            step = kShrink * previous;
        }
        const double u = std::abs(step) >= tolerance ? x.at + step : x.at + (step > 0 ? tolerance : -tolerance);
        const Peak next{u, f(u)};
        if (next.value >= x.value) {
            (u >= x.at ? a : b) = x.at;
            v = w;
            w = x;
            x = next;
        } else {
            (u < x.at ? a : b) = u;
            if (next.value >= w.value || w.at == x.at) {
                v = w;
                w = next;
            } else if (next.value >= v.value || v.at == x.at || v.at == w.at) {
                v = next;
            }
        }
    }
    return x;
}

// The answers at one frequency.
struct Point {
    double frequency;
    int right;
    int notRight;
};

// Log-likelihood of the answers for one (t, s), and its maximum over s for one t.
class Likelihood {
public:
    Likelihood(std::vector<Point> points, double floor, double height, double narrowest, double widest)
        : m_points(std::move(points)),
          m_floor(floor),
          m_height(height),
          m_powers(m_points.size())
    {
        // The scan's spreads: the widest, then halved while they stay above 1.5 times the
        // narrowest, then the narrowest. exp(x / s) for each is then the first one squared over
        // and over, so one exp per frequency serves the whole scan.
        for (double s = widest; s > 1.5 * narrowest; s *= 0.5)
            m_scan.push_back(std::log(s));
        m_scan.push_back(std::log(narrowest));
    }

    // One exp per frequency; the product of the chances is kept as mantissa and exponent, so no
    // log is needed until the end. A chance is never taken below 2^-100 (beyond that a model is
    // already hopeless), so renormalising below 2^-800 keeps the product clear of underflow.
    double At(double t, double s) const
    {
        const double inverse = 1.0 / s;
        Exps exps(inverse);
        Product product;
        for (const Point& p : m_points)
            Multiply(product, p, exps.Next(p.frequency, t));
        return product.Log();
    }

    struct Best {
        double logLikelihood;
        double spread;
    };

    // The best spread for threshold t: a scan over log s, then (when `refine`) Brent's search
    // between the neighbours of the best of the scan, its first parabola through the scan's own
    // three points. The scan alone is a lower bound of the best.
    Best Profile(double t, bool refine = true)
    {
        const std::size_t n = m_scan.size();
        std::vector<double> values(n);
        // One spread at a time, so that its product stays in a register; m_powers carries each
        // frequency's exp from one spread to the next.
        Exps exps(1.0 / std::exp(m_scan.front()));
        for (std::size_t i = 0; i < m_points.size(); ++i)
            m_powers[i] = exps.Next(m_points[i].frequency, t);
        for (std::size_t j = 0; j + 1 < n; ++j) {
            Product product;
            for (std::size_t i = 0; i < m_points.size(); ++i) {
                const double e = m_powers[i];
                Multiply(product, m_points[i], e);
                m_powers[i] = e * e;
            }
            values[j] = product.Log();
        }
        values[n - 1] = At(t, std::exp(m_scan.back()));
        std::size_t bestIndex = 0;
        for (std::size_t j = 1; j < n; ++j)
            if (values[j] > values[bestIndex])
                bestIndex = j;
        Best best{values[bestIndex], m_scan[bestIndex]};
        if (refine) {
            auto value = [&](double u) { return At(t, std::exp(u)); };
            const Peak scanned{m_scan[bestIndex], values[bestIndex]};
            std::optional<Peak> top;
            if (bestIndex == 0 || bestIndex + 1 == n) {
                // The best of the scan at a bound of the range: unless a small step inside gains,
                // the bound is the best (the profile has one peak in s there).
                const std::size_t inner = bestIndex == 0 ? 1 : n - 2;
                const Peak innerPeak{m_scan[inner], values[inner]};
                const double u = scanned.at + kBoundStep * (innerPeak.at - scanned.at);
                if (const Peak stepped{u, value(u)}; stepped.value > scanned.value)
                    top = MaximumNear(value, scanned.at, innerPeak.at, stepped, kSpreadTolerance, kSpreadSteps,
                                      std::pair{scanned, innerPeak});
            } else {
                const Peak wider{m_scan[bestIndex - 1], values[bestIndex - 1]};
                const Peak narrower{m_scan[bestIndex + 1], values[bestIndex + 1]};
                top = MaximumNear(value, narrower.at, wider.at, scanned, kSpreadTolerance, kSpreadSteps,
                                  std::pair{narrower, wider});
            }
            if (top && top->value > best.logLikelihood)
                best = {top->value, top->at};
        }
        best.spread = std::exp(best.spread);
        return best;
    }

private:
    // exp((f - t) / s) for the frequencies in rising order. The check's smallest step is 10 Hz, and
    // most of a long run's frequencies lie that far from the one below them: theirs is its exp
    // times exp(10 / s). Every kChainLength such products the exp is taken afresh, so that the
    // rounding of the products stays near that of one exp.
    class Exps {
    public:
        explicit Exps(double inverse)
            : m_inverse(inverse),
              m_step(std::exp(kSmallestStep * inverse))
        {}
        double Next(double frequency, double t)
        {
            if (frequency - m_frequency == kSmallestStep && m_chained < kChainLength) {
                m_value *= m_step;
                ++m_chained;
            } else {
                m_value = std::exp((frequency - t) * m_inverse);
                m_chained = 0;
            }
            m_frequency = frequency;
            return m_value;
        }

    private:
        static constexpr double kSmallestStep = 10.0;
        static constexpr int kChainLength = 16;
        double m_inverse;
        double m_step;
        double m_frequency = -HUGE_VAL;
        double m_value = 0;
        int m_chained = 0;
    };

    // A product of chances as mantissa and binary exponent.
    struct Product {
        double mantissa = 1.0;
        long exponent = 0;
        double Log() const { return std::log(mantissa) + static_cast<double>(exponent) * kLn2; }
    };

    // The answers at p into the product, e = exp((f - t) / s). Most frequencies are asked once,
    // so that case goes without loops.
    void Multiply(Product& product, const Point& p, double e) const
    {
        const double heard = 1.0 / (1.0 + e);
        const double right = std::max(m_floor + m_height * heard, kSmallestChance);
        const double notRight = 1.0 - right;
        if (p.right + p.notRight == 1) {
            product.mantissa *= p.right == 1 ? right : notRight;
            if (product.mantissa < kRenormaliseBelow)
                Renormalise(product.mantissa, product.exponent);
            return;
        }
        for (int k = 0; k < p.right; ++k) {
            product.mantissa *= right;
            if (product.mantissa < kRenormaliseBelow)
                Renormalise(product.mantissa, product.exponent);
        }
        for (int k = 0; k < p.notRight; ++k) {
            product.mantissa *= notRight;
            if (product.mantissa < kRenormaliseBelow)
                Renormalise(product.mantissa, product.exponent);
        }
    }

private:
    static void Renormalise(double& mantissa, long& exponent)
    {
        int e = 0;
        mantissa = std::frexp(mantissa, &e);
        exponent += e;
    }

    std::vector<Point> m_points;
    double m_floor;
    double m_height;
    std::vector<double> m_scan;    // log s, widest first
    std::vector<double> m_powers;  // scratch of Profile
};

std::vector<Point> PointsOf(std::span<const AnsweredQuestion> answers)
{
    std::map<int, Point> byFrequency;
    for (const AnsweredQuestion& a : answers) {
        Point& p = byFrequency.try_emplace(a.frequency, Point{static_cast<double>(a.frequency), 0, 0}).first->second;
        if (a.kind == AnswerKind::Right)
            ++p.right;
        else
            ++p.notRight;
    }
    std::vector<Point> points;
    points.reserve(byFrequency.size());
    for (const auto& entry : byFrequency)
        points.push_back(entry.second);
    return points;
}

// The guessing floor for this run (see the header).
double GuessFloor(std::span<const AnsweredQuestion> answers, const FitSettings& settings)
{
    if (!settings.dontKnowAsOwnOutcome)
        return settings.guess;
    const auto dontKnow = static_cast<double>(
        std::count_if(answers.begin(), answers.end(), [](const auto& a) { return a.kind == AnswerKind::DontKnow; }));
    if (dontKnow == 0)
        return settings.guess;
    const auto wrong = static_cast<double>(
        std::count_if(answers.begin(), answers.end(), [](const auto& a) { return a.kind == AnswerKind::Wrong; }));
    const double guesses = wrong / (1.0 - settings.guess);
    const double saysDontKnow = dontKnow / (dontKnow + guesses);
    return settings.guess * (1.0 - saysDontKnow);
}

constexpr Word<Withheld> kWithheldWords[] = {
    {Withheld::NothingFitted, "nothing_fitted"},
    {Withheld::NotHeard, "not_heard"},
    {Withheld::IntervalOpen, "interval_open"},
};

}  // namespace

std::optional<std::string_view> WithheldWord(Withheld why)
{
    const std::string_view word = WordFor(kWithheldWords, why);
    return word.empty() ? std::nullopt : std::optional(word);
}

std::optional<Withheld> WithheldFromWord(std::string_view word)
{
    return ValueNamed(kWithheldWords, std::optional(word));
}

ThresholdFit FitThreshold(std::span<const AnsweredQuestion> answers, const FitSettings& settings)
{
    ThresholdFit fit;
    if (answers.empty())
        return fit;
    std::vector<Point> points = PointsOf(answers);

    // The grid: both ends of the searched range, and the frequencies asked with the gaps between
    // them filled (see kFinestStep).
    const double low = settings.lowestThreshold;
    const double high = settings.highestThreshold;
    std::vector<double> grid{low};
    auto add = [&](double t) {
        if (t <= low || t >= high || t - grid.back() < kFinestStep)
            return;
        if (const double gap = t - grid.back(); gap > kWidestStep) {
            const int parts = static_cast<int>(std::ceil(gap / kWidestStep));
            const double from = grid.back();
            for (int k = 1; k < parts; ++k)
                if (from + gap * k / parts > low)
                    grid.push_back(from + gap * k / parts);
        }
        grid.push_back(t);
    };
    add(std::max(low, points.front().frequency - kMargin));
    for (const Point& p : points)
        add(p.frequency);
    add(std::min(high, points.back().frequency + kMargin));
    grid.push_back(high);

    // A lapse is a miss of audible tones, answered like any unheard question.
    const double floor = GuessFloor(answers, settings);
    const double height = (1.0 - floor) * (1.0 - settings.lapse);
    Likelihood likelihood(std::move(points), floor, height, settings.narrowestSpread, settings.widestSpread);

    // The scan alone is a lower bound of each point's profile; points near the best scan are
    // refined, so that the scan cannot misjudge which of several near-equal points is best.
    const std::size_t n = grid.size();
    std::vector<double> profile(n);
    std::vector<double> spread(n);  // the best spread, once refined
    std::vector<bool> refined(n, false);
    auto refine = [&](std::size_t i) {
        const Likelihood::Best best = likelihood.Profile(grid[i]);
        profile[i] = best.logLikelihood;
        spread[i] = best.spread;
        refined[i] = true;
    };
    double roughTop = -HUGE_VAL;
    for (std::size_t i = 0; i < n; ++i) {
        profile[i] = likelihood.Profile(grid[i], false).logLikelihood;
        roughTop = std::max(roughTop, profile[i]);
    }
    double gridTop = -HUGE_VAL;
    for (std::size_t i = 0; i < n; ++i) {
        if (profile[i] >= roughTop - kRefineWithin)
            refine(i);
        gridTop = std::max(gridTop, profile[i]);
    }

    // Every peak of the grid near its top is followed by a golden-section search between its
    // neighbours; the highest wins. The likelihood can have several peaks (a lucky guess far above a
    // clear limit makes one), and the highest on the grid need not be the highest.
    fit.logLikelihood = -HUGE_VAL;
    auto consider = [&](double t, const Likelihood::Best& best) {
        if (best.logLikelihood > fit.logLikelihood) {
            fit.threshold = t;
            fit.spread = best.spread;
            fit.logLikelihood = best.logLikelihood;
        }
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (!refined[i] || profile[i] < gridTop - kPeakWithin)
            continue;
        if ((i > 0 && profile[i - 1] > profile[i]) || (i + 1 < n && profile[i + 1] > profile[i]))
            continue;
        consider(grid[i], {profile[i], spread[i]});
        double a = grid[i == 0 ? 0 : i - 1];
        double b = grid[std::min(i + 1, n - 1)];
        double c = b - kGolden * (b - a);
        double d = a + kGolden * (b - a);
        Likelihood::Best bc = likelihood.Profile(c), bd = likelihood.Profile(d);
        for (int k = 0; k < kThresholdRefinements; ++k) {
            if (bc.logLikelihood > bd.logLikelihood) {
                b = d;
                d = c;
                bd = bc;
                c = b - kGolden * (b - a);
                bc = likelihood.Profile(c);
            } else {
                a = c;
                c = d;
                bc = bd;
                d = a + kGolden * (b - a);
                bd = likelihood.Profile(d);
            }
        }
        consider(c, bc);
        consider(d, bd);
    }
    fit.fitted = true;
    fit.heard = ShowsHearing(fit.logLikelihood, GuessingLogLikelihood(answers, settings.guess));

    // The interval holds every threshold whose profile reaches the cut: each end lies beyond the
    // outermost grid point that reaches it, found by regula falsi (Illinois) between that point
    // and the next one out. A point whose scan falls short may still reach the cut once refined.
    const double cut = fit.logLikelihood - kIntervalCut;
    auto reaches = [&](std::size_t i) {
        if (!refined[i] && profile[i] < cut && profile[i] >= cut - kRefineWithin)
            refine(i);
        return profile[i] >= cut;
    };
    auto end = [&](bool downward, double& where, bool& inside) {
        // The outermost grid point that reaches the cut; the fitted threshold always does.
        double inner = fit.threshold;
        double innerValue = fit.logLikelihood - cut;
        std::size_t outerIndex = n;
        if (downward) {
            for (std::size_t i = 0; i < n && grid[i] < fit.threshold; ++i)
                if (reaches(i)) {
                    inner = grid[i];
                    innerValue = profile[i] - cut;
                    outerIndex = i == 0 ? n : i - 1;
                    break;
                }
            if (outerIndex == n && inner == fit.threshold) {
                // No grid point below the threshold reaches the cut: the end lies between the
                // threshold and the grid point just below it.
                const auto below = std::lower_bound(grid.begin(), grid.end(), fit.threshold);
                outerIndex = below == grid.begin() ? n : static_cast<std::size_t>(below - grid.begin()) - 1;
            }
        } else {
            for (std::size_t i = n; i-- > 0 && grid[i] > fit.threshold;)
                if (reaches(i)) {
                    inner = grid[i];
                    innerValue = profile[i] - cut;
                    outerIndex = i + 1 < n ? i + 1 : n;
                    break;
                }
            if (outerIndex == n && inner == fit.threshold) {
                const auto above = std::upper_bound(grid.begin(), grid.end(), fit.threshold);
                outerIndex = above == grid.end() ? n : static_cast<std::size_t>(above - grid.begin());
            }
        }
        if (outerIndex == n) {
            where = downward ? low : high;
            inside = false;
            return;
        }
        double outer = grid[outerIndex];
        double outerValue = (refined[outerIndex] ? profile[outerIndex] : likelihood.Profile(outer).logLikelihood) - cut;
        int lastMoved = 0;  // +1 when the inner end moved last, -1 the outer
        for (int k = 0; k < kEndSteps && std::abs(outer - inner) > kEndTolerance; ++k) {
            const double middle = outer + (inner - outer) * outerValue / (outerValue - innerValue);
            const double v = likelihood.Profile(middle).logLikelihood - cut;
            if (v >= 0) {
                inner = middle;
                innerValue = v;
                if (lastMoved == 1)
                    outerValue *= 0.5;
                lastMoved = 1;
            } else {
                outer = middle;
                outerValue = v;
                if (lastMoved == -1)
                    innerValue *= 0.5;
                lastMoved = -1;
            }
        }
        where = 0.5 * (inner + outer);
        inside = true;
    };
    end(true, fit.lower, fit.lowerInside);
    end(false, fit.upper, fit.upperInside);
    return fit;
}

}  // namespace tavolen
