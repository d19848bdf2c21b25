// A fit the panel shows: fitted, heard, both ends of its interval inside the frequencies asked.
#pragma once

#include "check/ThresholdFit.h"

namespace tavolen::test {

inline tavolen::ThresholdFit ShownFit(double threshold, double spread, double lower, double upper)
{
    return {.fitted = true,
            .threshold = threshold,
            .spread = spread,
            .lower = lower,
            .upper = upper,
            .lowerInside = true,
            .upperInside = true,
            .heard = true};
}

}  // namespace tavolen::test
