#pragma once
// A list of rows and columns whose texts come from a function when a row is drawn, so that a list
// of ten thousand rows fills at once: only the visible rows are ever asked for.

#include <functional>

#include <wx/listctrl.h>

namespace tavolen::ui {

class CListView : public wxListCtrl {
public:
    CListView(wxWindow* parent, int id, const wxPoint& position, const wxSize& size, bool multiSelect, bool border,
              bool tabStop);

    // The text of (row, column).
    std::function<wxString(long row, long column)> m_cellText;

    // A column `width` pixels wide, or wider where its title needs more room: the widths are
    // designed for one language's titles, and a header cuts a longer one short.
    void AppendFittingColumn(const wxString& title, int width);
    // The window that draws the column titles, or null without one.
    wxWindow* HeaderWindow() const;

    // Sets the row count and redraws; the selection is cleared.
    void SetRows(long rows);
    // Selected rows, in order.
    std::vector<long> SelectedRows() const;

    bool AcceptsFocusFromKeyboard() const override { return m_tabStop && wxListCtrl::AcceptsFocusFromKeyboard(); }

protected:
    wxString OnGetItemText(long row, long column) const override;

private:
    bool m_tabStop;
};

}  // namespace tavolen::ui
