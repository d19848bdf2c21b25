#pragma once
// The main window. It owns the check run and its three sound blocks, turns every button, menu item
// and accelerator key into a command of the run or into a secondary dialog, and carries out the
// run's requests on its controls, menu and cursor.
//
// Start-up: the three blocks (an allocation failure is reported and the window never shows), the
// speaker volume dialog alone, then the check run with the volume chosen, the tooltips and the
// panel. The program runs the first two (StartValues::Gather) before it builds the main window,
// so the volume dialog is up as soon as possible; otherwise ShowModal runs them itself, before
// the window is shown. The program ends when ShowModal returns.
//
// Tests pass their own CheckServices to the constructor (a player that records instead of
// playing, pauses that return at once, fixed random numbers) and may call Initialise themselves
// to drive a window that is shown without a modal run.

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

#include <wx/weakref.h>

#include "check/CheckOwner.h"
#include "check/CheckRun.h"
#include "history/HistoryRecorder.h"
#include "sound/Ear.h"
#include "ui/UiPlayback.h"
#include "ui/MenuStrip.h"
#include "ui/ResultsPanel.h"
#include "ui/ResultsWindow.h"
#include "ui/TemplateDialog.h"

namespace tavolen::ui {

// What start-up gathers before the main window's check run exists.
struct StartValues {
    WaveImage sequence, correct, wrong;  // all empty when one could not be allocated
    int volume = 0;                      // what the volume dialog gave back
    bool volumeAllocFailed = false;      // the volume dialog ran out of memory
    Ear ear = Ear::Both;                 // the remembered ear, which the sample sound went to

    // The blocks, reporting a failure, then the remembered ear and the volume dialog playing to
    // it, unless a block is missing.
    static StartValues Gather(EarPlayer playToEar = nullptr);
    bool blocksObtained() const { return static_cast<bool>(wrong); }
};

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
    Ear CurrentEar() const { return m_ear; }

    // Tells the user about the history (it cannot be written, a damaged file was moved aside). It
    // runs once the answer at hand has been handled and the run is idle again, so the check is
    // never held up; tests replace it.
    std::function<void(const wxString& message)> m_tellHistory;

    // Keeps the history in the file at `path` from now on; by default it is the user's data folder.
    void UseHistoryAt(const std::string& path);
    history::HistoryRecorder& History() { return *m_history; }

    // CheckOwner.
    void ShowBusyControls() override;
    void ShowIdleControls() override;
    void EnableAnswerButtons() override;
    void RedrawPanel() override;
    void DrawVerdictMark(bool right) override;
    void ShowAnswer(int frequency, const std::string& message, const std::string& pattern) override;
    void SetAutoChangeCheck(bool on) override;
    void BeginWait() override;
    void EndWait() override;
    void ReportNoSound() override;
    void ReportCannotCarry(int outputRate, int highestCarried) override;
    bool ConfirmWirelessOutput(const std::string& outputName) override;
    void AnswerScored(const ScoredQuestion& scored) override;
    void StartedOver() override;

private:
    void SetControlsEnabled(std::initializer_list<int> ids, bool enable);
    wxWindow* FocusedControl() const;
    void KeepFocusFrom(std::initializer_list<int> ids);
    void RestoreFocus();
    void MoveFocus(wxWindow* control);
    void AddTooltips();
    void CloseSoon();

    Player EarBoundPlayer();
    void StartCheck();
    bool ConfirmHeadphones();
    void ChooseEar(Ear ear);
    void ShowEar();

    void RunVolumeDialog();
    void RunToneFileDialog();
    void RunAboutDialog();
    void ShowResultsWindow();
    RunPlotData PlotData() const;
    void RunHistoryDialog();
    void OnHistoryNotice(history::HistoryNotice notice, const std::string& detail);
    void UpdateHistorySetting();
    void TellPendingHistoryNotice();

    void OnButton(wxCommandEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnFirstIdle(wxIdleEvent& event);
    std::function<int()> OutputRateAsker() const;

    CheckServices m_services;
    Ear m_ear = Ear::Both;
    std::unique_ptr<CheckRun> m_run;
    std::unique_ptr<history::HistoryRecorder> m_history;
    wxString m_pendingHistoryNotice;
    CMenuStrip* m_menu = nullptr;
    wxWindow* m_focusSink = nullptr;
    wxWindow* m_focused = nullptr;  // the control of this window that has or will get the focus
    int m_focusOwner = 0;  // the control the focus left when it was disabled, or 0
    ResultsPanel m_panel;
    std::optional<StartValues> m_start;
    bool m_initialised = false;
    bool m_closeAtStart = false;
    wxWeakRef<CResultsWindow> m_results;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace tavolen::ui
