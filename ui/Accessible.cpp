/*
 * Exposes the hand-drawn parts of a window to assistive technology as ATK objects. Each
 * AccessibleNode owns a Data record and a TavolenNode, a GObject whose callbacks answer requests
 * by reading that record through a raw pointer. AttachTo puts the node in a list stored on the
 * window's GTK widget, and TavolenHost, the accessible type of that widget's class, reports the
 * list after the real child controls. A client may hold a node's object longer than the C++ side
 * lives, so the pointer is nulled on destruction and callbacks that read it check for null first.
 */
#include "ui/Accessible.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/control.h>
#include <wx/weakref.h>

namespace tavolen::ui {

struct AccessibleNode::Data {
    // The reference made by g_object_new, released in the destructor. A host widget's list holds a
    // second one of its own.
    AtkObject* atk = nullptr;
    AtkRole role = ATK_ROLE_UNKNOWN;
    // Turns null by itself when the window is destroyed; the node then reports itself defunct, has
    // no extents and refuses its action.
    wxWeakRef<wxWindow> owner;
    wxString name;
    wxString text;
    std::string textUtf8;
    bool enabled = true;
    // Fixed by the role in the constructor. NodeStates reports the checked state only where this
    // is true.
    bool checkable = false;
    bool checked = false;
    std::function<wxRect()> bounds;
    std::function<void()> action;
    std::vector<std::unique_ptr<AccessibleNode>> children;
    // The objects of `children` in the same order, borrowed: the child nodes hold the references.
    std::vector<AtkObject*> childObjects;
    int index = 0;                  // among the parent's children
    gpointer hostWidget = nullptr;  // the widget it is attached to; cleared when that goes
};

}  // namespace tavolen::ui

namespace {

using Data = tavolen::ui::AccessibleNode::Data;

// ---- a node: an AtkObject with a component, an action and a text ----------------------------

struct TavolenNode {
    // Must stay the first member: GObject treats a pointer to the instance as a pointer to its
    // parent type, and DataOf casts back the same way.
    AtkObject parent;
    Data* data;  // null once the C++ side has gone
};
struct TavolenNodeClass {
    AtkObjectClass parent_class;
};

// Declared ahead because the type macro below names them in the registration code it generates.
void tavolen_node_component_init(AtkComponentIface* iface);
void tavolen_node_action_init(AtkActionIface* iface);
void tavolen_node_text_init(AtkTextIface* iface);

G_DEFINE_TYPE_WITH_CODE(TavolenNode, tavolen_node, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, tavolen_node_component_init)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, tavolen_node_action_init)
                                G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, tavolen_node_text_init))

Data* DataOf(gpointer object)
{
    return reinterpret_cast<TavolenNode*>(object)->data;
}

gint NodeChildCount(AtkObject* object)
{
    const Data* data = DataOf(object);
    return data ? static_cast<gint>(data->childObjects.size()) : 0;
}

AtkObject* NodeChild(AtkObject* object, gint i)
{
    const Data* data = DataOf(object);
    if (!data || i < 0 || i >= static_cast<gint>(data->childObjects.size()))
        return nullptr;
    // The caller of ref_child owns the reference it receives, while the list only borrows the
    // object, so one is added here.
    return ATK_OBJECT(g_object_ref(data->childObjects[static_cast<std::size_t>(i)]));
}

gint NodeIndexInParent(AtkObject* object)
{
    const Data* data = DataOf(object);
    return data ? data->index : -1;
}

AtkStateSet* NodeStates(AtkObject* object)
{
    // The parent class supplies a state set that the caller will own; the node's states are added
    // on top of it.
    AtkStateSet* states = ATK_OBJECT_CLASS(tavolen_node_parent_class)->ref_state_set(object);
    const Data* data = DataOf(object);
    if (!data || !data->owner) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    atk_state_set_add_state(states, ATK_STATE_VISIBLE);
    // Visible says the node is not hidden in itself, showing that it can be seen now, which fails
    // while the owner or a window around it is hidden.
    if (data->owner->IsShownOnScreen())
        atk_state_set_add_state(states, ATK_STATE_SHOWING);
    // A node counts as enabled only if its window is too, so disabling the window grays its nodes
    // without a call to SetEnabled.
    if (data->enabled && data->owner->IsEnabled()) {
        atk_state_set_add_state(states, ATK_STATE_ENABLED);
        atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
    }
    if (data->checkable) {
        atk_state_set_add_state(states, ATK_STATE_CHECKABLE);
        if (data->checked)
            atk_state_set_add_state(states, ATK_STATE_CHECKED);
    }
    return states;
}

void tavolen_node_class_init(TavolenNodeClass* klass)
{
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = NodeChildCount;
    atk->ref_child = NodeChild;
    atk->get_index_in_parent = NodeIndexInParent;
    atk->ref_state_set = NodeStates;
}

void tavolen_node_init(TavolenNode* node)
{
    node->data = nullptr;
}

// In screen pixels, or relative to the top-level window.
void NodeExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType type)
{
    *x = *y = *width = *height = 0;
    // The zeros set above are the answer for a node whose record, window or bounds function is
    // missing.
    const Data* data = DataOf(component);
    if (!data || !data->owner || !data->bounds)
        return;
    // Asked anew at each request, so the answer follows layout changes. A rectangle at client (10,
    // 20) in a window whose client area starts at screen (100, 200) gives (110, 220); with the
    // top-level window at (90, 150), the window-relative answer is (20, 70).
    wxRect rect = data->bounds();
    rect.SetPosition(data->owner->ClientToScreen(rect.GetPosition()));
    if (type == ATK_XY_WINDOW) {
        if (const wxWindow* top = wxGetTopLevelParent(data->owner))
            rect.Offset(-top->GetScreenPosition());
    }
    *x = rect.x;
    *y = rect.y;
    *width = rect.width;
    *height = rect.height;
}

void tavolen_node_component_init(AtkComponentIface* iface)
{
    iface->get_extents = NodeExtents;
}

constexpr char kClick[] = "click";

gint NodeActionCount(AtkAction* action)
{
    const Data* data = DataOf(action);
    return data && data->action ? 1 : 0;
}

// TRUE means the action was queued, not that it has run. The lambda holds a copy of the function,
// so the node may be destroyed or given another action before the event loop gets to it.
gboolean NodeDoAction(AtkAction* action, gint i)
{
    Data* data = DataOf(action);
    if (!data || !data->action || i != 0 || !data->enabled || !data->owner || !wxTheApp)
        return FALSE;
    // Run from the event loop once the request has been answered: the action may run a popup
    // menu or a dialog of its own.
    wxTheApp->CallAfter([run = data->action] { run(); });
    return TRUE;
}

const gchar* NodeActionName(AtkAction* action, gint i)
{
    return NodeActionCount(action) == 1 && i == 0 ? kClick : nullptr;
}

void tavolen_node_action_init(AtkActionIface* iface)
{
    iface->get_n_actions = NodeActionCount;
    iface->do_action = NodeDoAction;
    iface->get_name = NodeActionName;
}

gint NodeCharacterCount(AtkText* text)
{
    const Data* data = DataOf(text);
    return data ? static_cast<gint>(data->text.length()) : 0;
}

// Characters [start, end), end -1 meaning the last, as UTF-8.
gchar* NodeText(AtkText* text, gint start, gint end)
{
    const Data* data = DataOf(text);
    if (!data)
        return g_strdup("");
    // Offsets count characters, not UTF-8 bytes, and are clamped instead of rejected. For "440
    // Hz", start 4 and end -1 give "Hz"; start 6 gives an empty string. The caller frees the
    // result, so even the empty one is allocated.
    const gint length = static_cast<gint>(data->text.length());
    if (end < 0 || end > length)
        end = length;
    if (start < 0)
        start = 0;
    if (start >= end)
        return g_strdup("");
    return g_strdup(data->text.Mid(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)).utf8_str());
}

// ATK's answer for a text without a caret; these texts are only displayed.
gint NodeCaretOffset(AtkText*)
{
    return -1;
}

void tavolen_node_text_init(AtkTextIface* iface)
{
    iface->get_character_count = NodeCharacterCount;
    iface->get_text = NodeText;
    iface->get_caret_offset = NodeCaretOffset;
}

// ---- a window's accessible object with nodes after its own children --------------------------

// The nodes a widget's accessible object lists after the widget's children.
const char kExtraChildren[] = "tavolen-accessible-children";

// Null when the accessible object has lost its widget or when no node was ever attached to it. The
// list belongs to the widget.
std::vector<AtkObject*>* ExtraChildrenOf(AtkObject* object)
{
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
    return widget ? static_cast<std::vector<AtkObject*>*>(g_object_get_data(G_OBJECT(widget), kExtraChildren))
                  : nullptr;
}

// Adds no fields, as the nodes hang on the widget; only the two child callbacks differ from GTK's
// container type.
struct TavolenHost {
    GtkContainerAccessible parent;
};
struct TavolenHostClass {
    GtkContainerAccessibleClass parent_class;
};

G_DEFINE_TYPE(TavolenHost, tavolen_host, GTK_TYPE_CONTAINER_ACCESSIBLE)

gint HostChildCount(AtkObject* object)
{
    // Counted at each request, so controls added later still come before the nodes.
    const gint own = ATK_OBJECT_CLASS(tavolen_host_parent_class)->get_n_children(object);
    const std::vector<AtkObject*>* extra = ExtraChildrenOf(object);
    return own + (extra ? static_cast<gint>(extra->size()) : 0);
}

AtkObject* HostChild(AtkObject* object, gint i)
{
    const gint own = ATK_OBJECT_CLASS(tavolen_host_parent_class)->get_n_children(object);
    if (i < own)
        return ATK_OBJECT_CLASS(tavolen_host_parent_class)->ref_child(object, i);
    const std::vector<AtkObject*>* extra = ExtraChildrenOf(object);
    // With 3 controls and 2 nodes, index 4 becomes 1, the second node, and index 5 becomes 2,
    // which is past the end and gives null.
    const auto at = static_cast<std::size_t>(i - own);
    if (!extra || at >= extra->size())
        return nullptr;
    return ATK_OBJECT(g_object_ref((*extra)[at]));
}

void tavolen_host_class_init(TavolenHostClass* klass)
{
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = HostChildCount;
    atk->ref_child = HostChild;
}

void tavolen_host_init(TavolenHost*)
{}

// The client area of a wx window: the GTK container its controls are children of. Its class (wx's
// own) gets the accessible type that lists nodes, which is GTK's container type while it has none.
GtkWidget* HostWidget(wxWindow* window)
{
    // A window without a separate client area has no m_wxwindow, and its outer widget is tried
    // instead. For null or a widget that is no container, AttachTo and MakeMenuBar do nothing.
    GtkWidget* widget = window->m_wxwindow ? window->m_wxwindow : window->m_widget;
    if (!widget || !GTK_IS_CONTAINER(widget))
        return nullptr;
    static bool typeSet = false;
    if (!typeSet) {
        // Set on the class, so once serves every widget of that class. It has to come before
        // gtk_widget_get_accessible, which creates the object from the type in force at that
        // moment.
        gtk_widget_class_set_accessible_type(GTK_WIDGET_GET_CLASS(widget), tavolen_host_get_type());
        typeSet = true;
    }
    return widget;
}

AtkRole RoleOf(tavolen::ui::AccessibleRole role)
{
    using enum tavolen::ui::AccessibleRole;
    switch (role) {
    case MenuBar: return ATK_ROLE_MENU_BAR;
    case Menu: return ATK_ROLE_MENU;
    case MenuItem: return ATK_ROLE_MENU_ITEM;
    case CheckMenuItem: return ATK_ROLE_CHECK_MENU_ITEM;
    case RadioMenuItem: return ATK_ROLE_RADIO_MENU_ITEM;
    case Label: return ATK_ROLE_LABEL;
    case Panel: return ATK_ROLE_PANEL;
    }
    return ATK_ROLE_UNKNOWN;
}

// The result is borrowed from the widget and must not be unreferenced. It is null for a null
// window or one without a GTK widget.
AtkObject* AccessibleOf(wxWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    return widget ? gtk_widget_get_accessible(widget) : nullptr;
}

}  // namespace

namespace tavolen::ui {

wxString NamedValue(const wxString& label, const wxString& value)
{
    return label + ": " + value;
}

void SetAccessibleName(wxWindow* control, const wxString& name)
{
    if (AtkObject* accessible = AccessibleOf(control))
        atk_object_set_name(accessible, name.utf8_str());
}

void LabelControl(wxWindow* control, wxWindow* label)
{
    AtkObject* target = AccessibleOf(control);
    AtkObject* source = AccessibleOf(label);
    if (!target || !source)
        return;
    // A copy of the label's present text, "&Volume" becoming "Volume"; if the label changes later,
    // the name stays until this is called again.
    atk_object_set_name(target, wxControl::RemoveMnemonics(label->GetLabel()).utf8_str());
    // Each relation goes one way, so both are added to let a reader get from the control to the
    // label and back.
    atk_object_add_relationship(target, ATK_RELATION_LABELLED_BY, source);
    atk_object_add_relationship(source, ATK_RELATION_LABEL_FOR, target);
}

AccessibleNode::AccessibleNode(AccessibleRole role, wxWindow* owner)
    : m_data(std::make_unique<Data>())
{
    m_data->role = RoleOf(role);
    m_data->owner = owner;
    m_data->checkable = role == AccessibleRole::CheckMenuItem || role == AccessibleRole::RadioMenuItem;
    auto* node = static_cast<TavolenNode*>(g_object_new(tavolen_node_get_type(), nullptr));
    node->data = m_data.get();
    m_data->atk = ATK_OBJECT(node);
    atk_object_set_role(m_data->atk, m_data->role);
}

AccessibleNode::~AccessibleNode()
{
    // Children go first, while this node's object still has its record; each one detaches its own
    // object in the same way.
    m_data->children.clear();
    if (m_data->hostWidget) {
        GObject* widget = G_OBJECT(m_data->hostWidget);
        // The weak pointer's address lies inside Data. Left registered, GLib would write to freed
        // memory when the widget goes.
        g_object_remove_weak_pointer(widget, &m_data->hostWidget);
        if (auto* extra = static_cast<std::vector<AtkObject*>*>(g_object_get_data(widget, kExtraChildren))) {
            if (const auto at = std::find(extra->begin(), extra->end(), m_data->atk); at != extra->end()) {
                extra->erase(at);
                g_object_unref(m_data->atk);
            }
        }
    }
    // Cleared before the notification, so that a listener that asks for the states in response
    // already gets defunct.
    reinterpret_cast<TavolenNode*>(m_data->atk)->data = nullptr;
    atk_object_notify_state_change(m_data->atk, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(m_data->atk);
}

void AccessibleNode::AttachTo(wxWindow* window)
{
    GtkWidget* widget = HostWidget(window);
    if (!widget)
        return;
    auto* extra = static_cast<std::vector<AtkObject*>*>(g_object_get_data(G_OBJECT(widget), kExtraChildren));
    if (!extra) {
        extra = new std::vector<AtkObject*>;
        // Runs when the widget goes and releases the list's references. The weak pointer has then
        // cleared hostWidget, and the destructor leaves the list alone.
        g_object_set_data_full(G_OBJECT(widget), kExtraChildren, extra, [](gpointer p) {
            auto* objects = static_cast<std::vector<AtkObject*>*>(p);
            for (AtkObject* object : *objects)
                g_object_unref(object);
            delete objects;
        });
    }
    AtkObject* host = gtk_widget_get_accessible(widget);
    // Taken before the node joins the list, when the count equals its future index: with 2
    // controls and 1 node it gets 3. After the push it would be one too high.
    m_data->index = atk_object_get_n_accessible_children(host);
    extra->push_back(ATK_OBJECT(g_object_ref(m_data->atk)));
    m_data->hostWidget = widget;
    g_object_add_weak_pointer(G_OBJECT(widget), &m_data->hostWidget);
    atk_object_set_parent(m_data->atk, host);
    // Emitted last, because a listener may ask at once for the child or its parent, and both must
    // be in place.
    g_signal_emit_by_name(host, "children-changed::add", m_data->index, m_data->atk);
}

// Takes ownership. The returned reference stays valid as long as this node, since growing the
// vector moves only the pointers.
AccessibleNode& AccessibleNode::Add(std::unique_ptr<AccessibleNode> child)
{
    child->m_data->index = static_cast<int>(m_data->children.size());
    atk_object_set_parent(child->m_data->atk, m_data->atk);
    m_data->childObjects.push_back(child->m_data->atk);
    m_data->children.push_back(std::move(child));
    return *m_data->children.back();
}

void AccessibleNode::SetName(const wxString& name)
{
    // An unset ATK name is null, so a first call with an empty name still goes through although it
    // equals the stored one.
    if (name == m_data->name && atk_object_get_name(m_data->atk))
        return;
    m_data->name = name;
    // Notifies assistive technology of the new name.
    atk_object_set_name(m_data->atk, name.utf8_str());
}

void AccessibleNode::SetText(const wxString& text)
{
    if (text == m_data->text)
        return;
    // The old text is kept because the removal signal has to carry it. Changing "50 dB" to "55 dB"
    // signals 5 characters removed at 0, then 5 inserted at 0; the whole text is replaced, not
    // just the part that differs.
    const std::string before = m_data->text.utf8_string();
    const gint removed = static_cast<gint>(m_data->text.length());
    m_data->text = text;
    if (removed > 0)
        g_signal_emit_by_name(m_data->atk, "text-remove", 0, removed, before.c_str());
    const std::string after = text.utf8_string();
    g_signal_emit_by_name(m_data->atk, "text-insert", 0, static_cast<gint>(text.length()), after.c_str());
}

void AccessibleNode::SetEnabled(bool enabled)
{
    if (enabled == m_data->enabled)
        return;
    m_data->enabled = enabled;
    // NodeStates derives both states from the one flag, so both are announced.
    atk_object_notify_state_change(m_data->atk, ATK_STATE_ENABLED, enabled);
    atk_object_notify_state_change(m_data->atk, ATK_STATE_SENSITIVE, enabled);
}

void AccessibleNode::SetChecked(bool checked)
{
    if (checked == m_data->checked)
        return;
    m_data->checked = checked;
    atk_object_notify_state_change(m_data->atk, ATK_STATE_CHECKED, checked);
}

void AccessibleNode::SetBounds(std::function<wxRect()> bounds)
{
    m_data->bounds = std::move(bounds);
}

// An empty function takes the action away again: NodeActionCount then reports 0.
void AccessibleNode::SetAction(std::function<void()> action)
{
    m_data->action = std::move(action);
}

const wxString& AccessibleNode::Name() const
{
    return m_data->name;
}

const wxString& AccessibleNode::Text() const
{
    return m_data->text;
}

void MakeMenuBar(wxWindow* window, const wxString& name)
{
    GtkWidget* widget = HostWidget(window);
    if (!widget)
        return;
    // Fetched only after HostWidget has set the accessible type, so that this object can list
    // attached nodes.
    AtkObject* accessible = gtk_widget_get_accessible(widget);
    atk_object_set_role(accessible, ATK_ROLE_MENU_BAR);
    atk_object_set_name(accessible, name.utf8_str());
}

}  // namespace tavolen::ui
