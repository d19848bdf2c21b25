/*
 * Maps control and menu ids to calls on the check run. The frequency buttons are looked up in a
 * table first, the rest in a switch, and an id found in neither returns false so the caller can
 * handle it. True means only that the id was passed on, not that the run acted on it.
 */
#include "ui/RunCommands.h"

#include "res/ResourceIds.h"

namespace tavolen::ui {
namespace {

using namespace res;

struct FrequencyButton {
    int id;
    FrequencyCommand command;
};

constexpr FrequencyButton kFrequencyButtons[] = {
    {IDC_UP_1K, FrequencyCommand::Up1k},   {IDC_DOWN_1K, FrequencyCommand::Down1k},
    {IDC_UP_100, FrequencyCommand::Up100}, {IDC_DOWN_100, FrequencyCommand::Down100},
    {IDC_UP_10, FrequencyCommand::Up10},   {IDC_DOWN_10, FrequencyCommand::Down10},
    {IDC_SET_8K, FrequencyCommand::Set8k}, {IDC_SET_16K, FrequencyCommand::Set16k},
};

}  // namespace

bool RunCheckCommand(CheckRun& run, int id)
{
    for (const FrequencyButton& button : kFrequencyButtons) {
        if (button.id == id) {
            run.ChangeFrequency(button.command);
            return true;
        }
    }
    switch (id) {
    case IDC_START: run.StartCheck(); return true;
    case IDC_COUNT_1:
    case IDC_COUNT_2:
    case IDC_COUNT_3:
    case IDC_COUNT_4:
    // Relies on the five count ids being consecutive: IDC_COUNT_3 minus IDC_COUNT_1 plus 1 gives
    // the answer 3.
    case IDC_COUNT_5: run.Answer(id - IDC_COUNT_1 + 1); return true;
    case IDC_DONT_KNOW: run.DontKnow(); return true;
    case IDC_RESET: run.StartOver(); return true;
    case ID_SOUND_AUTO_CHANGE: run.ToggleAutoChange(); return true;
    case ID_SOUND_CONTINUOUS: run.PlayContinuousTone(); return true;
    case ID_SOUND_SILENCE: run.PlaySilence(); return true;
    default: return false;
    }
}

}  // namespace tavolen::ui
