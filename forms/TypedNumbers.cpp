/*
 * Reads typed numbers leniently: trailing text is ignored and no error is reported to the caller.
 */
#include "forms/TypedNumbers.h"

#include <locale.h>

#include <algorithm>
#include <cstdlib>

namespace tavolen::forms {
namespace {

constexpr int kMaxPercent = 100;

bool IsCSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

double ReadFrequencyText(const std::string& text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    // If the C locale could not be made, the current locale decides the decimal separator.
    return cLocale ? strtod_l(text.c_str(), nullptr, cLocale) : std::strtod(text.c_str(), nullptr);
}

int PercentOfText(const std::string& text)
{
    const char* p = text.c_str();
    while (IsCSpace(*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    // Saturates while the digits are read, so no length of digit string can overflow.
    int value = 0;
    // "250" runs 2, 25, then 101 in place of 250, and the return clamps that to 100.
    for (; *p >= '0' && *p <= '9'; ++p)
        value = std::min(value * 10 + (*p - '0'), kMaxPercent + 1);
    // A minus sign gives 0 whatever digits follow, since 0 is the lowest percentage.
    return negative ? 0 : std::min(value, kMaxPercent);
}

}  // namespace tavolen::forms
