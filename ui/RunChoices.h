#pragma once
// What the Sound menu's ear and kind items do. The run decides (it refuses while it is busy and
// asks before questions would be lost); the radio items, which a popup checks by itself, and the
// frequency group's title are then put on the choice in use, and a change is written to the
// settings file, the listener told when that failed.

#include "check/CheckRun.h"
#include "ui/MenuStrip.h"
#include "ui/TemplateDialog.h"

namespace tavolen::ui {

// True when `id` is one of those items; it has then been carried out. `window` holds the
// frequency group and owns the boxes.
bool ChooseFromSoundMenu(CTemplateDialog& window, CMenuStrip& menu, CheckRun& run, int id);

// Shows the run's ear and kind in `menu` and the ear in the group's title.
void ShowRunChoices(CTemplateDialog& window, CMenuStrip& menu, const CheckRun& run);

}  // namespace tavolen::ui
