#pragma once
// The main window's controls as the check run's state gives them: while a sound plays every
// button is off and the volume, continuous-tone and silence menu items are grayed; while a
// question waits for its answer the answer buttons are on; idle, everything but the answer
// buttons. The keyboard focus is kept across the changes.

#include <initializer_list>

#include "ui/FocusKeeper.h"
#include "ui/MenuStrip.h"
#include "ui/TemplateDialog.h"

namespace tavolen::ui {

class RunControls {
public:
    // Before the menu strip is made, which is to cover the focus sink. The answer buttons start off.
    explicit RunControls(CTemplateDialog& dialog);
    void AttachMenu(CMenuStrip& menu) { m_menu = &menu; }

    void ShowBusy();
    void ShowIdle();
    void EnableAnswers();
    FocusKeeper& Focus() { return m_focus; }

private:
    void SetEnabled(std::initializer_list<int> ids, bool enable);
    void SetMenuEnabled(bool enable);

    CTemplateDialog& m_dialog;
    FocusKeeper m_focus;
    CMenuStrip* m_menu = nullptr;
};

}  // namespace tavolen::ui
