/*
 * Enables and disables the main window's buttons and menu items for the busy, idle and answering
 * states. Each change to busy or idle first calls KeepFrom for the buttons about to be disabled,
 * and the idle and answering states end by restoring the focus.
 */
#include "ui/RunControls.h"

#include "res/ResourceIds.h"

namespace tavolen::ui {
namespace {

using namespace res;

constexpr std::initializer_list<int> kFrequencyButtons = {IDC_UP_1K,    IDC_UP_100,  IDC_UP_10,  IDC_DOWN_1K,
                                                          IDC_DOWN_100, IDC_DOWN_10, IDC_SET_8K, IDC_SET_16K};
constexpr std::initializer_list<int> kAnswerButtons = {IDC_COUNT_1, IDC_COUNT_2, IDC_COUNT_3,
                                                       IDC_COUNT_4, IDC_COUNT_5, IDC_DONT_KNOW};
// Where the keys go when the control that had them is disabled: an idle run starts a check by
// Space.
constexpr std::initializer_list<int> kFocusFallbacks = {IDC_START, IDOK};
constexpr std::initializer_list<int> kIdleOnlyMenuItems = {ID_SOUND_VOLUME, ID_SOUND_CONTINUOUS, ID_SOUND_SILENCE};

}  // namespace

RunControls::RunControls(CTemplateDialog& dialog)
    : m_dialog(dialog),
      m_focus(dialog)
{
    SetEnabled(kAnswerButtons, false);
}

void RunControls::SetEnabled(std::initializer_list<int> ids, bool enable)
{
    for (int id : ids) {
        // An id without a control in the dialog is skipped.
        if (wxWindow* control = m_dialog.Control(id))
            control->Enable(enable);
    }
}

void RunControls::SetMenuEnabled(bool enable)
{
    // Until AttachMenu is called there is no menu, and only the buttons change.
    if (!m_menu)
        return;
    for (int id : kIdleOnlyMenuItems)
        m_menu->Enable(id, enable);
}

void RunControls::ShowBusy()
{
    // These come before any disabling, while the focus is still where the user left it. Nothing is
    // restored here, as the buttons are all about to go off.
    m_focus.KeepFrom(kFrequencyButtons);
    m_focus.KeepFrom(kAnswerButtons);
    m_focus.KeepFrom({IDC_START});
    SetEnabled(kFrequencyButtons, false);
    SetMenuEnabled(false);
    SetEnabled(kAnswerButtons, false);
    SetEnabled({IDC_START}, false);
}

void RunControls::ShowIdle(bool methodChooses, bool ended)
{
    m_focus.KeepFrom(kAnswerButtons);
    if (methodChooses)
        m_focus.KeepFrom(kFrequencyButtons);
    if (ended)
        m_focus.KeepFrom({IDC_START});
    SetEnabled(kFrequencyButtons, !methodChooses);
    SetMenuEnabled(true);
    SetEnabled(kAnswerButtons, false);
    SetEnabled({IDC_START}, !ended);
    // Last, so that the buttons enabled above can already take the focus.
    m_focus.Restore(kFocusFallbacks);
}

void RunControls::EnableAnswers()
{
    SetEnabled(kAnswerButtons, true);
    m_focus.Restore(kFocusFallbacks);
}

}  // namespace tavolen::ui
