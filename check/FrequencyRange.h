#pragma once
// The frequencies the program checks and plays, and which of them an output can carry.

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

// A resampling output removes what lies at or above half its rate before it reaches the speaker.
inline constexpr bool kHalfRateCarried = false;

// An output running at `rate` Hz (0 or less: not known, so nothing is refused) carries a tone of
// `frequency` Hz.
constexpr bool OutputCarries(int rate, double frequency)
{
    return rate <= 0 || (kHalfRateCarried ? 2.0 * frequency <= rate : 2.0 * frequency < rate);
}

// The highest whole frequency an output running at `rate` Hz carries, for the message that
// refuses one above it.
constexpr int HighestCarried(int rate)
{
    return kHalfRateCarried ? rate / 2 : (rate - 1) / 2;
}

}  // namespace tavolen
