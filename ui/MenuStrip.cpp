/*
 * Builds one wxMenu per popup of a template, draws the titles itself and sends each choice on as a
 * menu command. A click or a marked letter goes through OpenPopup, which waits for the selection,
 * turns the menu's item id back into a command and hands it to Activate; accessible nodes call
 * OpenPopup or Activate directly. The wxMenu items hold the enabled and checked states, and the
 * accessible nodes are copies, refreshed after a change made here or by a command's handler. The
 * constructor's order matters: titles are measured before the strip is sized, and nodes are made
 * once the titles are complete.
 */
#include "ui/MenuStrip.h"

#include <algorithm>

#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include "res/Strings.h"
#include "ui/InterfaceLanguage.h"

namespace tavolen::ui {
namespace {

// Padding around a title, in multiples of the font's character size.
constexpr double kHorizontalPad = 1.0;
constexpr double kVerticalPad = 0.35;

}  // namespace

wxBEGIN_EVENT_TABLE(CMenuStrip, wxWindow)
    EVT_PAINT(CMenuStrip::OnPaint)
    EVT_MOTION(CMenuStrip::OnMotion)
    EVT_LEAVE_WINDOW(CMenuStrip::OnLeave)
    EVT_LEFT_DOWN(CMenuStrip::OnLeftDown)
wxEND_EVENT_TABLE()

CMenuStrip::CMenuStrip(wxWindow* parent, std::span<const res::MenuPopupTemplate> menu)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)
{
    // Set before LayoutTitles, which measures the titles in this font.
    SetFont(parent->GetFont());
    for (const res::MenuPopupTemplate& popup : menu) {
        Title title;
        title.label = Tr(popup.text);
        // Returns the marked letter's place in the text without "&", and stores that text:
        // "ファイル(&F)" becomes "ファイル(F)" with index 5, and the mnemonic is F.
        title.markIndex = wxControl::FindAccelIndex(title.label, &title.text);
        title.mnemonic = title.markIndex == wxNOT_FOUND
                             ? 0
                             : static_cast<wxChar>(wxToupper(wxChar(title.text[title.markIndex])));
        title.menu = std::make_unique<wxMenu>();
        for (const res::MenuItemTemplate& item : popup.items) {
            if (item.id == 0) {
                title.menu->AppendSeparator();
                continue;
            }
            // Added before the size is read, so the first item gets id 1 and 0 stays free to mean
            // no item. Separators have skipped this and use up no id.
            m_commands.push_back(item.id);
            const int itemId = static_cast<int>(m_commands.size());
            if (item.radio)
                title.menu->AppendRadioItem(itemId, Tr(item.text))->Check(item.checked);
            else if (item.checkable)
                title.menu->AppendCheckItem(itemId, Tr(item.text))->Check(item.checked);
            else
                title.menu->Append(itemId, Tr(item.text));
        }
        m_titles.push_back(std::move(title));
    }
    LayoutTitles();
    SetInitialSize(DoGetBestSize());
    BuildAccessible();
}

void CMenuStrip::BuildAccessible()
{
    MakeMenuBar(this, Tr(res::text::kMenuBarName));
    for (std::size_t i = 0; i < m_titles.size(); ++i) {
        auto menu = std::make_unique<AccessibleNode>(AccessibleRole::Menu, this);
        menu->SetName(m_titles[i].text);
        // The rectangle is looked up by index when asked for, so it follows a later layout.
        menu->SetBounds([this, i] { return m_titles[i].rect; });
        menu->SetAction([this, i] { OpenPopup(i); });
        for (wxMenuItem* item : m_titles[i].menu->GetMenuItems()) {
            // m_commands has no entry for a separator either; a node here would shift every later
            // pairing in SyncAccessibleItems.
            if (item->IsSeparator())
                continue;
            // Radio is tested first because wx counts a radio item as checkable too.
            const AccessibleRole role = item->IsRadio()       ? AccessibleRole::RadioMenuItem
                                        : item->IsCheckable() ? AccessibleRole::CheckMenuItem
                                                              : AccessibleRole::MenuItem;
            auto node = std::make_unique<AccessibleNode>(role, this);
            node->SetName(wxControl::RemoveMnemonics(item->GetItemLabel()));
            // Activate takes command ids, not the ids used inside the menus.
            const int command = CommandOf(item->GetId());
            node->SetAction([this, command] { Activate(command); });
            m_accessibleItems.push_back(&menu->Add(std::move(node)));
        }
        menu->AttachTo(this);
        m_accessibleMenus.push_back(std::move(menu));
    }
    SyncAccessibleItems();
}

// The items' states as their menus hold them: checking a radio item unchecks its neighbours, and
// a click in a popup toggles a check item before its command arrives.
void CMenuStrip::SyncAccessibleItems()
{
    for (std::size_t i = 0; i < m_commands.size() && i < m_accessibleItems.size(); ++i) {
        if (const wxMenuItem* item = FindItem(m_commands[i])) {
            m_accessibleItems[i]->SetEnabled(item->IsEnabled());
            // wx asserts when a plain item is asked whether it is checked, hence the test before
            // it.
            m_accessibleItems[i]->SetChecked(item->IsCheckable() && item->IsChecked());
        }
    }
}

void CMenuStrip::LayoutTitles()
{
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    // Adding 0.5 rounds to the nearest pixel, as the cast cuts off: a character height of 17 gives
    // 5.95 + 0.5 = 6.45, so 6.
    const int padX = static_cast<int>(GetCharWidth() * kHorizontalPad + 0.5);
    const int padY = static_cast<int>(GetCharHeight() * kVerticalPad + 0.5);
    int x = 0;
    for (Title& title : m_titles) {
        const wxSize extent = dc.GetTextExtent(title.text);
        title.rect = wxRect(x, 0, extent.x + 2 * padX, std::max(extent.y, GetCharHeight()) + 2 * padY);
        // GetRight is the last pixel inside: a title 50 wide at 0 ends at 49 and the next starts
        // at 50, with no gap or overlap.
        x = title.rect.GetRight() + 1;
    }
}

wxSize CMenuStrip::DoGetBestSize() const
{
    // front() and back() need at least one title.
    if (m_titles.empty())
        return {0, GetCharHeight()};
    // One line below the titles separates the strip from the window's controls.
    return {m_titles.back().rect.GetRight() + 1, m_titles.front().rect.height + 1};
}

// Null for an unknown command. If a command stood in the list twice, the first entry would be the
// one found.
wxMenuItem* CMenuStrip::FindItem(int command) const
{
    const auto found = std::find(m_commands.begin(), m_commands.end(), command);
    if (found == m_commands.end())
        return nullptr;
    const int itemId = static_cast<int>(found - m_commands.begin()) + 1;
    for (const Title& title : m_titles) {
        if (wxMenuItem* item = title.menu->FindItem(itemId))
            return item;
    }
    return nullptr;
}

// Gives 0 for an id outside the list, which includes the negative wxID_NONE of a popup closed
// without a choice.
int CMenuStrip::CommandOf(int itemId) const
{
    return itemId >= 1 && itemId <= static_cast<int>(m_commands.size()) ? m_commands[itemId - 1] : 0;
}

void CMenuStrip::Enable(int id, bool enable)
{
    if (wxMenuItem* item = FindItem(id))
        item->Enable(enable);
    SyncAccessibleItems();
}

bool CMenuStrip::IsEnabled(int id) const
{
    const wxMenuItem* item = FindItem(id);
    return item && item->IsEnabled();
}

void CMenuStrip::Check(int id, bool check)
{
    if (wxMenuItem* item = FindItem(id); item && item->IsCheckable())
        item->Check(check);
    SyncAccessibleItems();
}

bool CMenuStrip::IsChecked(int id) const
{
    const wxMenuItem* item = FindItem(id);
    return item && item->IsCheckable() && item->IsChecked();
}

// Does not toggle a check item: the event carries the state the menu holds at that moment.
bool CMenuStrip::Activate(int id)
{
    const wxMenuItem* item = FindItem(id);
    if (!item || !item->IsEnabled())
        return false;
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(this);
    if (item->IsCheckable())
        event.SetInt(item->IsChecked());
    // The handler runs to its end before this returns, so it must not destroy the strip. The sync
    // afterwards picks up states it changed.
    ProcessWindowEvent(event);
    SyncAccessibleItems();
    return true;
}

bool CMenuStrip::OpenByMnemonic(wxChar letter)
{
    const wxChar wanted = wxToupper(letter);
    for (std::size_t i = 0; i < m_titles.size(); ++i) {
        // A title without a mark has mnemonic 0, which must not match a letter of 0.
        if (m_titles[i].mnemonic != 0 && m_titles[i].mnemonic == wanted) {
            OpenPopup(i);
            return true;
        }
    }
    return false;
}

void CMenuStrip::OpenPopup(std::size_t index)
{
    if (index >= m_titles.size())
        return;
    SetHot(static_cast<int>(index));
    // Paints the highlight now; Refresh alone would leave it until the event loop gets to it, with
    // the popup already opening.
    Update();
    // The selection comes back here rather than as an event from the popup, so that a chosen
    // item goes through Activate like every other way of choosing it.
    const int itemId = GetPopupMenuSelectionFromUser(*m_titles[index].menu, m_titles[index].rect.GetBottomLeft());
    // The pointer may have moved while the popup was open. Done before the command, which can open
    // a modal dialog and would leave the old title lit meanwhile.
    SetHot(TitleAt(ScreenToClient(wxGetMousePosition())));
    if (const int command = CommandOf(itemId))
        Activate(command);
}

int CMenuStrip::TitleAt(const wxPoint& point) const
{
    for (std::size_t i = 0; i < m_titles.size(); ++i) {
        if (m_titles[i].rect.Contains(point))
            return static_cast<int>(i);
    }
    return wxNOT_FOUND;
}

void CMenuStrip::SetHot(int index)
{
    // Motion events arrive in numbers; only a change of title costs a repaint.
    if (index == m_hot)
        return;
    m_hot = index;
    Refresh();
}

void CMenuStrip::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetFont(GetFont());
    const wxSize size = GetClientSize();
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW)));
    // The bottom row of pixels, which DoGetBestSize adds below the title rectangles.
    dc.DrawLine(0, size.y - 1, size.x, size.y - 1);
    for (std::size_t i = 0; i < m_titles.size(); ++i) {
        const Title& title = m_titles[i];
        if (static_cast<int>(i) == m_hot) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
            dc.DrawRectangle(title.rect);
            dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
        } else {
            // Set for each title, or those after the highlighted one would keep its text colour.
            dc.SetTextForeground(GetForegroundColour());
        }
        dc.DrawLabel(title.text, title.rect, wxALIGN_CENTRE, title.markIndex);
    }
}

void CMenuStrip::OnMotion(wxMouseEvent& event)
{
    SetHot(TitleAt(event.GetPosition()));
}

void CMenuStrip::OnLeave(wxMouseEvent&)
{
    SetHot(wxNOT_FOUND);
}

void CMenuStrip::OnLeftDown(wxMouseEvent& event)
{
    // A press to the right of the last title or on the separating line hits no title and does
    // nothing.
    if (const int index = TitleAt(event.GetPosition()); index != wxNOT_FOUND)
        OpenPopup(static_cast<std::size_t>(index));
}

}  // namespace tavolen::ui
