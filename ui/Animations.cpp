#include "ui/Animations.h"

#include <gtk/gtk.h>

namespace tavolen::ui {

void TurnOffAnimations()
{
    // The settings object of the default screen, which every window of this program is on; it
    // exists once wx has opened the display.
    if (GtkSettings* settings = gtk_settings_get_default())
        g_object_set(settings, "gtk-enable-animations", FALSE, nullptr);
}

}  // namespace tavolen::ui
