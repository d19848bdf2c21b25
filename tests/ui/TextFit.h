#pragma once
// Whether every text of a dialog fits the control that shows it, read from the toolkit's own layout
// of the text in the control's font: a button's, check box's or group box's text is drawn whole
// inside the control's frame, a label is neither cut short with an ellipsis nor wrapped onto more
// lines than its rectangle holds, an edit box's text fits its text area. Run on a dialog that is
// shown, with its texts set.

#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <vector>

#include <wx/control.h>
#include <wx/textctrl.h>

#include "LayoutCheck.h"
#include "res/DialogTemplate.h"
#include "ui/ListView.h"
#include "ui/TemplateDialog.h"

namespace tavolen::test {

// The first label inside a control's widget (a button's or check box's text, a frame's title).
inline GtkWidget* InnerLabel(GtkWidget* widget)
{
    if (GTK_IS_LABEL(widget))
        return widget;
    if (GTK_IS_FRAME(widget)) {
        if (GtkWidget* title = gtk_frame_get_label_widget(GTK_FRAME(widget)))
            return InnerLabel(title);
    }
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* child = children; child && !found; child = child->next)
        found = InnerLabel(GTK_WIDGET(child->data));
    g_list_free(children);
    return found;
}

// Why the text of `w` does not fit, or "" when it does.
inline std::string TextProblem(const res::ControlTemplate& c, wxWindow* w)
{
    GtkWidget* widget = w->GetHandle();
    const auto size = [](int width, int height) { return std::to_string(width) + "x" + std::to_string(height); };

    if (dynamic_cast<wxTextCtrl*>(w)) {
        GtkWidget* entry = GTK_IS_ENTRY(widget) ? widget : nullptr;
        if (!entry)
            return "";
        GdkRectangle area;
        gtk_entry_get_text_area(GTK_ENTRY(entry), &area);
        int width = 0, height = 0;
        pango_layout_get_pixel_size(gtk_entry_get_layout(GTK_ENTRY(entry)), &width, &height);
        if (width > area.width || height > area.height)
            return "needs " + size(width, height) + " in a text area of " + size(area.width, area.height);
        return "";
    }

    GtkWidget* label = InnerLabel(widget);
    if (!label)
        return "";
    PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(label));
    if (pango_layout_is_ellipsized(layout))
        return "is cut short with an ellipsis";
    if (c.kind == res::ControlKind::Static) {
        // As many lines as the rectangle's height holds, and never fewer than one.
        const int lines = pango_layout_get_line_count(layout);
        PangoRectangle logical;
        pango_layout_line_get_pixel_extents(pango_layout_get_line_readonly(layout, 0), nullptr, &logical);
        const int room = std::max(1, w->GetSize().y / std::max(1, logical.height));
        if (lines > room)
            return "wraps onto " + std::to_string(lines) + " lines, its rectangle holds " + std::to_string(room);
        return "";
    }
    // A control narrower than its own padding leaves its label a pixel at most, and GTK then draws
    // no text at all.
    if (gtk_widget_get_allocated_width(label) <= 1 || gtk_widget_get_allocated_height(label) <= 1)
        return "is squeezed out of sight: its control of " + size(w->GetSize().x, w->GetSize().y) +
               " leaves no room inside its padding";
    // Where the text is drawn (laid out in the label's allocation, by its alignment) must lie
    // within the control's frame; GTK draws a text beyond its label's share of the control, but
    // not beyond the control.
    int x = 0, y = 0, width = 0, height = 0;
    gtk_label_get_layout_offsets(GTK_LABEL(label), &x, &y);
    pango_layout_get_pixel_size(layout, &width, &height);
    GtkAllocation box;
    gtk_widget_get_allocation(widget, &box);
    GtkBorder border{};
    if (c.kind != res::ControlKind::Static && c.kind != res::ControlKind::GroupBox) {
        GtkStyleContext* style = gtk_widget_get_style_context(widget);
        gtk_style_context_get_border(style, gtk_style_context_get_state(style), &border);
    }
    if (x < box.x + border.left || x + width > box.x + box.width - border.right || y < box.y + border.top ||
        y + height > box.y + box.height - border.bottom)
        return "is drawn at " + size(width, height) + "+" + std::to_string(x - box.x) + "+" +
               std::to_string(y - box.y) + ", beyond its control of " + size(box.width, box.height);
    return "";
}

// The column titles of a list that do not fit their columns. A header draws its title inside a
// padding on either side and cuts it short beyond; a character's width on each side is room for
// that padding and keeps the title off its neighbour's.
inline std::vector<std::string> HeaderMisfits(ui::CListView& list)
{
    std::vector<std::string> misfits;
    const wxWindow* header = list.HeaderWindow();
    if (!header) {
        misfits.push_back("list has no header window to measure");
        return misfits;
    }
    for (int column = 0; column < list.GetColumnCount(); ++column) {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        list.GetColumn(column, item);
        const int needed = header->GetTextExtent(item.GetText()).x + 2 * header->GetCharWidth();
        const int width = list.GetColumnWidth(column);
        if (needed > width)
            misfits.push_back("column title \"" + item.GetText().utf8_string() + "\" needs " + std::to_string(needed) +
                              " px in a column of " + std::to_string(width) + " (font \"" +
                              header->GetFont().GetFaceName().utf8_string() + "\")");
    }
    return misfits;
}

// What does not fit, one line per control; empty when everything does.
inline std::vector<std::string> TextMisfits(ui::CTemplateDialog& dialog)
{
    std::vector<std::string> misfits;
    const std::vector<wxWindow*> controls = TemplateControls(dialog);
    const res::DialogTemplate& t = dialog.Template();
    for (std::size_t i = 0; i < controls.size() && i < t.controls.size(); ++i) {
        const res::ControlTemplate& c = t.controls[i];
        wxWindow* w = controls[i];
        if (!w->IsShown() || c.kind == res::ControlKind::Icon || c.kind == res::ControlKind::Slider)
            continue;
        if (auto* list = dynamic_cast<ui::CListView*>(w)) {
            for (const std::string& misfit : HeaderMisfits(*list))
                misfits.push_back(std::string(KindName(c.kind)) + ": " + misfit);
            continue;
        }
        const wxString text = wxControl::RemoveMnemonics(ShownText(w));
        if (text.empty())
            continue;
        const std::string problem = TextProblem(c, w);
        if (!problem.empty()) {
            misfits.push_back(std::string(KindName(c.kind)) + " \"" + text.utf8_string() + "\" " + problem +
                              " (font \"" + w->GetFont().GetFaceName().utf8_string() + "\")");
        }
    }
    return misfits;
}

}  // namespace tavolen::test
