#pragma once
// What start-up gathers before the main window's check run exists: the three sound blocks, the
// remembered ear and kind of check, and the volume from the speaker volume dialog. The program gathers them before
// it builds the main window, so that the volume dialog is up as soon as possible.

#include "check/CheckRun.h"
#include "sound/Ear.h"
#include "sound/WaveImage.h"
#include "ui/UiPlayback.h"

namespace tavolen::ui {

struct StartValues {
    WaveImage sequence, correct, wrong;     // all empty when one could not be allocated
    int volume = 0;                         // what the volume dialog gave back
    bool volumeAllocFailed = false;         // the volume dialog ran out of memory
    Ear ear = Ear::Both;                    // the remembered ear, which the sample sound went to
    CheckKind kind = CheckKind::Staircase;  // the remembered kind of check

    // The blocks, reporting a failure, then the remembered ear and the volume dialog playing to
    // it, unless a block is missing.
    static StartValues Gather(EarPlayer playToEar = nullptr);
    bool blocksObtained() const { return static_cast<bool>(wrong); }
};

}  // namespace tavolen::ui
