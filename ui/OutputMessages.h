#pragma once
// The messages every window shows when the output fails a sound the listener had to hear: it
// could not be played, or the output cannot carry its frequency.

#include <string>

#include <wx/window.h>

#include "sound/PlayImage.h"

namespace tavolen::ui {

// The stop-icon box saying no sound output was found, over `parent`.
void ShowNoSoundMessage(wxWindow* parent);

// The stop-icon box naming the output's rate and the highest frequency it can carry.
void ShowCannotCarryMessage(wxWindow* parent, int outputRate, int highestCarried);

// The question-icon box naming a wireless output and what its codec may do to the highest tones.
// True when the listener goes on (Yes); false on No, or while a dialog is being left.
bool AskGoOnWireless(wxWindow* parent, const std::string& outputName);

// The output as the results name it: "Sound output: <name> (<rate> Hz)".
wxString OutputLabel(const std::string& name, int rate);

// Plays `image` with `play` and shows the message unless it was played. True when it was.
bool PlayOrReport(const Player& play, const WaveImage& image, wxWindow* parent);

}  // namespace tavolen::ui
