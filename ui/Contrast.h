#pragma once
// Text colours that stay readable on the dialog's own background. The windows were drawn in dark
// blue and red on a light grey; on a dark theme those colours nearly vanish, so there they are
// made lighter, keeping their hue, until they stand out by the WCAG 2 contrast ratio asked for.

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

// `colour` itself on a light background, or where it already reaches `ratio`; on a dark one, the
// colour of the same hue and saturation nearest in lightness that reaches it (lighter, on the
// backgrounds of dark themes), or failing that the one that comes closest.
wxColour ReadableOn(const wxColour& colour, const wxColour& background, double ratio);

}  // namespace tavolen::ui
