// The estimated limit under its own label: a placeholder until hearing is shown and the interval
// is finite, then the estimate and its interval rounded to 10 Hz, refitted after every answer and
// gone after a start over; the other figures are untouched by it.

#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <wx/stattext.h>

#include "MainWindowFixture.h"
#include "ShownFit.h"
#include "check/ThresholdFit.h"
#include "forms/PanelTexts.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "ui/AnswerDialog.h"
#include "ui/InterfaceLanguage.h"
#include "ui/ResultsPanel.h"

namespace {

using namespace tavolen;
using namespace tavolen::test;

TEST(EstimateText, ShowsTheIntervalOnlyWhenFiniteAndHeard)
{
    ThresholdFit fit;
    EXPECT_EQ(Utf8(ui::FormatEstimateText(fit)), res::text::kNoEstimate);
    fit = ShownFit(17012.1, 150, 16172.8, 17144.3);
    EXPECT_EQ(Utf8(ui::FormatEstimateText(fit)), "17010 Hz  (16170 〜 17140 Hz)");
    fit.heard = false;
    EXPECT_EQ(Utf8(ui::FormatEstimateText(fit)), res::text::kNoHearingEvidence);
    fit.heard = true;
    fit.upperInside = false;
    EXPECT_EQ(Utf8(ui::FormatEstimateText(fit)), res::text::kNoEstimate);
    fit = ShownFit(995, 0, 20, 1004.9);
    EXPECT_EQ(Utf8(ui::FormatEstimateText(fit)), " 1000 Hz  (20 〜 1000 Hz)");
}

// Where the highest heard or the estimate reaches the top the output carries (within 10 Hz), the
// limit is the output's, the interval open at the top; not known, the rate changes nothing.
TEST(EstimateText, AtTheTopTheOutputCarriesTheLimitIsTheOutputs)
{
    const ThresholdFit none;
    const ThresholdFit nearTop = ShownFit(22046.0, 150, 21480.2, 22300.0);
    EXPECT_EQ(Utf8(ui::FormatEstimateText(none, 22050, 44100)), "22050 Hz 以上 — 出力の限界");
    EXPECT_EQ(Utf8(ui::FormatEstimateText(none, 22040, 44100)), "22040 Hz 以上 — 出力の限界");
    EXPECT_EQ(Utf8(ui::FormatEstimateText(none, 22030, 44100)), res::text::kNoEstimate);
    EXPECT_EQ(Utf8(ui::FormatEstimateText(nearTop, 21900, 44100)), "22050 Hz 以上 — 出力の限界  (21480 〜)");
    EXPECT_EQ(Utf8(ui::FormatEstimateText(none, 24000, 48000)), "24000 Hz 以上 — 出力の限界");
    EXPECT_EQ(Utf8(ui::FormatEstimateText(nearTop, 21900, 48000)), "22050 Hz  (21480 〜 22300 Hz)");
    EXPECT_EQ(Utf8(ui::FormatEstimateText(none, 24000, 0)), res::text::kNoEstimate);
}

class Estimate : public MainWindowTest {
protected:
    std::string Shown() { return Utf8(dialog->Control<wxStaticText>(res::IDC_ESTIMATE)->GetLabel()); }
};

TEST_F(Estimate, AppearsOnceTheIntervalIsFiniteAndGoesWithStartOver)
{
    // All draws 0: one tone, so 1 is right and 2 wrong: a listener hearing up to 15000 Hz.
    Open();
    EXPECT_EQ(Shown(), res::text::kNoEstimate);
    bool appeared = false;
    for (int q = 0; q < 40; ++q) {
        const int f = dialog->Run()->frequency();
        dialog->RunCommand(res::IDC_START);
        if (f < 15000)
            dialog->RunCommand(res::IDC_COUNT_1);
        else
            wxTEST_DIALOG(dialog->RunCommand(res::IDC_COUNT_2),
                          ExpectDialog<ui::CAnswerDialog>([](ui::CAnswerDialog&) { return res::IDOK; }));
        const ThresholdFit fit = FitThreshold(dialog->Run()->answers());
        ASSERT_EQ(Shown(), Utf8(ui::FormatEstimateText(fit))) << "after answer " << q + 1;
        appeared = appeared || fit.Finite();
    }
    EXPECT_TRUE(appeared);
    // The figures of the panel are the run's own, as without the estimate.
    const CheckRun& run = *dialog->Run();
    EXPECT_EQ(dialog->Panel().Texts(),
              forms::FormatPanelTexts(run.frequency(), run.highest(), run.trials(), run.correct()));

    dialog->RunCommand(res::IDC_RESET);
    EXPECT_EQ(Shown(), res::text::kNoEstimate);
}

TEST_F(Estimate, TheWidestTextFitsItsControlInsideTheGroupBox)
{
    Open();
    wxStaticText* text = dialog->Control<wxStaticText>(res::IDC_ESTIMATE);
    const wxRect area = text->GetRect();
    for (const char* shown : {"24000 Hz  (23990 〜 24000 Hz)", res::text::kNoEstimate, res::text::kNoHearingEvidence,
                              "24000 Hz 以上 — 出力の限界  (23990 〜)"}) {
        int width = 0, height = 0;
        text->GetTextExtent(ui::Tr(shown), &width, &height);
        EXPECT_LE(width, area.width) << shown;
        EXPECT_LE(height, area.height) << shown;
    }
    for (const res::ControlTemplate& c : dialog->Template().controls) {
        if (c.kind == res::ControlKind::GroupBox && std::string(c.text) == res::text::kEstimateGroup) {
            EXPECT_TRUE(dialog->DialogToPixels(c.rect).Contains(area));
        }
    }
}

}  // namespace
