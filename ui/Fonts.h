#pragma once
// The fonts the windows were designed with, or the nearest installed faces with the same metrics.

#include <wx/font.h>

namespace tavolen::ui {

// 9 pt proportional Japanese gothic: "ＭＳ Ｐゴシック", else IPAPGothic, else a Japanese sans face.
wxFont DialogFont();
// 22 pt Arial (or its metric twin Liberation Sans) for the results panel values.
wxFont PanelFont();
// 10.5 pt fixed-pitch Japanese gothic for the volume warning: "ＭＳ ゴシック", else IPAGothic.
wxFont WarningFont();

// The first of the faces that is installed, or "" when none is.
wxString FirstInstalledFace(std::initializer_list<const char*> faces);

}  // namespace tavolen::ui
