#pragma once
// The three texts of the main window's results panel, in UTF-8.

#include <string>

namespace tavolen::forms {

struct PanelTexts {
    std::string frequency;
    std::string highest;
    std::string rate;
    bool operator==(const PanelTexts&) const = default;
};

// The texts as the panel shows them ("%5d Hz", "----- Hz" while nothing was heard, "%3.1f %" of
// right answers, "---.- %" before the first check). The rate keeps its point in every locale.
PanelTexts FormatPanelTexts(int frequency, int highest, int trials, int correct);

// A frequency in Hz to the nearest 10, as the estimate is shown.
int RoundToTen(double frequency);

// The lower end of an interval left open at the top, rounded to 10 Hz ("  (21480 〜)"), through
// `format` (kOpenIntervalFormat or its translation).
std::string FormatOpenInterval(double lower, const char* format);

// The estimated limit and its interval, each rounded to 10 Hz ("17010 Hz  (16170 〜 17140 Hz)"),
// through `format` (kEstimateFormat or its translation, whose three %d gettext has checked).
std::string FormatEstimate(double threshold, double lower, double upper, const char* format);

}  // namespace tavolen::forms
