#include "ui/Accessible.h"

#include <gtk/gtk.h>

#include <wx/control.h>

namespace tavolen::ui {
namespace {

AtkObject* AccessibleOf(wxWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    return widget ? gtk_widget_get_accessible(widget) : nullptr;
}

}  // namespace

wxString NamedValue(const wxString& label, const wxString& value)
{
    return label + ": " + value;
}

void SetAccessibleName(wxWindow* control, const wxString& name)
{
    if (AtkObject* accessible = AccessibleOf(control))
        atk_object_set_name(accessible, name.utf8_str());
}

void LabelControl(wxWindow* control, wxWindow* label)
{
    AtkObject* target = AccessibleOf(control);
    AtkObject* source = AccessibleOf(label);
    if (!target || !source)
        return;
    atk_object_set_name(target, wxControl::RemoveMnemonics(label->GetLabel()).utf8_str());
    atk_object_add_relationship(target, ATK_RELATION_LABELLED_BY, source);
    atk_object_add_relationship(source, ATK_RELATION_LABEL_FOR, target);
}

}  // namespace tavolen::ui
