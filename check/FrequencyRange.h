#pragma once
// The frequencies the program checks and plays, and which of them an output can carry.

#include <algorithm>

namespace tavolen {

// The check's range, Hz. The top is also the highest tone a file is written at.
inline constexpr int kLowestFrequency = 20;
inline constexpr int kHighestFrequency = 24000;

// The manual steps; one is taken only where it stays within the range, so the highest
// frequencies a step up starts from are 23000, 23900 and 23990.
inline constexpr int kStep1k = 1000;
inline constexpr int kStep100 = 100;
inline constexpr int kStep10 = 10;
inline constexpr int kHighestBeforeStepUp1k = kHighestFrequency - kStep1k;
inline constexpr int kHighestBeforeStepUp100 = kHighestFrequency - kStep100;
inline constexpr int kHighestBeforeStepUp10 = kHighestFrequency - kStep10;

// An output carries every tone up to half its rate. Above it nothing reaches the speaker; exactly
// at it the tone is made with the phase offset that keeps its samples off the zero crossings.
// `rate` 0 or less: not known, so nothing is refused.
constexpr bool OutputCarries(int rate, double frequency)
{
    return rate <= 0 || 2.0 * frequency <= rate;
}

// The highest whole frequency an output running at `rate` Hz carries, for the message that
// refuses one above it.
constexpr int HighestCarried(int rate)
{
    return rate / 2;
}

// The highest frequency a run steps up to on an output running at `rate` Hz.
constexpr int HighestChecked(int rate)
{
    return rate > 0 ? std::min(kHighestFrequency, HighestCarried(rate)) : kHighestFrequency;
}

// A frequency heard, or estimated, within the finest step of the top an output carries is where
// the output ended the check, not the ears: the listener's limit is at least that, no more is known.
constexpr bool ReachesOutputLimit(int rate, double frequency)
{
    return rate > 0 && frequency >= HighestChecked(rate) - kStep10;
}

}  // namespace tavolen
