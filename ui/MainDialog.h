#pragma once
// The main window. It owns the check run and its three sound blocks, turns every button, menu item
// and accelerator key into a command of the run (RunCommands), a choice of ear or kind
// (RunChoices) or a secondary dialog (SecondaryDialogs), and carries out the run's requests on its
// controls (RunControls), panel, menu and cursor and in the history (RunHistory).
//
// Start-up: the three blocks (an allocation failure is reported and the window never shows), the
// speaker volume dialog alone, then the check run with the volume chosen, and the panel. The
// program runs the first two (StartValues::Gather) before it builds the main window, so the
// volume dialog is up as soon as possible; otherwise ShowModal runs them itself, before the
// window is shown. The program ends when ShowModal returns.
//
// Tests pass their own CheckServices to the constructor (a player that records instead of
// playing, pauses that return at once, fixed random numbers) and may call Initialise themselves
// to drive a window that is shown without a modal run.

#include <functional>
#include <memory>
#include <optional>

#include <wx/utils.h>
#include <wx/weakref.h>

#include "check/CheckOwner.h"
#include "check/CheckRun.h"
#include "res/ResourceIds.h"
#include "sound/Ear.h"
#include "ui/MenuStrip.h"
#include "ui/OutputMessages.h"
#include "ui/ResultsPanel.h"
#include "ui/ResultsWindow.h"
#include "ui/RunControls.h"
#include "ui/RunHistory.h"
#include "ui/SecondaryDialogs.h"
#include "ui/StartValues.h"
#include "ui/TemplateDialog.h"
#include "ui/UiPlayback.h"

namespace tavolen::ui {

class CMainDialog : public CTemplateDialog, public CheckOwner {
public:
    // `start`, when given, is what StartValues::Gather returned before this window was built.
    // Services without a player get m_playToEar, bound to the ear of the run.
    explicit CMainDialog(CheckServices services = UiServices(), std::optional<StartValues> start = {});

    // Pauses that keep the window painted (PauseInUi) and the C library's random numbers; no
    // player, so the window plays through m_playToEar.
    static CheckServices UiServices();

    // The start-up steps, once. False when the window is to close at once: a block could not be
    // allocated (already reported) or the volume dialog ran out of memory.
    bool Initialise();
    int ShowModal() override;

    // What the button, menu item or accelerator with this id does. Commands reach the check run
    // whatever their buttons' state; its own state decides what happens.
    void RunCommand(int id);

    CheckRun* Run() { return m_run.get(); }
    const ResultsPanel& Panel() const { return m_panel; }
    CMenuStrip& Menu() { return *m_menu; }
    // The results window while it is open, or nullptr.
    CResultsWindow* ResultsWindow() { return m_results.get(); }

    // Opens the help page; tests replace it to see the call.
    std::function<void()> m_openHelp;
    // Plays every sound of the window and its dialogs, to the ear the run is for (the check run's
    // sounds only when the services came without a player); tests replace it.
    EarPlayer m_playToEar;

    // The ear under test, as the Sound menu shows it and the settings file remembers it.
    Ear CurrentEar() const { return m_run ? m_run->ear() : Ear::Both; }

    // Where the runs are kept; tests move it and replace how its notices are told.
    RunHistory& History() { return m_history; }

    // CheckOwner.
    void ShowBusyControls() override { m_controls.ShowBusy(); }
    void ShowIdleControls() override;
    void EnableAnswerButtons() override { m_controls.EnableAnswers(); }
    void RedrawPanel() override;
    void DrawVerdictMark(bool right) override { m_panel.SetMark(right ? VerdictMark::Right : VerdictMark::Wrong); }
    void ShowAnswer(int frequency, const std::string& message, const std::string& pattern) override
    {
        m_dialogs.ShowAnswer(frequency, message, pattern);
    }
    void SetAutoChangeCheck(bool on) override { m_menu->Check(res::ID_SOUND_AUTO_CHANGE, on); }
    void BeginWait() override { wxBeginBusyCursor(); }
    void EndWait() override { wxEndBusyCursor(); }
    void ReportNoSound() override { ShowNoSoundMessage(this); }
    void ReportCannotCarry(int outputRate, int highestCarried) override
    {
        ShowCannotCarryMessage(this, outputRate, highestCarried);
    }
    bool ConfirmHeadphones(Ear ear) override { return m_dialogs.ConfirmHeadphones(ear, m_run->volume()); }
    bool ConfirmNewEar() override;
    bool ConfirmNewKind() override;
    bool ConfirmWirelessOutput(const std::string& outputName) override { return AskGoOnWireless(this, outputName); }
    void AnswerScored(const ScoredQuestion& scored) override;
    void StartedOver() override { m_history.EndRun(); }
    void PreciseCheckEnded(PreciseEnd end) override;

private:
    void CloseSoon();

    Player EarBoundPlayer();

    void RunVolumeDialog();
    void ShowResultsWindow();
    RunPlotData PlotData() const;
    void RunHistoryDialog();
    void UpdateHistorySetting();

    // Once the click has been handled: a click that assistive technology asks for waits for its
    // answer, and the window it would open modally could not be read meanwhile.
    void OnButton(wxCommandEvent& event)
    {
        CallAfter([this, id = event.GetId()] { RunCommand(id); });
    }
    void OnMenu(wxCommandEvent& event) { RunCommand(event.GetId()); }
    void OnCharHook(wxKeyEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnFirstIdle(wxIdleEvent& event);

    CheckServices m_services;
    SecondaryDialogs m_dialogs;
    std::unique_ptr<CheckRun> m_run;
    RunHistory m_history;
    RunControls m_controls;
    CMenuStrip* m_menu = nullptr;
    ResultsPanel m_panel;
    std::optional<StartValues> m_start;
    bool m_initialised = false;
    bool m_closeAtStart = false;
    wxWeakRef<CResultsWindow> m_results;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace tavolen::ui
