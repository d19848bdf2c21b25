#pragma once
// Checks a dialog built by CTemplateDialog against its template, control by control: kind, id,
// text (in the interface language), rectangle in dialog units, visibility, tab stops, read-only lines, the default button, the
// client size and the close box. The template's controls are the dialog's first children, in
// template order, which is the tab order. Any dialog's test can run it:
//     ExpectLayoutMatchesTemplate(dialog);
//     ExpectTabCycle(dialog);  // with the dialog shown and focused

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/control.h>
#include <wx/evtloop.h>
#include <wx/listctrl.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/time.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "EventWait.h"
#include "res/DialogTemplate.h"
#include "ui/InterfaceLanguage.h"
#include "ui/TemplateDialog.h"

namespace tavolen::test {

inline constexpr int kUnnamed = -1;  // the id of a control the dialog never addresses

inline const char* KindName(res::ControlKind kind)
{
    switch (kind) {
    case res::ControlKind::PushButton: return "push button";
    case res::ControlKind::DefPushButton: return "default push button";
    case res::ControlKind::GroupBox: return "group box";
    case res::ControlKind::Static: return "label";
    case res::ControlKind::Icon: return "icon";
    case res::ControlKind::Edit: return "edit";
    case res::ControlKind::CheckBox: return "check box";
    case res::ControlKind::Slider: return "slider";
    case res::ControlKind::ListView: return "list view";
    case res::ControlKind::Canvas: return "canvas";
    }
    return "?";
}

inline bool IsOfKind(wxWindow* w, res::ControlKind kind)
{
    switch (kind) {
    case res::ControlKind::PushButton:
    case res::ControlKind::DefPushButton: return dynamic_cast<wxButton*>(w) != nullptr;
    case res::ControlKind::GroupBox: return dynamic_cast<wxStaticBox*>(w) != nullptr;
    case res::ControlKind::Static: return dynamic_cast<wxStaticText*>(w) != nullptr;
    case res::ControlKind::Icon: return dynamic_cast<wxStaticBitmap*>(w) != nullptr;
    case res::ControlKind::Edit: return dynamic_cast<wxTextCtrl*>(w) != nullptr;
    case res::ControlKind::CheckBox: return dynamic_cast<wxCheckBox*>(w) != nullptr;
    case res::ControlKind::Slider: return dynamic_cast<wxSlider*>(w) != nullptr;
    case res::ControlKind::ListView: return dynamic_cast<wxListCtrl*>(w) != nullptr;
    case res::ControlKind::Canvas: return w->GetClassInfo() == wxCLASSINFO(wxWindow);
    }
    return false;
}

// The text a control shows: a label, or the contents of an edit box.
inline wxString ShownText(wxWindow* w)
{
    if (auto* edit = dynamic_cast<wxTextCtrl*>(w))
        return edit->GetValue();
    return w->GetLabel();
}

// The template's controls as built, in template order.
inline std::vector<wxWindow*> TemplateControls(ui::CTemplateDialog& dialog)
{
    std::vector<wxWindow*> controls;
    for (wxWindow* child : dialog.GetChildren()) {
        if (controls.size() == dialog.Template().controls.size())
            break;
        controls.push_back(child);
    }
    return controls;
}

inline void ExpectLayoutMatchesTemplate(ui::CTemplateDialog& dialog)
{
    const res::DialogTemplate& t = dialog.Template();
    const std::vector<wxWindow*> controls = TemplateControls(dialog);
    ASSERT_EQ(controls.size(), t.controls.size()) << "the dialog has fewer children than its template controls";

    const wxSize templateSize = dialog.ConvertDialogToPixels(wxSize(t.width, t.height));
    EXPECT_EQ(dialog.GetClientSize(),
              wxSize(dialog.TemplateOrigin().x + templateSize.x, dialog.TemplateOrigin().y + templateSize.y));
    EXPECT_EQ(dialog.HasFlag(wxCLOSE_BOX), (t.style & res::kSystemMenu) != 0) << "close box";
    EXPECT_EQ(dialog.HasFlag(wxMINIMIZE_BOX), (t.style & res::kMinimizeBox) != 0) << "minimise box";

    for (std::size_t i = 0; i < t.controls.size(); ++i) {
        const res::ControlTemplate& c = t.controls[i];
        wxWindow* w = controls[i];
        SCOPED_TRACE(testing::Message() << "control " << i << " (id " << c.id << ", " << KindName(c.kind) << ", \""
                                        << (c.text ? c.text : "") << "\")");
        ASSERT_TRUE(IsOfKind(w, c.kind)) << "built as " << w->GetClassInfo()->GetClassName();
        if (c.id != kUnnamed) {
            EXPECT_EQ(w->GetId(), c.id);
            EXPECT_EQ(dialog.FindWindow(c.id), w) << "another window has the same id";
        }
        if (c.kind != res::ControlKind::Icon && c.kind != res::ControlKind::Slider) {
            EXPECT_EQ(ShownText(w).utf8_string(), ui::Tr(c.text).utf8_string());
        }

        const wxRect expected = dialog.DialogToPixels(c.rect);
        const wxRect actual = w->GetRect();
        EXPECT_EQ(actual.GetPosition(), expected.GetPosition());
        if (c.kind == res::ControlKind::Icon) {
            // Shown at the icon's own size.
        } else if (c.kind == res::ControlKind::Static && actual.width > expected.width) {
            // A one-line label too wide for its rectangle in the installed face grows to the
            // right to fit its text, and no further than the dialog.
            const wxSize text = dialog.GetTextExtent(wxControl::RemoveMnemonics(ShownText(w)));
            EXPECT_LE(actual.width, text.x);
            EXPECT_LE(actual.GetRight(), dialog.TemplateOrigin().x + templateSize.x - 1);
            EXPECT_EQ(actual.height, expected.height);
        } else {
            EXPECT_EQ(actual.GetSize(), expected.GetSize());
        }

        const bool visible = (c.style & res::kVisible) != 0;
        EXPECT_EQ(w->IsShown(), visible);
        if (visible) {
            const bool focusable = c.kind != res::ControlKind::GroupBox && c.kind != res::ControlKind::Static &&
                                   c.kind != res::ControlKind::Icon;
            EXPECT_EQ(w->AcceptsFocusFromKeyboard() || !w->IsEnabled(), focusable && (c.style & res::kTabStop))
                << "tab stop";
        }
        if (auto* edit = dynamic_cast<wxTextCtrl*>(w)) {
            EXPECT_EQ(edit->IsEditable(), (c.style & res::kReadOnly) == 0) << "read-only";
        }
        if (c.kind == res::ControlKind::DefPushButton) {
            EXPECT_EQ(dialog.GetDefaultItem(), w) << "default button";
        }
    }
}

// The visible, enabled tab stops of the template, in template order: the cycle Tab walks.
inline std::vector<int> TabCycle(ui::CTemplateDialog& dialog)
{
    std::vector<int> ids;
    const std::vector<wxWindow*> controls = TemplateControls(dialog);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const res::ControlTemplate& c = dialog.Template().controls[i];
        if ((c.style & res::kVisible) && (c.style & res::kTabStop) && controls[i]->IsEnabled())
            ids.push_back(c.id);
    }
    return ids;
}

// With the dialog shown and the focus on its first tab stop: Tab walks the cycle in template
// order and comes back to the start; Shift+Tab walks it backwards.
inline void ExpectTabCycle(ui::CTemplateDialog& dialog)
{
    const std::vector<int> cycle = TabCycle(dialog);
    ASSERT_FALSE(cycle.empty());
    ASSERT_EQ(FocusedId(), cycle.front()) << "first focus";
    std::vector<int> forward{FocusedId()};
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        PressKey(WXK_TAB);
        forward.push_back(FocusedId());
    }
    std::vector<int> expected = cycle;
    expected.push_back(cycle.front());
    EXPECT_EQ(forward, expected) << "Tab";

    std::vector<int> backward{FocusedId()};
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        PressKey(WXK_TAB, wxMOD_SHIFT);
        backward.push_back(FocusedId());
    }
    std::vector<int> reversed(expected.rbegin(), expected.rend());
    EXPECT_EQ(backward, reversed) << "Shift+Tab";
}

}  // namespace tavolen::test
