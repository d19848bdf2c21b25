#include "check/ThresholdFit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "check/HearingEvidence.h"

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
constexpr int kSpreadRefinements = 7;
constexpr int kThresholdRefinements = 9;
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
          m_height(height)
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
        Product product;
        for (const Point& p : m_points)
            Multiply(product, p, std::exp((p.frequency - t) * inverse));
        return product.Log();
    }

    struct Best {
        double logLikelihood;
        double spread;
    };

    // The best spread for threshold t: a scan over log s, then (when `refine`) a golden-section
    // search between the neighbours of the best of the scan. The scan alone is a lower bound of
    // the best.
    Best Profile(double t, bool refine = true) const
    {
        const std::size_t n = m_scan.size();
        std::vector<Product> products(n);
        const double widest = 1.0 / std::exp(m_scan.front());
        const double narrowest = 1.0 / std::exp(m_scan.back());
        for (const Point& p : m_points) {
            double e = std::exp((p.frequency - t) * widest);
            for (std::size_t j = 0; j + 1 < n; ++j, e *= e)
                Multiply(products[j], p, e);
            Multiply(products[n - 1], p, std::exp((p.frequency - t) * narrowest));
        }
        std::size_t bestIndex = 0;
        Best best{-HUGE_VAL, 0};
        for (std::size_t j = 0; j < n; ++j) {
            if (const double v = products[j].Log(); v > best.logLikelihood) {
                best = {v, m_scan[j]};
                bestIndex = j;
            }
        }
        if (!refine) {
            best.spread = std::exp(best.spread);
            return best;
        }
        auto value = [&](double u) { return At(t, std::exp(u)); };
        double a = m_scan[std::min(bestIndex + 1, n - 1)];
        double b = m_scan[bestIndex == 0 ? 0 : bestIndex - 1];
        double c = b - kGolden * (b - a);
        double d = a + kGolden * (b - a);
        double vc = value(c), vd = value(d);
        for (int i = 0; i < kSpreadRefinements; ++i) {
            if (vc > vd) {
                b = d;
                d = c;
                vd = vc;
                c = b - kGolden * (b - a);
                vc = value(c);
            } else {
                a = c;
                c = d;
                vc = vd;
                d = a + kGolden * (b - a);
                vd = value(d);
            }
        }
        if (vc > best.logLikelihood)
            best = {vc, c};
        if (vd > best.logLikelihood)
            best = {vd, d};
        best.spread = std::exp(best.spread);
        return best;
    }

private:
    // A product of chances as mantissa and binary exponent.
    struct Product {
        double mantissa = 1.0;
        long exponent = 0;
        double Log() const { return std::log(mantissa) + static_cast<double>(exponent) * kLn2; }
    };

    // The answers at p into the product, e = exp((f - t) / s).
    void Multiply(Product& product, const Point& p, double e) const
    {
        const double heard = 1.0 / (1.0 + e);
        const double right = std::max(m_floor + m_height * heard, kSmallestChance);
        const double notRight = 1.0 - right;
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
    std::vector<double> m_scan;  // log s, widest first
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

}  // namespace

namespace {

constexpr std::pair<Withheld, std::string_view> kWithheldWords[] = {
    {Withheld::NothingFitted, "nothing_fitted"},
    {Withheld::NotHeard, "not_heard"},
    {Withheld::IntervalOpen, "interval_open"},
};

}  // namespace

std::optional<std::string_view> WithheldWord(Withheld why)
{
    for (const auto& [reason, word] : kWithheldWords)
        if (reason == why)
            return word;
    return std::nullopt;
}

std::optional<Withheld> WithheldFromWord(std::string_view word)
{
    for (const auto& [reason, known] : kWithheldWords)
        if (known == word)
            return reason;
    return std::nullopt;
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
    const Likelihood likelihood(std::move(points), floor, height, settings.narrowestSpread, settings.widestSpread);

    // The scan alone is a lower bound of each point's profile; points near the best scan are
    // refined, so that the scan cannot misjudge which of several near-equal points is best.
    const std::size_t n = grid.size();
    std::vector<double> profile(n);
    std::vector<bool> refined(n, false);
    double roughTop = -HUGE_VAL;
    for (std::size_t i = 0; i < n; ++i) {
        profile[i] = likelihood.Profile(grid[i], false).logLikelihood;
        roughTop = std::max(roughTop, profile[i]);
    }
    double gridTop = -HUGE_VAL;
    for (std::size_t i = 0; i < n; ++i) {
        if (profile[i] >= roughTop - kRefineWithin) {
            profile[i] = likelihood.Profile(grid[i]).logLikelihood;
            refined[i] = true;
        }
        gridTop = std::max(gridTop, profile[i]);
    }

    // Every peak of the grid near its top is followed by a golden-section search between its
    // neighbours; the highest wins. The likelihood can have several peaks (a lucky guess far
    // above a clear limit makes one), and the highest on the grid need not be the highest.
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
        consider(grid[i], likelihood.Profile(grid[i]));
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
        if (!refined[i] && profile[i] < cut && profile[i] >= cut - kRefineWithin) {
            profile[i] = likelihood.Profile(grid[i]).logLikelihood;
            refined[i] = true;
        }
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
        double outerValue = likelihood.Profile(outer).logLikelihood - cut;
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
