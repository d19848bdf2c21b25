// Numbers read from typed text: the WAVE file's frequency as strtod reads it in the C locale, the
// volume percentage as atoi reads it, clamped.

#include <cmath>

#include <gtest/gtest.h>

#include "forms/TypedNumbers.h"
#include "tests/forms/PercentCases.h"

namespace {

using tavolen::forms::PercentOfText;
using tavolen::forms::ReadFrequencyText;

TEST(TypedNumbers, FrequencyIsReadAsStrtodInTheCLocale)
{
    const struct {
        const char* text;
        double frequency;
    } cases[] = {
        {"440.0", 440.0},   {"1e3", 1000.0},          {"440Hz", 440.0},    {"440,5", 440.0},
        {" \t 880", 880.0}, {"0.1000001", 0.1000001}, {"-5", -5.0},        {"", 0.0},
        {"abc", 0.0},       {"Hz440", 0.0},           {"1e999", HUGE_VAL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadFrequencyText(c.text), c.frequency) << '"' << c.text << '"';
}

TEST(TypedNumbers, PercentIsReadAsAtoiAndClampedWithoutOverflow)
{
    for (const auto& c : tavolen::test::kPercentCases)
        EXPECT_EQ(PercentOfText(c.text), c.percent) << '"' << c.text << '"';
}

}  // namespace
