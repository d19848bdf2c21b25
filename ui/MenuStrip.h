#pragma once
// The main window's menu bar. A dialog on GTK cannot carry a wxMenuBar, so this strip above the
// template's controls shows the popup titles and opens their menus: by a click, by Alt and the
// title's marked letter, or by F10 for the first one. Choosing an item sends wxEVT_MENU with its
// id to the parent window, like a menu bar does. For assistive technology the strip is a menu bar
// whose menus and items can each be activated, as a native one's are.

#include <memory>
#include <span>
#include <vector>

#include <wx/menu.h>
#include <wx/window.h>

#include "res/MenuTemplate.h"
#include "ui/Accessible.h"

namespace tavolen::ui {

class CMenuStrip : public wxWindow {
public:
    CMenuStrip(wxWindow* parent, std::span<const res::MenuPopupTemplate> menu);

    // Items by their command ids (res/ResourceIds.h).
    void Enable(int id, bool enable);
    bool IsEnabled(int id) const;
    void Check(int id, bool check);
    bool IsChecked(int id) const;

    // What choosing the item does: a wxEVT_MENU from this window, which reaches the parent. A
    // grayed or unknown item does nothing; the result says whether the command was sent.
    bool Activate(int id);

    // Opens the popup whose title marks this letter (Alt+F opens "ファイル(&F)"); false when no
    // title does. Returns once the popup has closed.
    bool OpenByMnemonic(wxChar letter);
    void OpenPopup(std::size_t index);

    std::size_t PopupCount() const { return m_titles.size(); }
    wxMenu& Popup(std::size_t index) { return *m_titles[index].menu; }
    // The title as the template gives it, with its "&" mark.
    const wxString& PopupTitle(std::size_t index) const { return m_titles[index].label; }
    // Where the title stands in the strip, for clicking on it.
    wxRect TitleRect(std::size_t index) const { return m_titles[index].rect; }

    // Clicks open a popup; the keyboard focus stays where it was.
    bool AcceptsFocus() const override { return false; }

protected:
    wxSize DoGetBestSize() const override;

private:
    struct Title {
        wxString label;   // with the "&" mark
        wxString text;    // as shown
        int markIndex;    // index of the marked letter in text, or wxNOT_FOUND
        wxChar mnemonic;  // upper case, or 0
        std::unique_ptr<wxMenu> menu;
        wxRect rect;
    };

    wxMenuItem* FindItem(int command) const;
    int CommandOf(int itemId) const;
    void LayoutTitles();
    int TitleAt(const wxPoint& point) const;
    void SetHot(int index);
    void BuildAccessible();
    void SyncAccessibleItems();

    void OnPaint(wxPaintEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    std::vector<Title> m_titles;
    // The commands of the items, in template order. wx menus take ids below 0x7FFF only, and the
    // program's menu commands lie above, so item n of the list has the id n + 1 inside the menus.
    std::vector<int> m_commands;
    int m_hot = wxNOT_FOUND;  // the title under the pointer or whose popup is open
    std::vector<std::unique_ptr<AccessibleNode>> m_accessibleMenus;
    std::vector<AccessibleNode*> m_accessibleItems;  // in the order of m_commands

    wxDECLARE_EVENT_TABLE();
};

}  // namespace tavolen::ui
