#include "ui/ListView.h"

#include <algorithm>

namespace tavolen::ui {

CListView::CListView(wxWindow* parent, int id, const wxPoint& position, const wxSize& size, bool multiSelect,
                     bool border, bool tabStop)
    : wxListCtrl(parent, id, position, size,
                 wxLC_REPORT | wxLC_VIRTUAL | (multiSelect ? 0 : wxLC_SINGLE_SEL) |
                     (border ? wxBORDER_SUNKEN : wxBORDER_NONE)),
      m_tabStop(tabStop)
{}

void CListView::AppendFittingColumn(const wxString& title, int width)
{
    // Measured in the header's own font; the three character widths are the header's padding on
    // both sides and a gap that keeps the title off its neighbour.
    const wxWindow* header = HeaderWindow();
    if (!header)
        header = this;
    const int needed = header->GetTextExtent(title).x + 3 * header->GetCharWidth();
    AppendColumn(title, wxLIST_FORMAT_LEFT, std::max(width, needed));
}

wxWindow* CListView::HeaderWindow() const
{
    // wx declares the header's class privately: the header is found among the list's children by
    // its address (a window of its own, derived from wxWindow alone).
    const void* header = m_headerWin;
    for (wxWindow* child : GetChildren()) {
        if (static_cast<const void*>(child) == header)
            return child;
    }
    return nullptr;
}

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
