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
