// The fit finds the highest peak of its likelihood, and the ends of its interval where the
// profile crosses the cut: checked against a slow reference that looks at every threshold on a
// fine grid, over seeded runs of listeners of every kind the estimate is meant for.

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "CheckHarness.h"
#include "check/ThresholdFit.h"
#include "tools/SimulatedListener.h"

namespace tavolen::testing {
namespace {

// The model of check/ThresholdFit.h written out plainly: the profile log-likelihood of a
// threshold is its best over 120 spreads spaced evenly in log s.
class Reference {
public:
    explicit Reference(const AnswerList& answers)
    {
        const FitSettings settings;
        double wrong = 0, dontKnow = 0;
        for (const AnsweredQuestion& a : answers) {
            auto& counts = m_counts[a.frequency];
            (a.kind == AnswerKind::Right ? counts.first : counts.second) += 1;
            wrong += a.kind == AnswerKind::Wrong;
            dontKnow += a.kind == AnswerKind::DontKnow;
        }
        m_floor = settings.guess;
        if (dontKnow > 0)
            m_floor *= 1 - dontKnow / (dontKnow + wrong / (1 - settings.guess));
        m_height = (1 - m_floor) * (1 - settings.lapse);
        for (int j = 0; j < 120; ++j)
            m_spreads.push_back(settings.narrowestSpread *
                                std::pow(settings.widestSpread / settings.narrowestSpread, j / 119.0));
    }

    double Profile(double t) const
    {
        double best = -HUGE_VAL;
        for (const double s : m_spreads) {
            double sum = 0;
            for (const auto& [f, counts] : m_counts) {
                const double p = m_floor + m_height / (1 + std::exp((f - t) / s));
                sum += counts.first * std::log(p) + counts.second * std::log1p(-p);
            }
            best = std::max(best, sum);
        }
        return best;
    }

private:
    std::map<int, std::pair<int, int>> m_counts;  // right, not right
    double m_floor, m_height;
    std::vector<double> m_spreads;
};

// Compares the fit of one seeded run with the reference; says whether the interval was compared.
bool AgreesWithTheReference(const sim::Listener& listener, int questions, std::uint64_t seed)
{
    const sim::SimulatedRun run = sim::Simulate(listener, questions, seed);
    const ThresholdFit fit = FitThreshold(run.answers);
    const Reference reference(run.answers);

    // Every 10 Hz over the range the answers can say anything about, then every 1 Hz around the
    // best of those.
    const auto [lowest,
                highest] = std::minmax_element(run.answers.begin(), run.answers.end(),
                                               [](const auto& a, const auto& b) { return a.frequency < b.frequency; });
    const double from = std::max(20.0, lowest->frequency - 3000.0);
    const double to = std::min(24000.0, highest->frequency + 3000.0);
    std::vector<double> ts, values;
    for (double t = from; t <= to; t += 10) {
        ts.push_back(t);
        values.push_back(reference.Profile(t));
    }
    const auto top = static_cast<std::size_t>(std::max_element(values.begin(), values.end()) - values.begin());
    double best = values[top];
    for (double t = ts[top] - 10; t <= ts[top] + 10; t += 1)
        best = std::max(best, reference.Profile(t));
    EXPECT_GE(fit.logLikelihood, best - 0.01) << "fitted at " << fit.threshold << " Hz";
    EXPECT_NEAR(reference.Profile(fit.threshold), fit.logLikelihood, 0.01);

    // The interval: the outermost thresholds whose profile reaches the cut, where the grid shows
    // both inside the range.
    const double cut = best - kIntervalCut;
    std::size_t first = 0, last = values.size() - 1;
    while (values[first] < cut)
        ++first;
    while (values[last] < cut)
        --last;
    if (first == 0 || last + 1 == values.size())
        return false;
    auto crossing = [&](double inside, double outside) {
        for (int k = 0; k < 40; ++k) {
            const double middle = 0.5 * (inside + outside);
            (reference.Profile(middle) >= cut ? inside : outside) = middle;
        }
        return 0.5 * (inside + outside);
    };
    EXPECT_TRUE(fit.lowerInside && fit.upperInside);
    EXPECT_NEAR(fit.lower, crossing(ts[first], ts[first - 1]), 10);
    EXPECT_NEAR(fit.upper, crossing(ts[last], ts[last + 1]), 10);
    return true;
}

TEST(FitMaximum, AgreesWithAFineGridOnSeededRuns)
{
    // Listeners drawn from the whole range the estimate serves, one seeded run each.
    std::mt19937_64 draws(20240611);
    auto uniform = [&](double a, double b) { return a + (b - a) * static_cast<double>(draws() >> 11) * 0x1.0p-53; };
    const int lengths[] = {10, 20, 40, 80, 200};
    int withInterval = 0;
    for (int r = 0; r < 40; ++r) {
        const sim::Listener listener{uniform(5000, 23000), std::exp(uniform(std::log(50.0), std::log(2000.0))),
                                     uniform(0, 0.1), r % 2 == 1};
        SCOPED_TRACE(::testing::Message() << "run " << r << ": limit " << listener.threshold << " Hz, spread "
                                          << listener.spread << " Hz, " << lengths[r % 5] << " answers");
        withInterval += AgreesWithTheReference(listener, lengths[r % 5], 500 + static_cast<std::uint64_t>(r));
    }
    EXPECT_GE(withInterval, 20);
}

// Runs whose likelihood has a second peak higher than the one a coarse grid shows highest: a
// search that follows only that one stops 400-1000 Hz short of the maximum.
TEST(FitMaximum, FindsTheHigherOfTwoPeaks)
{
    struct Run {
        sim::Listener listener;
        int questions;
        std::uint64_t seed;
    };
    for (const Run& r : {
             Run{{17622.66628323542, 1405.1196753133477, 0.062750097405103997, false}, 40, 1332},
             Run{{15157.679280120472, 57.845067414055116, 0.069521778974020995, true}, 40, 1387},
             Run{{20601.976642989339, 1708.5313086551216, 0.073176096765474791, false}, 40, 1682},
             Run{{17209.154217426309, 1865.0114371291822, 0.071473064662645858, false}, 40, 2232},
             Run{{22660.697658871217, 226.36485776973973, 0.074281607464905086, true}, 40, 3277},
             Run{{22341.442930048419, 1099.993642001333, 0.080239236972143912, true}, 40, 3367},
         }) {
        SCOPED_TRACE(::testing::Message() << "seed " << r.seed);
        AgreesWithTheReference(r.listener, r.questions, r.seed);
    }
}

}  // namespace
}  // namespace tavolen::testing
