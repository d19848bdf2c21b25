#include "ui/Icons.h"

namespace tavolen::ui {

// Placeholder until the icons are drawn.
wxBitmap IconBitmap(int, int) { return {}; }
wxIconBundle IconBundle(int) { return {}; }

}  // namespace tavolen::ui
