#pragma once
// Playback for one ear as the windows need it: synchronous, with the windows repainting
// meanwhile (ui/UiPlayback.h).

#include <functional>

#include "sound/Ear.h"
#include "sound/PlayImage.h"

namespace tavolen::ui {

// Anything that plays an image to an ear; tests substitute their own.
using EarPlayer = std::function<PlayOutcome(const WaveImage&, Ear)>;

// PlayImageInUi with the image's samples on the ear's channel only (both channels for Both).
PlayOutcome PlayImageInUi(const WaveImage& image, Ear ear);

}  // namespace tavolen::ui
