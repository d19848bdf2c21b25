#include "check/ThresholdFit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "check/HearingEvidence.h"

namespace tavolen {
namespace {

constexpr double kHalfChiSquare95 = 1.92;
constexpr double kLn2 = 0.69314718055994530942;

// The threshold is first looked at on this grid (Hz) over the frequencies asked, then refined.
constexpr double kCoarseStep = 400.0;
// The grid reaches this far beyond the lowest and highest frequency asked; further out the
// likelihood only flattens.
constexpr double kCoarseMargin = 1200.0;
constexpr int kSpreadScan = 4;
constexpr int kSpreadRefinements = 9;
constexpr int kThresholdRefinements = 12;
// Grid points whose scan comes this close to the best scan are refined before the best is chosen.
constexpr double kRefineWithin = 2.0;
// An end is found to within this many Hz.
constexpr double kEndTolerance = 0.5;
constexpr int kEndSteps = 30;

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
          m_height(height),
          m_lowU(std::log(narrowest)),
          m_highU(std::log(widest))
    {
    }

    // One exp per frequency; the product of the chances is kept as mantissa and exponent, so no
    // log is needed until the end. A chance is never taken below 2^-100 (beyond that a model is
    // already hopeless), so renormalising below 2^-800 keeps the product clear of underflow.
    double At(double t, double s) const
    {
        const double inverse = 1.0 / s;
        double mantissa = 1.0;
        long exponent = 0;
        for (const Point& p : m_points) {
            const double heard = 1.0 / (1.0 + std::exp((p.frequency - t) * inverse));
            const double right = std::max(m_floor + m_height * heard, kSmallestChance);
            const double notRight = 1.0 - right;
            for (int k = 0; k < p.right; ++k) {
                mantissa *= right;
                if (mantissa < kRenormaliseBelow)
                    Renormalise(mantissa, exponent);
            }
            for (int k = 0; k < p.notRight; ++k) {
                mantissa *= notRight;
                if (mantissa < kRenormaliseBelow)
                    Renormalise(mantissa, exponent);
            }
        }
        return std::log(mantissa) + static_cast<double>(exponent) * kLn2;
    }

    struct Best {
        double logLikelihood;
        double spread;
    };

    // The best spread for threshold t: a scan over log s, then (when `refine`) a golden-section
    // search around the best of the scan. The scan alone is a lower bound of the best.
    Best Profile(double t, bool refine = true) const
    {
        auto value = [&](double u) { return At(t, std::exp(u)); };
        const double width = (m_highU - m_lowU) / (kSpreadScan - 1);
        Best best{value(m_lowU), m_lowU};
        int bestIndex = 0;
        for (int i = 1; i < kSpreadScan; ++i) {
            const double u = m_lowU + width * i;
            if (const double v = value(u); v > best.logLikelihood) {
                best = {v, u};
                bestIndex = i;
            }
        }
        if (!refine) {
            best.spread = std::exp(best.spread);
            return best;
        }
        double a = m_lowU + width * std::max(bestIndex - 1, 0);
        double b = m_lowU + width * std::min(bestIndex + 1, kSpreadScan - 1);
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
    static void Renormalise(double& mantissa, long& exponent)
    {
        int e = 0;
        mantissa = std::frexp(mantissa, &e);
        exponent += e;
    }

    std::vector<Point> m_points;
    double m_floor;
    double m_height;
    double m_lowU;
    double m_highU;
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

ThresholdFit FitThreshold(std::span<const AnsweredQuestion> answers, const FitSettings& settings)
{
    ThresholdFit fit;
    if (answers.empty())
        return fit;
    std::vector<Point> points = PointsOf(answers);
    const double lowestAsked = points.front().frequency;
    const double highestAsked = points.back().frequency;

    // With g lowered, the chance of hearing keeps the lapse of the full model: a lapse is a miss
    // of audible tones, answered like any unheard question.
    const double floor = GuessFloor(answers, settings);
    const double height = (1.0 - floor) * (1.0 - settings.guess - settings.lapse) / (1.0 - settings.guess);
    const Likelihood likelihood(std::move(points), floor, height, settings.narrowestSpread, settings.widestSpread);

    // The coarse grid: both ends of the searched range, and steps over the frequencies asked.
    const double low = settings.lowestThreshold;
    const double high = settings.highestThreshold;
    std::vector<double> grid{low};
    for (double t = std::max(low, lowestAsked - kCoarseMargin) + kCoarseStep;
         t < std::min(high, highestAsked + kCoarseMargin); t += kCoarseStep)
        grid.push_back(t);
    grid.push_back(high);
    // The scan alone finds the best grid point's neighbourhood; points are refined only where
    // the answer depends on it.
    std::vector<double> rough(grid.size());
    std::size_t roughTop = 0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        rough[i] = likelihood.Profile(grid[i], false).logLikelihood;
        if (rough[i] > rough[roughTop])
            roughTop = i;
    }
    // The scan can misjudge which of several near-equal points is best: those near the top are
    // refined before one is chosen.
    std::size_t top = roughTop;
    double topValue = -HUGE_VAL;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (rough[i] < rough[roughTop] - kRefineWithin)
            continue;
        rough[i] = likelihood.Profile(grid[i]).logLikelihood;
        if (rough[i] > topValue) {
            topValue = rough[i];
            top = i;
        }
    }

    // Golden-section search between the neighbours of the best grid point.
    double a = grid[top == 0 ? 0 : top - 1];
    double b = grid[std::min(top + 1, grid.size() - 1)];
    double c = b - kGolden * (b - a);
    double d = a + kGolden * (b - a);
    Likelihood::Best bc = likelihood.Profile(c), bd = likelihood.Profile(d);
    for (int i = 0; i < kThresholdRefinements; ++i) {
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
    const bool cBetter = bc.logLikelihood > bd.logLikelihood;
    fit.threshold = cBetter ? c : d;
    fit.spread = cBetter ? bc.spread : bd.spread;
    fit.logLikelihood = cBetter ? bc.logLikelihood : bd.logLikelihood;
    if (const Likelihood::Best atTop = likelihood.Profile(grid[top]); atTop.logLikelihood > fit.logLikelihood) {
        fit.threshold = grid[top];
        fit.spread = atTop.spread;
        fit.logLikelihood = atTop.logLikelihood;
    }
    fit.fitted = true;
    fit.heard = ShowsHearing(fit.logLikelihood, GuessingLogLikelihood(answers, settings.guess));

    // Each end: the first grid point outward whose profile falls below the cut (a point whose
    // scan already reaches the cut is above it), then regula falsi (Illinois) between it and the
    // last point above the cut.
    const double cut = fit.logLikelihood - kHalfChiSquare95;
    auto end = [&](bool downward, double& where, bool& inside) {
        double inner = fit.threshold;
        double innerValue = fit.logLikelihood - cut;
        const int step = downward ? -1 : 1;
        for (int i = static_cast<int>(top); i >= 0 && i < static_cast<int>(grid.size()); i += step) {
            const double t = grid[i];
            if (downward ? t >= fit.threshold : t <= fit.threshold)
                continue;
            double value = rough[i] - cut;
            if (value < 0)
                value = likelihood.Profile(t).logLikelihood - cut;
            if (value >= 0) {
                inner = t;
                innerValue = value;
                continue;
            }
            double outer = t;
            double outerValue = value;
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
            return;
        }
        where = downward ? low : high;
        inside = false;
    };
    end(true, fit.lower, fit.lowerInside);
    end(false, fit.upper, fit.upperInside);
    return fit;
}

}  // namespace tavolen
