/*
 * Serves XPM pictures compiled into the program as wx bitmaps and icon bundles, both through one
 * lookup that gives null for an unknown group or size.
 */
#include "ui/Icons.h"

#include <wx/icon.h>

#include "res/ResourceIds.h"

// The pictures are drawn by res/icons/make_icons.py, which also writes the theme icons.
#include "res/icons/app_16.xpm"
#include "res/icons/app_32.xpm"
#include "res/icons/small_16.xpm"
#include "res/icons/small_32.xpm"

namespace tavolen::ui {
namespace {

const char* const* IconXpm(int iconGroup, int size)
{
    const bool big = size == 32;
    // Past this check a false `big` means exactly 16; a size of 24 gives null, not the small
    // picture.
    if (!big && size != 16)
        return nullptr;
    switch (iconGroup) {
    case res::IDI_APP: return big ? app_32_xpm : app_16_xpm;
    case res::IDI_SMALL: return big ? small_32_xpm : small_16_xpm;
    default: return nullptr;
    }
}

}  // namespace

wxBitmap IconBitmap(int iconGroup, int size)
{
    const char* const* xpm = IconXpm(iconGroup, size);
    return xpm ? wxBitmap(xpm) : wxBitmap();
}

wxIconBundle IconBundle(int iconGroup)
{
    wxIconBundle bundle;
    for (int size : {16, 32}) {
        // An unknown group is skipped at both sizes, leaving the bundle empty.
        if (const char* const* xpm = IconXpm(iconGroup, size))
            bundle.AddIcon(wxIcon(xpm));
    }
    return bundle;
}

}  // namespace tavolen::ui
