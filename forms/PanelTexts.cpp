/*
 * Turns the numbers of a listening test into display text. The formatting functions all go through
 * FormatC, which switches the calling thread's locale for a single vsnprintf and then puts it
 * back. Estimates and interval ends pass through RoundToTen first.
 */
#include "forms/PanelTexts.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include <locale.h>

#include "res/Strings.h"

namespace tavolen::forms {
namespace {

// printf in the C locale: the toolkit sets the user's locale, and the rate keeps its point.
std::string FormatC(const char* format, ...)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const locale_t previous = uselocale(cLocale);
    // Output beyond 63 bytes is cut off, so a translated format has to fit together with its
    // numbers.
    char buffer[64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    uselocale(previous);
    return buffer;
}

}  // namespace

PanelTexts FormatPanelTexts(int frequency, int highest, int trials, int correct)
{
    PanelTexts texts;
    texts.frequency = FormatC(res::text::kFrequencyFormat, frequency);
    texts.highest = highest != 0 ? FormatC(res::text::kFrequencyFormat, highest) : res::text::kNoFrequency;
    // Keeps the division away from zero trials; 3 right of 4 gives 0.75 and is shown as 75.0.
    if (trials > 0) {
        const double rate = static_cast<double>(correct) / static_cast<double>(trials);
        texts.rate = FormatC(res::text::kRateFormat, rate * 100.0);
    } else {
        texts.rate = res::text::kNoRate;
    }
    return texts;
}

int RoundToTen(double frequency)
{
    // lround takes halves away from zero: 17005 becomes 1700.5, then 1701, then 17010.
    return static_cast<int>(std::lround(frequency / 10.0)) * 10;
}

std::string FormatEstimate(double threshold, double lower, double upper, const char* format)
{
    return FormatC(format, RoundToTen(threshold), RoundToTen(lower), RoundToTen(upper));
}

std::string FormatOpenInterval(double lower, const char* format)
{
    return FormatC(format, RoundToTen(lower));
}

}  // namespace tavolen::forms
