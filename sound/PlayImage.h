#pragma once
// Synchronous playback of an in-memory WAVE image.

#include "sound/WaveImage.h"

namespace tavolen {

// Plays the image's samples as 48000 Hz, 16-bit little-endian mono and returns only once the last
// one has been played. Tries the PulseAudio server (PipeWire serves it too), then ALSA's "default"
// device. When neither can be opened it returns at once without a word: a silent check is better
// than one that stops.
void PlayImage(const WaveImage& image);

}  // namespace tavolen
