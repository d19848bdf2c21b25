#pragma once
// Every message box of the program: the program's title as caption, and the icon and buttons of
// its kind, so that a failure looks the same whichever window reports it.

#include <wx/string.h>
#include <wx/window.h>

namespace tavolen::ui {

// What the box tells; each has its own icon and an OK button.
enum class Notice {
    Stop,         // what was asked failed or cannot be done
    Warning,      // it was done, but something beside it went wrong
    Information,  // nothing went wrong
};

// What the box asks; each has Yes and No.
enum class Question {
    Plain,  // question icon, Yes the default
    Risky,  // Yes loses something (it deletes or overwrites): warning icon, No the default
};

// Shows `text` over `parent` (nullptr before any window is up) until it is dismissed.
void ShowNotice(wxWindow* parent, Notice kind, const wxString& text);

// True when the listener answered Yes.
bool AskYesNo(wxWindow* parent, Question kind, const wxString& text);

}  // namespace tavolen::ui
