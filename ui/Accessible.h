#pragma once
// What assistive technology reads of the windows (GTK's accessibility interface, which AT-SPI and
// so screen readers see). GTK's own widgets name themselves after their labels; the helpers here
// name what has no label of its own, and AccessibleNode stands for what is drawn by hand.

#include <functional>
#include <memory>

#include <wx/gdicmn.h>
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

// The accessible roles the program's own nodes take.
enum class AccessibleRole { MenuBar, Menu, MenuItem, CheckMenuItem, RadioMenuItem, Label, Panel };

// An accessible object for something a window draws itself: a value, a menu title, a menu item.
// It is a child of a window's accessible object (AttachTo) or of another node (Add); it has a name,
// may carry a text and one action, and tells assistive technology when its name, text or states
// change. The window it belongs to must outlive it.
class AccessibleNode {
public:
    AccessibleNode(AccessibleRole role, wxWindow* owner);
    ~AccessibleNode();
    AccessibleNode(const AccessibleNode&) = delete;
    AccessibleNode& operator=(const AccessibleNode&) = delete;

    // Appended after the window's own children (its controls).
    void AttachTo(wxWindow* window);
    // Appended to this node's children; the node keeps `child` alive.
    AccessibleNode& Add(std::unique_ptr<AccessibleNode> child);

    void SetName(const wxString& name);
    void SetText(const wxString& text);
    void SetEnabled(bool enabled);
    void SetChecked(bool checked);
    // Where the node shows, in the owner's client pixels.
    void SetBounds(std::function<wxRect()> bounds);
    // What the node's one action ("click") does. It runs from the event loop, after the request
    // has been answered, so that an action that runs a menu or a dialog does not hold the caller.
    void SetAction(std::function<void()> action);

    const wxString& Name() const;
    const wxString& Text() const;

    struct Data;

private:
    std::unique_ptr<Data> m_data;
};

// The window's own accessible object as a menu bar, named `name`: the strip that shows the menus.
void MakeMenuBar(wxWindow* window, const wxString& name);

}  // namespace tavolen::ui
