#include "check/HearingEvidence.h"

#include <cmath>

namespace tavolen {
namespace {

constexpr double kGuess = 0.2;
constexpr double kLevel = 0.01;

}  // namespace

bool HasEvidenceOfHearing(std::span<const AnsweredQuestion> answers)
{
    int counted = 0, right = 0;
    for (const AnsweredQuestion& a : answers) {
        if (a.kind == AnswerKind::DontKnow)
            continue;
        ++counted;
        right += a.kind == AnswerKind::Right;
    }
    if (right == 0)
        return false;
    // The chance of `right` or more right counts out of `counted` guesses.
    double tail = 0;
    for (int k = right; k <= counted; ++k)
        tail += std::exp(std::lgamma(counted + 1.0) - std::lgamma(k + 1.0) - std::lgamma(counted - k + 1.0)
                         + k * std::log(kGuess) + (counted - k) * std::log1p(-kGuess));
    return tail < kLevel;
}

}  // namespace tavolen
