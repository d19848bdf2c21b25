#pragma once
// GTK fades a control's state changes and a window's appearance over about 200 ms, redrawing the
// window a dozen times each time. A button grayed as a check starts would show the busy state
// late and cost those frames on every check, so this program's windows do without animations.

namespace tavolen::ui {

// Turns animations off for every window made afterwards; call it before the first one.
void TurnOffAnimations();

}  // namespace tavolen::ui
