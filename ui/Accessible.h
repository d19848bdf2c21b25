#pragma once
// What assistive technology reads of the windows (GTK's accessibility interface, which AT-SPI and
// so screen readers see). GTK's own widgets name themselves after their labels; these helpers name
// what has no label of its own, and AccessibleNode stands for what is drawn by hand.

#include <wx/string.h>
#include <wx/window.h>

namespace tavolen::ui {

// "label: value", the name of a value shown beside its label.
wxString NamedValue(const wxString& label, const wxString& value);

// The name a screen reader speaks for the control, in place of the one GTK gives it.
void SetAccessibleName(wxWindow* control, const wxString& name);

// Names `control` after `label` (its text without the "&" mark) and tells assistive technology
// that the label labels it.
void LabelControl(wxWindow* control, wxWindow* label);

}  // namespace tavolen::ui
