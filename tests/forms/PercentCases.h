#pragma once
// Typed volume texts and the percentage each one means: atoi's reading, clamped to 0..100. Shared
// by the test of the reading itself and the volume dialog's test of its edit rule.

namespace tavolen::test {

struct PercentCase {
    const char* text;
    int percent;
};

inline constexpr PercentCase kPercentCases[] = {
    {"150", 100},
    {"-5", 0},
    {"", 0},
    {"42abc", 42},
    {"abc", 0},
    {"  \t+7", 7},
    {"007", 7},
    {"0x50", 0},
    {"4 2", 4},
    {"2147483648", 100},
    {"1234567890123456789012345678901234567890", 100},
    {"-1234567890123456789012345678901234567890", 0},
    {"\xEF\xBC\x94\xEF\xBC\x92", 0},  // full-width ４２ are no digits
    {"100", 100},
    {"0", 0},
};

}  // namespace tavolen::test
