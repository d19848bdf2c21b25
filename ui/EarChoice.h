#pragma once
// The ear under test as the main window shows it: the checked radio item of the Sound menu and
// the title of the frequency group.

#include <wx/statbox.h>

#include "sound/Ear.h"
#include "ui/MenuStrip.h"

namespace tavolen::ui {

// Checks the ear's item in `menu` and gives `group`, when there is one, the ear's title.
void ShowEarChoice(CMenuStrip& menu, wxStaticBox* group, Ear ear);

}  // namespace tavolen::ui
