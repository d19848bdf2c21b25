// The results panel's three texts in their formats.

#include <gtest/gtest.h>

#include "forms/PanelTexts.h"

namespace {

using tavolen::forms::FormatPanelTexts;
using tavolen::forms::PanelTexts;

// Frequencies are padded to five characters, so 20 becomes "   20 Hz", while the rate is not
// padded and has one decimal: 2 of 3 gives "66.7 %".
TEST(PanelTexts, FollowTheirFormats)
{
    struct Case {
        int frequency, highest, trials, correct;
        PanelTexts texts;
    };
    // Dashes stand for a missing value, and the two are independent: no trials gives "---.- %",
    // but one wrong answer gives "0.0 %" while the highest frequency, still 0, stays dashed.
    const Case cases[] = {
        {8000, 0, 0, 0, {" 8000 Hz", "----- Hz", "---.- %"}},
        {20, 20, 1, 1, {"   20 Hz", "   20 Hz", "100.0 %"}},
        {24000, 24000, 3, 3, {"24000 Hz", "24000 Hz", "100.0 %"}},
        {7000, 0, 1, 0, {" 7000 Hz", "----- Hz", "0.0 %"}},
        {9000, 9000, 3, 2, {" 9000 Hz", " 9000 Hz", "66.7 %"}},
        {9000, 9000, 3, 1, {" 9000 Hz", " 9000 Hz", "33.3 %"}},
    };
    for (const Case& c : cases) {
        const PanelTexts texts = FormatPanelTexts(c.frequency, c.highest, c.trials, c.correct);
        EXPECT_EQ(texts, c.texts) << c.frequency << " Hz, highest " << c.highest << ", " << c.correct << " of "
                                  << c.trials << ": \"" << texts.frequency << "\" \"" << texts.highest << "\" \""
                                  << texts.rate << '"';
    }
}

}  // namespace
