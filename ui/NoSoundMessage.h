#pragma once
// The one message every window shows when a sound the listener had to hear could not be played.

#include <wx/window.h>

#include "sound/PlayImage.h"

namespace tavolen::ui {

// The stop-icon box saying no sound output was found, over `parent`.
void ShowNoSoundMessage(wxWindow* parent);

// Plays `image` with `play` and shows the message unless it was played. True when it was.
bool PlayOrReport(const Player& play, const WaveImage& image, wxWindow* parent);

}  // namespace tavolen::ui
