#pragma once
// The picture of a run: every answered question across (1, 2, ...), its frequency up; a right
// answer as a filled circle, a wrong count as a cross, "don't know" as an open diamond; the
// highest frequency heard as a dashed line; the estimated limit as a line inside the band of its
// 95 % interval, once that is finite; the output it played on at the top right. Drawn from the data alone, so the window, the PNG and the
// SVG show the same picture.

#include <string>

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

#include "check/Answers.h"
#include "check/ThresholdFit.h"

namespace tavolen::ui {

struct RunPlotData {
    AnswerList answers;
    int highest = 0;  // 0: nothing heard yet
    ThresholdFit fit;
    std::string output;  // the output the run plays on, as it is named to the listener; "" unknown
};

struct PlotStyle {
    wxColour background, text, grid;
    wxColour right, wrong, dontKnow, highest, estimate;

    // The window's own colours for background, text and grid, so that light and dark themes both
    // read; the marks in hues that stand out on either.
    static PlotStyle FromSystem();
    // Black on white, for tests and for files that leave the theme behind.
    static PlotStyle Light();
};

// Where things go in a canvas of a given size.
class RunPlotLayout {
public:
    RunPlotLayout(wxSize canvas, const RunPlotData& data, int charHeight, int legendRows = 1);

    wxRect Area() const { return m_area; }
    // Centre of question `number` (1-based) at `frequency`.
    wxPoint At(int number, double frequency) const;
    int Y(double frequency) const;
    int MarkRadius() const { return m_radius; }
    int lowest() const { return m_lowest; }
    int highest() const { return m_highest; }
    int questions() const { return m_questions; }

private:
    wxRect m_area;
    int m_lowest, m_highest;  // Hz at the bottom and the top
    int m_questions;          // questions the axis has room for
    int m_radius;
};

// Draws onto any device context: a wxGCDC (anti-aliased, through wxGraphicsContext) on screen
// and for the PNG, the SVG file context for the SVG. Gives the layout it drew with.
RunPlotLayout DrawRunPlot(wxDC& dc, wxSize canvas, const RunPlotData& data, const PlotStyle& style);

}  // namespace tavolen::ui
