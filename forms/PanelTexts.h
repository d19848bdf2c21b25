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

}  // namespace tavolen::forms
