/*
 * Formats the estimated hearing limit as text, and keeps, draws and announces the panel's three
 * values and verdict mark. SetValues and SetMark change the stored state first, then update the
 * accessible nodes and invalidate the painted areas; Paint later draws from that same state.
 * Geometry is worked out afresh from design pixels at each use, so painting, invalidation and
 * accessible bounds agree on where things are. The host dialog is held by reference and must
 * outlive the panel.
 */
#include "ui/ResultsPanel.h"

#include <wx/pen.h>

#include <algorithm>

#include "check/FrequencyRange.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "ui/Contrast.h"
#include "ui/DesignPixels.h"
#include "ui/Fonts.h"
#include "ui/InterfaceLanguage.h"

namespace tavolen::ui {
namespace {

// Positions in design pixels (ui/DesignPixels.h): each value keeps its place inside its group
// box whatever font the dialog gets.
struct LayoutPoint {
    int x, y;
};
struct LayoutRect {
    int x, y, width, height;
};

// Spans 18 to 182 across and 28 to 82 down; the circle, 20 to 180 and 30 to 80, lies two design
// pixels inside it on each side, and the ends of the cross lie further in.
constexpr LayoutRect kFrequencyArea{18, 28, 164, 54};
constexpr LayoutPoint kFrequencyOrigin{35, 38};
constexpr LayoutPoint kHighestOrigin{40, 260};
constexpr LayoutPoint kRateOrigin{270, 260};
constexpr LayoutRect kCircle{20, 30, 160, 50};
constexpr LayoutPoint kCross[4] = {{25, 35}, {175, 75}, {175, 35}, {25, 75}};

// The width a value may take, in the panel font: the area repainted behind each value.
constexpr char kValueWidth[] = "                 ";

const wxColour kValueColour(0, 0, 0x7A);
const wxColour kMarkColour(0xFF, 0, 0);
constexpr int kMarkPenWidth = 2;

}  // namespace

wxString FormatOutputLimit(int frequency, std::optional<double> lower)
{
    wxString text = wxString::Format(Tr(res::text::kOutputLimitFormat), frequency);
    // Without a lower end the text stops after the limit itself; no interval is appended.
    if (lower)
        text += wxString::FromUTF8(
            forms::FormatOpenInterval(*lower, Tr(res::text::kOpenIntervalFormat).utf8_string().c_str()));
    return text;
}

wxString WithheldText(Withheld why)
{
    return Tr(why == Withheld::NotHeard ? res::text::kNoHearingEvidence : res::text::kNoEstimate);
}

wxString FormatEstimateText(const ThresholdFit& fit, int highest, int outputRate)
{
    const bool estimateAtLimit = fit.Finite() && ReachesOutputLimit(outputRate, fit.threshold);
    // Tested before the withheld case, so a highest frequency at the output's limit is reported as
    // such even when the fit gives no finite estimate.
    if (ReachesOutputLimit(outputRate, highest) || estimateAtLimit) {
        // An estimate at the limit can only raise the figure: a highest of 15000 with an estimate
        // rounded to 16000 shows 16000, while a highest of 17000 stays 17000. If only the highest
        // frequency reaches the limit, it is shown unchanged.
        const int limit = estimateAtLimit ? std::max(highest, forms::RoundToTen(fit.threshold)) : highest;
        return FormatOutputLimit(limit, fit.Finite() ? std::optional(fit.lower) : std::nullopt);
    }
    if (!fit.Finite())
        return WithheldText(fit.WhyWithheld());
    const std::string format = Tr(res::text::kEstimateFormat).utf8_string();
    return wxString::FromUTF8(forms::FormatEstimate(fit.threshold, fit.lower, fit.upper, format.c_str()));
}

ResultsPanel::ResultsPanel(CTemplateDialog& host)
    : m_host(host)
{
    const wxFont font = PanelFont();
    wxSize value;
    m_host.GetTextExtent(kValueWidth, &value.x, &value.y, nullptr, nullptr, &font);
    // The order here is the index order of AccessibleValue and must match the labels and values in
    // UpdateAccessible. The functions ask Geometry at each call, so the bounds follow the dialog's
    // layout, while the text size is measured once and copied. The verdict shares the frequency's
    // area because its mark is drawn there.
    const std::function<wxRect()> bounds[4] = {
        [this] { return Geometry().frequencyArea; },
        [this, value] { return wxRect(Geometry().highestOrigin, value); },
        [this, value] { return wxRect(Geometry().rateOrigin, value); },
        [this] { return Geometry().frequencyArea; },
    };
    for (int i = 0; i < 4; ++i) {
        m_accessible[i] = std::make_unique<AccessibleNode>(AccessibleRole::Label, &m_host);
        m_accessible[i]->SetBounds(bounds[i]);
        m_accessible[i]->AttachTo(&m_host);
    }
    UpdateAccessible();
}

ResultsPanel::~ResultsPanel() = default;

void ResultsPanel::UpdateAccessible()
{
    // The frequency's label follows the ear under test.
    const wxWindow* group = m_host.FindWindow(res::IDC_FREQ_GROUP);
    const wxString labels[4] = {
        group ? group->GetLabel() : Tr(res::text::kFreqGroup),
        Tr(res::text::kHighestGroup),
        Tr(res::text::kRateGroup),
        Tr(res::text::kVerdictName),
    };
    // Trim(false) strips spaces on the left only, so padding used for drawing is not read out.
    const wxString values[4] = {
        wxString::FromUTF8(m_texts.frequency).Trim(false),
        wxString::FromUTF8(m_texts.highest).Trim(false),
        wxString::FromUTF8(m_texts.rate).Trim(false),
        m_mark == VerdictMark::None ? wxString()
                                    : Tr(m_mark == VerdictMark::Right ? res::text::kPlotRight : res::text::kPlotWrong),
    };
    for (int i = 0; i < 4; ++i) {
        m_accessible[i]->SetText(values[i]);
        // With no value yet, the node is named by its label alone.
        m_accessible[i]->SetName(values[i].empty() ? labels[i] : NamedValue(labels[i], values[i]));
    }
}

PanelGeometry ResultsPanel::Geometry() const
{
    const wxPoint origin = m_host.TemplateOrigin();
    auto point = [&](LayoutPoint p) { return origin + DesignPixelsToPixels(m_host, p.x, p.y); };
    // Converts both corners and subtracts, rather than converting the width by itself, so the
    // edges round the same way as points at those places. At a scale of 1.5, for example, 18 and
    // 182 become 27 and 273, a width of 246.
    auto rect = [&](LayoutRect r) {
        const wxPoint topLeft = point({r.x, r.y});
        const wxPoint bottomRight = point({r.x + r.width, r.y + r.height});  // exclusive
        return wxRect(topLeft, wxSize(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y));
    };

    PanelGeometry g;
    g.frequencyArea = rect(kFrequencyArea);
    g.frequencyOrigin = point(kFrequencyOrigin);
    g.highestOrigin = point(kHighestOrigin);
    g.rateOrigin = point(kRateOrigin);
    g.circle = rect(kCircle);
    for (int i = 0; i < 4; ++i)
        g.cross[i] = point(kCross[i]);
    return g;
}

void ResultsPanel::SetValues(int frequency, int highest, int trials, int correct)
{
    m_texts = forms::FormatPanelTexts(frequency, highest, trials, correct);
    // Cleared before the two calls below, which read the mark: otherwise the old verdict would be
    // announced and drawn over the new frequency.
    m_mark = VerdictMark::None;
    UpdateAccessible();
    Repaint();
}

void ResultsPanel::SetMark(VerdictMark mark)
{
    m_mark = mark;
    UpdateAccessible();
    Repaint();
}

void ResultsPanel::Repaint()
{
    const PanelGeometry g = Geometry();
    const wxFont font = PanelFont();
    wxSize value;
    // Measured in the font Paint uses. A text wider than kValueWidth would reach beyond the
    // invalidated area and could leave old pixels behind when it changes.
    m_host.GetTextExtent(kValueWidth, &value.x, &value.y, nullptr, nullptr, &font);
    // The pen of the marks reaches a pixel beyond their lines.
    m_host.RefreshRect(wxRect(g.frequencyArea).Inflate(kMarkPenWidth), false);
    m_host.RefreshRect(wxRect(g.highestOrigin, value), false);
    m_host.RefreshRect(wxRect(g.rateOrigin, value), false);
    // Painted now where the window system allows it; on Wayland the next frame, which the
    // playback wait lets through.
    m_host.Update();
}

void ResultsPanel::Paint(wxDC& dc) const
{
    const PanelGeometry g = Geometry();
    // Readable on the dialog's background, which a dark theme makes dark.
    const wxColour background = m_host.GetBackgroundColour();
    dc.SetFont(PanelFont());
    dc.SetTextForeground(ReadableOn(kValueColour, background, kTextContrast));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawText(wxString::FromUTF8(m_texts.frequency), g.frequencyOrigin);
    dc.DrawText(wxString::FromUTF8(m_texts.highest), g.highestOrigin);
    dc.DrawText(wxString::FromUTF8(m_texts.rate), g.rateOrigin);

    if (m_mark == VerdictMark::None)
        return;
    dc.SetPen(wxPen(ReadableOn(kMarkColour, background, kMarkContrast), kMarkPenWidth, wxPENSTYLE_SOLID));
    // The mark is drawn after the texts, so a filled ellipse would cover the frequency.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    if (m_mark == VerdictMark::Right) {
        dc.DrawEllipse(g.circle);
    } else {
        dc.DrawLine(g.cross[0], g.cross[1]);
        dc.DrawLine(g.cross[2], g.cross[3]);
    }
}

}  // namespace tavolen::ui
