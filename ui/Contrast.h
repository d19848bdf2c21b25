#pragma once
// Text colours that stay readable on the dialog's own background. The windows were drawn in dark
// blue and red on a light grey; on a dark theme those colours nearly vanish, and the red text
// falls short on the light one, so each is made lighter or darker, keeping its hue, until it
// stands out by the WCAG 2 contrast ratio asked for.

#include <wx/colour.h>

namespace tavolen::ui {

// Relative luminance (WCAG 2) of a colour, 0 (black) to 1 (white).
double RelativeLuminance(const wxColour& colour);

// Contrast ratio (WCAG 2) between two colours, 1 to 21.
double ContrastRatio(const wxColour& a, const wxColour& b);

// Backgrounds below this luminance count as dark.
inline constexpr double kDarkBackground = 0.5;
// Text must reach this ratio against its background, marks (thick lines) the lower one.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kMarkContrast = 3.0;

// `colour` itself where it already reaches `ratio`; otherwise the colour of the same hue and
// saturation nearest in lightness that reaches it (lighter on the backgrounds of dark themes,
// darker on light ones), or failing that the one that comes closest.
wxColour ReadableOn(const wxColour& colour, const wxColour& background, double ratio);

}  // namespace tavolen::ui
