#pragma once
// The program's two icon groups, IDI_APP (the window icon) and IDI_SMALL (shown in the about box),
// each drawn at 32 × 32 and 16 × 16.

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

namespace tavolen::ui {

// The image of an icon group at 32 or 16 pixels; an invalid bitmap for an unknown group.
wxBitmap IconBitmap(int iconGroup, int size);
// Both sizes of an icon group, for a window's title bar and task bar.
wxIconBundle IconBundle(int iconGroup);

}  // namespace tavolen::ui
