#pragma once
// The buttons, menu items and keys that the check run carries out by itself: start, the answers,
// start over, the frequency steps, the automatic step, the continuous tone and the silence. The
// run's own state decides what each does, whatever the state of its button.

#include "check/CheckRun.h"

namespace tavolen::ui {

// True when `id` is one of those commands; `run` has then carried it out.
bool RunCheckCommand(CheckRun& run, int id);

}  // namespace tavolen::ui
