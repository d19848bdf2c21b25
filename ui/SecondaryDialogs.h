#pragma once
// The dialogs the main window opens over itself: each gets the run's volume, plays through the
// main window's players, and asks the output's rate as the run does.

#include <functional>
#include <optional>
#include <string>

#include <wx/window.h>

#include "sound/Ear.h"
#include "sound/PlayImage.h"
#include "ui/UiPlayback.h"

namespace tavolen::ui {

class SecondaryDialogs {
public:
    using OutputAsker = std::function<std::optional<OutputDescription>()>;

    // `playToEar` is held by reference and read whenever a dialog plays, so its owner may replace
    // it later; `earBound` plays to the ear under test at the time it plays.
    SecondaryDialogs(wxWindow& parent, const EarPlayer& playToEar, Player earBound, OutputAsker output);

    struct VolumeChoice {
        int volume;        // what the dialog ended with
        bool outOfMemory;  // its sample sound could not be made: the program is to close
    };
    VolumeChoice ChooseVolume(int volume) const;
    // The WAVE file dialog; false when its tone could not be made and the program is to close.
    bool MakeToneFile(int volume) const;
    // The headphones notice before the first question for one ear; true when the listener goes on.
    bool ConfirmHeadphones(Ear ear, int volume) const;
    void ShowAnswer(int frequency, const std::string& message, const std::string& pattern) const;
    void ShowAbout() const;

private:
    std::function<int()> OutputRate() const;

    wxWindow& m_parent;
    const EarPlayer& m_playToEar;
    Player m_earBound;
    OutputAsker m_output;
};

}  // namespace tavolen::ui
