#pragma once
// The results panel of the main window: the current frequency, the highest frequency answered
// correctly and the rate of right answers, drawn onto the dialog inside their group boxes, and
// the red circle or cross over the frequency after an answer. Everything is drawn from the state
// held here at every paint; setting the state repaints. Each value, and the verdict, is also an
// accessible object named for what it shows ("現在の周波数: 12070 Hz"), which tells assistive
// technology when it changes.

#include <memory>

#include <optional>

#include <wx/dc.h>
#include <wx/gdicmn.h>

#include "check/ThresholdFit.h"
#include "forms/PanelTexts.h"
#include "ui/Accessible.h"
#include "ui/TemplateDialog.h"

namespace tavolen::ui {

using forms::PanelTexts;

// The estimated limit and its interval, in Hz rounded to 10, or while it is not shown a
// placeholder saying whether the answers lack evidence of hearing or the interval is still open.
// When the highest frequency heard or the estimate reaches the top an output at `outputRate` Hz
// carries, the limit is the output's: "at least N Hz — the output's limit", the interval open at
// the top.
wxString FormatEstimateText(const ThresholdFit& fit, int highest = 0, int outputRate = 0);

// The placeholder for an estimate not shown, saying why; the history shows the same words.
wxString WithheldText(Withheld why);

// The same for a limit at `frequency` Hz, with the interval's lower end when it is known.
wxString FormatOutputLimit(int frequency, std::optional<double> lower);

enum class VerdictMark { None, Right, Wrong };

// Where the panel draws, in client pixels of its dialog.
struct PanelGeometry {
    wxRect frequencyArea;     // the marks stay inside it
    wxPoint frequencyOrigin;  // top left of each text
    wxPoint highestOrigin;
    wxPoint rateOrigin;
    wxRect circle;     // the circle's bounding box
    wxPoint cross[4];  // the cross: two lines, [0]-[1] and [2]-[3]
};

class ResultsPanel {
public:
    explicit ResultsPanel(CTemplateDialog& host);
    ~ResultsPanel();

    // New values; the mark goes, as a redraw of the panel erases it.
    void SetValues(int frequency, int highest, int trials, int correct);
    void SetMark(VerdictMark mark);

    const PanelTexts& Texts() const { return m_texts; }
    VerdictMark Mark() const { return m_mark; }
    PanelGeometry Geometry() const;

    // Draws the texts and the mark; the host's paint handler calls it.
    void Paint(wxDC& dc) const;

    // What assistive technology reads: the three values, then the verdict.
    const AccessibleNode& AccessibleValue(int index) const { return *m_accessible[index]; }

private:
    void Repaint();
    void UpdateAccessible();

    CTemplateDialog& m_host;
    std::unique_ptr<AccessibleNode> m_accessible[4];
    PanelTexts m_texts;
    VerdictMark m_mark = VerdictMark::None;
};

}  // namespace tavolen::ui
