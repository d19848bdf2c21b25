#pragma once
// Dialog templates as data: each dialog's size, font, styles and controls, rectangles in dialog
// units. ui/TemplateDialog turns a template into controls; template order is the tab order.

#include <span>

namespace tavolen::res {

enum class ControlKind {
    PushButton,
    DefPushButton,  // the button Enter presses when the focus is on no other button
    GroupBox,
    Static,  // text label
    Icon,    // picture of an icon group, at its own size
    Edit,
    CheckBox,
    Slider,    // horizontal, ticks below
    ListView,  // rows and columns with a header; the dialog fills them
    Canvas,    // an empty area the dialog draws on
};

// Control styles, or-ed together.
enum ControlStyle : unsigned {
    kVisible = 1u << 0,  // absent: created hidden and never shown
    kTabStop = 1u << 1,
    kGroup = 1u << 2,
    kBorder = 1u << 3,
    kReadOnly = 1u << 4,
    kAutoHScroll = 1u << 5,
    kAutoTicks = 1u << 6,
    kNoWrap = 1u << 7,
    kMultiSelect = 1u << 8,  // a list view where several rows can be selected
};

// Dialog styles.
enum DialogStyle : unsigned {
    kCaption = 1u << 0,
    kSystemMenu = 1u << 1,  // the title bar has a close box
    kMinimizeBox = 1u << 2,
    kModalFrame = 1u << 3,
    kAppWindow = 1u << 4,  // shown on the task bar
};

struct DialogRect {
    int x, y, width, height;
};

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;  // UTF-8; for an icon, unused
    unsigned style;
    DialogRect rect;
    int icon = 0;                   // the icon group an Icon control shows
    const char* tooltip = nullptr;  // UTF-8, with its own line breaks
    // What assistive technology calls the control, where its text alone does not say it.
    const char* accessibleName = nullptr;
};

struct DialogTemplate {
    int id;
    const char* caption;   // replaced at run time where the dialog sets its own title
    int width, height;     // client area, in dialog units
    const char* fontFace;  // the face the layout was designed with
    int pointSize;
    unsigned style;
    std::span<const ControlTemplate> controls;
};

const DialogTemplate& MainDialogTemplate();
const DialogTemplate& VolumeDialogTemplate();
const DialogTemplate& AnswerDialogTemplate();
const DialogTemplate& ToneFileDialogTemplate();
const DialogTemplate& AboutDialogTemplate();
const DialogTemplate& HistoryDialogTemplate();
const DialogTemplate& HeadphonesDialogTemplate();

}  // namespace tavolen::res
