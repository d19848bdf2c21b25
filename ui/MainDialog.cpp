#include "ui/MainDialog.h"

#include <utility>

#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "res/DialogTemplate.h"
#include "res/MenuTemplate.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "ui/Accelerators.h"
#include "ui/HistoryDialog.h"
#include "ui/InterfaceLanguage.h"
#include "ui/Launcher.h"
#include "ui/MessageBox.h"
#include "ui/OutputMessages.h"
#include "ui/RunChoices.h"
#include "ui/RunCommands.h"
#include "ui/UiPlayback.h"

namespace tavolen::ui {

using namespace res;

wxBEGIN_EVENT_TABLE(CMainDialog, CTemplateDialog)
    EVT_COMMAND_RANGE(IDC_START, IDC_SET_16K, wxEVT_BUTTON, CMainDialog::OnButton)
    EVT_MENU_RANGE(ID_SOUND_VOLUME, ID_SOUND_PRECISE_CHECK, CMainDialog::OnMenu)
    EVT_CHAR_HOOK(CMainDialog::OnCharHook)
    EVT_CHILD_FOCUS(CMainDialog::OnChildFocus)
    EVT_PAINT(CMainDialog::OnPaint)
wxEND_EVENT_TABLE()

CheckServices CMainDialog::UiServices()
{
    CheckServices services = CheckServices::Real();
    services.play = nullptr;
    services.pause = PauseInUi;
    services.output = DescribeOutputInUi;
    return services;
}

CMainDialog::CMainDialog(CheckServices services, std::optional<StartValues> start)
    : CTemplateDialog(nullptr, MainDialogTemplate()),
      m_openHelp(OpenHelpPage),
      m_playToEar(PlayImageToEarInUi),
      m_services(std::move(services)),
      m_dialogs(*this, m_playToEar, EarBoundPlayer(), m_services.output),
      m_history(*this, [this] { return m_run && m_run->state() != RunState::Idle; }),
      m_controls(*this),
      m_panel(*this),
      m_start(std::move(start))
{
    if (!m_services.play)
        m_services.play = EarBoundPlayer();
    m_menu = new CMenuStrip(this, MainMenuTemplate());
    m_controls.AttachMenu(*m_menu);
    const int menuHeight = m_menu->GetBestSize().y;
    SetTemplateOrigin(wxPoint(0, menuHeight));
    m_menu->SetSize(0, 0, GetClientSize().x, menuHeight);

    SetTitle(wxString::FromUTF8(text::kAppTitle));
}

bool CMainDialog::Initialise()
{
    if (m_initialised)
        return m_run && !m_closeAtStart;
    m_initialised = true;

    StartValues start = m_start ? std::move(*m_start) : StartValues::Gather(m_playToEar);
    m_start.reset();
    if (!start.blocksObtained()) {
        m_closeAtStart = true;
        return false;
    }
    m_run = std::make_unique<CheckRun>(*this, std::move(start.sequence), std::move(start.correct),
                                       std::move(start.wrong), m_services);
    m_run->SetAnswerMessageFormat(Tr(kAnswerMessageFormat).utf8_string());
    m_run->Initialise(start.volume, start.ear);
    if (start.kind != CheckKind::Staircase)
        m_run->ChangeKind(start.kind);
    ShowRunChoices(*this, *m_menu, *m_run);
    UpdateHistorySetting();
    Bind(wxEVT_IDLE, &CMainDialog::OnFirstIdle, this);
    if (start.volumeAllocFailed) {
        m_closeAtStart = true;
        return false;
    }
    return true;
}

int CMainDialog::ShowModal()
{
    if (!Initialise())
        return IDCANCEL;
    return CTemplateDialog::ShowModal();
}

void CMainDialog::CloseSoon()
{
    CallAfter([this] { Close(); });
}

void CMainDialog::RunCommand(int id)
{
    switch (id) {
    case IDOK: EndDialog(IDOK); return;
    case ID_FILE_EXIT: Close(); return;
    case ID_HELP_USAGE:
        if (m_openHelp)
            m_openHelp();
        return;
    case ID_HELP_ABOUT: m_dialogs.ShowAbout(); return;
    case ID_SOUND_RESULTS: ShowResultsWindow(); return;
    default: break;
    }

    if (!m_run || RunCheckCommand(*m_run, id))
        return;
    if (ChooseFromSoundMenu(*this, *m_menu, *m_run, id)) {
        UpdateHistorySetting();
        return;
    }
    switch (id) {
    case ID_SOUND_VOLUME: RunVolumeDialog(); break;
    case ID_FILE_MAKE_WAVE:
        if (!m_dialogs.MakeToneFile(m_run->volume()))
            CloseSoon();
        break;
    case ID_FILE_HISTORY: RunHistoryDialog(); break;
    default: break;
    }
}

Player CMainDialog::EarBoundPlayer()
{
    // The ear as it is when the sound plays, not when the player was made.
    return [this](const WaveImage& image) {
        return m_playToEar ? m_playToEar(image, CurrentEar()) : PlayOutcome::NoOutput;
    };
}

bool CMainDialog::ConfirmNewEar()
{
    return AskYesNo(this, Question::Plain, Tr(text::kEarChangeQuestion));
}

bool CMainDialog::ConfirmNewKind()
{
    return AskYesNo(this, Question::Plain, Tr(text::kKindChangeQuestion));
}

// After the last answer's redraw, so the panel already shows what the check found.
void CMainDialog::PreciseCheckEnded(PreciseEnd end)
{
    const char* message = end == PreciseEnd::Narrow ? text::kPreciseEndedNarrow : text::kPreciseEndedAllQuestions;
    ShowNotice(this, Notice::Information, Tr(message));
}

void CMainDialog::RunVolumeDialog()
{
    const SecondaryDialogs::VolumeChoice chosen = m_dialogs.ChooseVolume(m_run->volume());
    if (chosen.outOfMemory)
        CloseSoon();
    m_run->SetVolume(chosen.volume);
    UpdateHistorySetting();
}

// Beside the main window, not modal: it follows the run answer by answer.
void CMainDialog::ShowResultsWindow()
{
    if (!m_run)
        return;
    if (!m_results) {
        m_results = new CResultsWindow(this);
        m_results->SetRun(PlotData());
    }
    m_results->Show();
    m_results->Raise();
}

RunPlotData CMainDialog::PlotData() const
{
    RunPlotData data{m_run->answers(), m_run->highest(), m_run->Estimate(), {}};
    if (const auto& output = m_run->output())
        data.output = OutputLabel(output->name, static_cast<int>(output->rate)).utf8_string();
    return data;
}

void CMainDialog::RunHistoryDialog()
{
    CHistoryDialog dialog(this, m_history.Recorder().store());
    m_history.TellPendingNotice();
    dialog.ShowModal();
}

// What the next run is recorded with: the output is the one its questions were made for.
void CMainDialog::UpdateHistorySetting()
{
    m_history.SetSetting(m_run ? m_run->volume() : 0, CurrentEar(), m_run ? m_run->kind() : CheckKind::Staircase,
                         m_run ? m_run->output() : std::nullopt);
}

void CMainDialog::AnswerScored(const ScoredQuestion& scored)
{
    // A run's first answer writes the run with its setting.
    UpdateHistorySetting();
    m_history.Record(scored, m_run->Estimate());
}

void CMainDialog::OnCharHook(wxKeyEvent& event)
{
    // Before the focused control sees the key: buttons would take Space and Enter for themselves.
    if (const int command = FindAcceleratorCommand(event)) {
        RunCommand(command);
        return;
    }
    const int modifiers = event.GetModifiers();
    if (modifiers == wxMOD_ALT && m_menu->OpenByMnemonic(static_cast<wxChar>(event.GetKeyCode())))
        return;
    if (modifiers == wxMOD_NONE && event.GetKeyCode() == WXK_F10) {
        m_menu->OpenPopup(0);
        return;
    }
    event.Skip();
}

void CMainDialog::OnChildFocus(wxChildFocusEvent& event)
{
    m_controls.Focus().OnChildFocus(event);
    event.Skip();
}

// The first question asks the output like every other, but only the first would also open the
// sound client and connect: done here, once the window is up and nothing else is going on, so
// that its lead-in is as long as the others'. A request to leave stops it like a sound.
void CMainDialog::OnFirstIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!IsShown())
        return;
    Unbind(wxEVT_IDLE, &CMainDialog::OnFirstIdle, this);
    if (m_services.output && m_run && m_run->state() == RunState::Idle)
        m_services.output();
}

void CMainDialog::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    m_panel.Paint(dc);
}

void CMainDialog::ShowIdleControls()
{
    // In the precise check the method chooses every frequency, and once it has ended only a new
    // run can ask again.
    const bool precise = m_run && m_run->kind() == CheckKind::Precise;
    const bool ended = m_run && m_run->preciseEnd() != PreciseEnd::NotYet;
    m_controls.ShowIdle(precise, ended);
    m_history.TellPendingNotice();
}

void CMainDialog::RedrawPanel()
{
    m_panel.SetValues(m_run->frequency(), m_run->highest(), m_run->trials(), m_run->correct());
    RunPlotData data = PlotData();
    if (auto* estimate = Control<wxStaticText>(IDC_ESTIMATE))
        estimate->SetLabel(
            FormatEstimateText(data.fit, data.highest, m_run->output() ? static_cast<int>(m_run->output()->rate) : 0));
    if (m_results)
        m_results->SetRun(std::move(data));
}

}  // namespace tavolen::ui
