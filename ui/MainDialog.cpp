#include "ui/MainDialog.h"

#include <cstdlib>
#include <utility>

#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "res/DialogTemplate.h"
#include "res/MenuTemplate.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "settings/EarSetting.h"
#include "ui/AboutDialog.h"
#include "ui/Accelerators.h"
#include "ui/AnswerDialog.h"
#include "ui/EarChoice.h"
#include "ui/HeadphonesDialog.h"
#include "ui/HistoryDialog.h"
#include "ui/InterfaceLanguage.h"
#include "ui/Launcher.h"
#include "ui/MessageBox.h"
#include "ui/OutputMessages.h"
#include "ui/ToneFileDialog.h"
#include "ui/UiPlayback.h"
#include "ui/VolumeDialog.h"

namespace tavolen::ui {
namespace {

using namespace res;

FrequencyCommand FrequencyCommandFor(int id)
{
    switch (id) {
    case IDC_UP_1K: return FrequencyCommand::Up1k;
    case IDC_DOWN_1K: return FrequencyCommand::Down1k;
    case IDC_UP_100: return FrequencyCommand::Up100;
    case IDC_DOWN_100: return FrequencyCommand::Down100;
    case IDC_UP_10: return FrequencyCommand::Up10;
    case IDC_DOWN_10: return FrequencyCommand::Down10;
    case IDC_SET_8K: return FrequencyCommand::Set8k;
    default: return FrequencyCommand::Set16k;
    }
}

}  // namespace

wxBEGIN_EVENT_TABLE(CMainDialog, CTemplateDialog)
    EVT_COMMAND_RANGE(IDC_START, IDC_SET_16K, wxEVT_BUTTON, CMainDialog::OnButton)
        EVT_MENU_RANGE(ID_SOUND_VOLUME, ID_SOUND_PRECISE_CHECK, CMainDialog::OnMenu)
            EVT_CHAR_HOOK(CMainDialog::OnCharHook) EVT_CHILD_FOCUS(CMainDialog::OnChildFocus)
                EVT_PAINT(CMainDialog::OnPaint) wxEND_EVENT_TABLE()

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
    ShowEar();
    ShowKind();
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
    case ID_HELP_ABOUT: RunAboutDialog(); return;
    case ID_SOUND_RESULTS: ShowResultsWindow(); return;
    default: break;
    }

    if (!m_run)
        return;
    switch (id) {
    case IDC_START: m_run->StartCheck(); break;
    case IDC_COUNT_1:
    case IDC_COUNT_2:
    case IDC_COUNT_3:
    case IDC_COUNT_4:
    case IDC_COUNT_5: m_run->Answer(id - IDC_COUNT_1 + 1); break;
    case IDC_DONT_KNOW: m_run->DontKnow(); break;
    case IDC_RESET: m_run->StartOver(); break;
    case IDC_UP_1K:
    case IDC_DOWN_1K:
    case IDC_UP_100:
    case IDC_DOWN_100:
    case IDC_UP_10:
    case IDC_DOWN_10:
    case IDC_SET_8K:
    case IDC_SET_16K: m_run->ChangeFrequency(FrequencyCommandFor(id)); break;
    case ID_SOUND_VOLUME: RunVolumeDialog(); break;
    case ID_SOUND_AUTO_CHANGE: m_run->ToggleAutoChange(); break;
    case ID_SOUND_CONTINUOUS: m_run->PlayContinuousTone(); break;
    case ID_SOUND_SILENCE: m_run->PlaySilence(); break;
    case ID_FILE_MAKE_WAVE: RunToneFileDialog(); break;
    case ID_SOUND_EAR_BOTH: ChooseEar(Ear::Both); break;
    case ID_SOUND_EAR_LEFT: ChooseEar(Ear::Left); break;
    case ID_SOUND_EAR_RIGHT: ChooseEar(Ear::Right); break;
    case ID_SOUND_STAIRCASE_CHECK: ChooseKind(CheckKind::Staircase); break;
    case ID_SOUND_PRECISE_CHECK: ChooseKind(CheckKind::Precise); break;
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

bool CMainDialog::ConfirmHeadphones(Ear ear)
{
    CHeadphonesDialog dialog(this);
    dialog.m_ear = ear;
    dialog.m_volume = m_run->volume();
    dialog.m_play = m_playToEar;
    dialog.m_outputRate = OutputRateAsker();
    return dialog.ShowModal() == IDOK;
}

bool CMainDialog::ConfirmNewEar()
{
    return AskYesNo(this, Question::Plain, Tr(text::kEarChangeQuestion));
}

void CMainDialog::ChooseEar(Ear ear)
{
    // A popup checks the chosen radio item itself; whatever the run decides, ShowEar puts the
    // check back on the ear in use.
    const bool changed = m_run->ChangeEar(ear);
    ShowEar();
    if (!changed)
        return;
    UpdateHistorySetting();
    if (!settings::SaveEarSetting(ear))
        ShowNotice(this, Notice::Stop, Tr(text::kEarSaveFailed));
}

void CMainDialog::ChooseKind(CheckKind kind)
{
    // As with the ear: the radio item the popup checked is put right by ShowKind.
    if (kind == m_run->kind() || m_run->state() == RunState::Busy) {
        ShowKind();
        return;
    }
    if (m_run->questionsAsked() > 0 && !AskYesNo(this, Question::Plain, Tr(text::kKindChangeQuestion))) {
        ShowKind();
        return;
    }
    m_run->ChangeKind(kind);
    UpdateHistorySetting();
    ShowKind();
    if (!settings::SaveCheckKindSetting(kind))
        ShowNotice(this, Notice::Stop, Tr(text::kKindSaveFailed));
}

void CMainDialog::ShowKind()
{
    m_menu->Check(m_run->kind() == CheckKind::Precise ? ID_SOUND_PRECISE_CHECK : ID_SOUND_STAIRCASE_CHECK, true);
}

// After the last answer's redraw, so the panel already shows what the check found.
void CMainDialog::PreciseCheckEnded(PreciseEnd end)
{
    const char* message = end == PreciseEnd::Narrow ? text::kPreciseEndedNarrow : text::kPreciseEndedAllQuestions;
    ShowNotice(this, Notice::Information, Tr(message));
}

void CMainDialog::ShowEar()
{
    ShowEarChoice(*m_menu, Control<wxStaticBox>(IDC_FREQ_GROUP), CurrentEar());
}

void CMainDialog::RunVolumeDialog()
{
    CVolumeDialog dialog(this);
    dialog.m_volume = m_run->volume();
    dialog.m_play = EarBoundPlayer();
    dialog.m_outputRate = OutputRateAsker();
    dialog.ShowModal();
    if (dialog.m_allocFailed)
        CloseSoon();
    m_run->SetVolume(dialog.m_volume);
    UpdateHistorySetting();
}

void CMainDialog::RunToneFileDialog()
{
    CToneFileDialog dialog(this);
    dialog.m_volume = m_run->volume();
    dialog.m_play = EarBoundPlayer();
    dialog.m_outputRate = OutputRateAsker();
    dialog.ShowModal();
    if (dialog.m_allocFailed)
        CloseSoon();
}

// The dialogs ask the output as the run does.
std::function<int()> CMainDialog::OutputRateAsker() const
{
    return [output = m_services.output] {
        const auto described = output ? output() : std::nullopt;
        return described ? static_cast<int>(described->rate) : 0;
    };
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

void CMainDialog::RunAboutDialog()
{
    CAboutDialog dialog(this);
    dialog.ShowModal();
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

void CMainDialog::ShowAnswer(int frequency, const std::string& message, const std::string& pattern)
{
    CAnswerDialog dialog(this);
    dialog.m_frequency = frequency;
    dialog.m_message = wxString::FromUTF8(message);
    dialog.m_pattern = wxString::FromUTF8(pattern);
    dialog.ShowModal();
}

}  // namespace tavolen::ui
