#pragma once
// Synchronous playback and pauses as the windows need them: the call returns only when the sound
// has played, but meanwhile the windows keep repainting (disabled controls, wait cursor, marks)
// while keys and clicks stay queued, to be handled in order afterwards.

#include <chrono>
#include <functional>

#include "sound/PlayImage.h"

namespace tavolen::ui {

// Runs `work` off the UI thread and repaints until it has finished.
void RunWhileRepainting(const std::function<void()>& work);

// PlayImage and a sleep, wrapped in RunWhileRepainting.
PlayOutcome PlayImageInUi(const WaveImage& image);
void PauseInUi(std::chrono::milliseconds duration);

}  // namespace tavolen::ui
