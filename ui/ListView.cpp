#include "ui/ListView.h"

namespace tavolen::ui {

CListView::CListView(wxWindow* parent, int id, const wxPoint& position, const wxSize& size, bool multiSelect,
                     bool border, bool tabStop)
    : wxListCtrl(parent, id, position, size,
                 wxLC_REPORT | wxLC_VIRTUAL | (multiSelect ? 0 : wxLC_SINGLE_SEL) |
                     (border ? wxBORDER_SUNKEN : wxBORDER_NONE)),
      m_tabStop(tabStop)
{}

void CListView::SetRows(long rows)
{
    for (long row : SelectedRows())
        SetItemState(row, 0, wxLIST_STATE_SELECTED);
    SetItemCount(rows);
    Refresh();
}

std::vector<long> CListView::SelectedRows() const
{
    std::vector<long> rows;
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(row);
    return rows;
}

wxString CListView::OnGetItemText(long row, long column) const
{
    return m_cellText ? m_cellText(row, column) : wxString();
}

}  // namespace tavolen::ui
