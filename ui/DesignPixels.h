#pragma once
// Some things are drawn at pixel positions chosen for the dialog font the windows were designed
// with, whose dialog base units were 7 × 12 pixels. Scaling them by this window's own base units
// keeps them where they belong relative to the controls, whatever font replaces that one.

#include <wx/window.h>

namespace tavolen::ui {

inline constexpr double kDesignBaseX = 7.0;
inline constexpr double kDesignBaseY = 12.0;

// A design-pixel position in this window's client pixels (rounded to the nearest pixel).
inline wxPoint DesignPixelsToPixels(const wxWindow& window, int x, int y)
{
    const double sx = window.GetCharWidth() / kDesignBaseX;
    const double sy = window.GetCharHeight() / kDesignBaseY;
    return {static_cast<int>(x * sx + 0.5), static_cast<int>(y * sy + 0.5)};
}

}  // namespace tavolen::ui
