#pragma once
// The messages every window shows when the output fails a sound the listener had to hear: it
// could not be played, or the output cannot carry its frequency.

#include <wx/window.h>

#include "sound/PlayImage.h"

namespace tavolen::ui {

// The stop-icon box saying no sound output was found, over `parent`.
void ShowNoSoundMessage(wxWindow* parent);

// The stop-icon box naming the output's rate and the highest frequency it can carry.
void ShowCannotCarryMessage(wxWindow* parent, int outputRate, int highestCarried);

// Plays `image` with `play` and shows the message unless it was played. True when it was.
bool PlayOrReport(const Player& play, const WaveImage& image, wxWindow* parent);

}  // namespace tavolen::ui
