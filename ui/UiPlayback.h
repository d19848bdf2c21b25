#pragma once
// Synchronous playback and pauses as the windows need them: the call returns only when the sound
// has played, but meanwhile the windows keep repainting (disabled controls, wait cursor, marks)
// while keys and clicks stay queued, to be handled in order afterwards.
//
// Except a request to leave the running dialog (Esc, the close box; in the main window also
// Ctrl+X and the exit button): it gives the sound up at once, drops the input queued with it,
// and ends the dialog's modal run. Until that run has returned, every further sound and pause of
// the handler in progress is skipped and no new dialog opens, so the handler returns at once
// and the dialog closes, however stuck the sound output is.

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>

#include "sound/PlayImage.h"

class wxDialog;

namespace tavolen::ui {

// Runs `work` off the UI thread and repaints until it has finished. A leave request asks it to
// stop through its token; it is still waited for, so it must then return promptly.
void RunWhileRepainting(const std::function<void(std::stop_token)>& work);
void RunWhileRepainting(const std::function<void()>& work);

// PlayImage and a sleep, wrapped in RunWhileRepainting. While a dialog is being left they
// return at once, the sound reported broken.
PlayOutcome PlayImageInUi(const WaveImage& image);
// The same for one ear: the image's samples on that ear's channel alone, or on both.
PlayOutcome PlayImageToEarInUi(const WaveImage& image, Ear ear);

// The output (DescribeOutput) while the windows repaint, or nothing when it is not known or a
// dialog is being left; a request to leave stops the question at once.
std::optional<OutputDescription> DescribeOutputInUi();
// Its rate alone, or 0.
int OutputSampleRateInUi();

// Anything that plays an image to an ear; tests substitute their own.
using EarPlayer = std::function<PlayOutcome(const WaveImage&, Ear)>;
void PauseInUi(std::chrono::milliseconds duration);

// Whether a dialog is being left: its handler is to finish without sounds, pauses or dialogs.
bool LeavingADialog();

// Called by a dialog whose modal run has returned.
void ModalRunEnded(const wxDialog* dialog);

}  // namespace tavolen::ui
