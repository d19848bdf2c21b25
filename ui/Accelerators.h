#pragma once
// The main window's accelerator table (res/MenuTemplate) applied to key presses. Character entries
// match the character a key types, whatever key produced it (main keyboard, keypad, any layout);
// key entries match the key itself, with no modifier unless the entry names Control.

#include <wx/event.h>

namespace tavolen::ui {

// The command of the first table entry that matches the press, or 0 when none does.
int FindAcceleratorCommand(const wxKeyEvent& event);

// The character a key press types, or 0 for a key that types none. Key-down events carry the key
// without Shift in their key code; the character comes from the key symbol the toolkit reports.
char32_t TypedCharacter(const wxKeyEvent& event);

}  // namespace tavolen::ui
