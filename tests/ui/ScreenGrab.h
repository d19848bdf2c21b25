#pragma once
// What the X server shows, read back with ImageMagick's import: wx on GTK 3 cannot read the screen
// (a blit from wxScreenDC renders wx's own windows, whatever covers them).

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "EventWait.h"

namespace tavolen::test {

// The screen's pixels in `r` (screen coordinates).
inline wxImage Grab(const wxRect& r)
{
    static const bool handler = [] {
        wxImage::AddHandler(new wxPNGHandler);
        return true;
    }();
    (void)handler;
    const wxString path = wxFileName::CreateTempFileName("tavolen-grab");
    const wxString command = wxString::Format("/usr/bin/import -window root -crop %dx%d+%d+%d +repage PNG24:%s",
                                              r.width, r.height, r.x, r.y, path);
    wxImage image;
    if (wxExecute(command, wxEXEC_BLOCK) == 0)
        image.LoadFile(path, wxBITMAP_TYPE_PNG);
    wxRemoveFile(path);
    EXPECT_TRUE(image.IsOk()) << Utf8(command);
    return image.IsOk() ? image : wxImage(r.width, r.height);
}

// The pixel at (x, y) of an image as a colour.
inline wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

}  // namespace tavolen::test
