#include "ui/MainDialog.h"

#include <cstdlib>
#include <utility>

#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/msgdlg.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "res/DialogTemplate.h"
#include "res/MenuTemplate.h"
#include "res/ResourceIds.h"
#include "check/ThresholdFit.h"
#include "res/Strings.h"
#include "res/Version.h"
#include "ui/AboutDialog.h"
#include "history/HistoryPath.h"
#include "ui/Accelerators.h"
#include "ui/AnswerDialog.h"
#include "ui/EarSetting.h"
#include "ui/HeadphonesDialog.h"
#include "ui/HistoryDialog.h"
#include "ui/InterfaceLanguage.h"
#include "ui/Launcher.h"
#include "ui/OutputMessages.h"
#include "ui/ToneFileDialog.h"
#include "ui/UiPlayback.h"
#include "ui/VolumeDialog.h"

namespace tavolen::ui {
namespace {

using namespace res;

constexpr int kStartVolume = 9000;

constexpr std::initializer_list<int> kFrequencyButtons = {IDC_UP_1K,   IDC_UP_100,   IDC_UP_10,  IDC_DOWN_1K,
                                                          IDC_DOWN_100, IDC_DOWN_10, IDC_SET_8K, IDC_SET_16K};
constexpr std::initializer_list<int> kAnswerButtons = {IDC_COUNT_1, IDC_COUNT_2, IDC_COUNT_3,
                                                       IDC_COUNT_4, IDC_COUNT_5, IDC_DONT_KNOW};
constexpr std::initializer_list<int> kIdleOnlyMenuItems = {ID_SOUND_VOLUME, ID_SOUND_CONTINUOUS, ID_SOUND_SILENCE};

struct Tooltip {
    int id;
    const char* text;
};

constexpr Tooltip kTooltips[] = {
    {IDC_SET_8K, text::kTipSet8k},       {IDC_SET_16K, text::kTipSet16k},   {IDC_UP_1K, text::kTipUp1k},
    {IDC_DOWN_1K, text::kTipDown1k},     {IDC_UP_100, text::kTipUp100},     {IDC_DOWN_100, text::kTipDown100},
    {IDC_UP_10, text::kTipUp10},         {IDC_DOWN_10, text::kTipDown10},   {IDC_START, text::kTipStart},
    {IDC_COUNT_1, text::kTipCount1},     {IDC_COUNT_2, text::kTipCount2},   {IDC_COUNT_3, text::kTipCount3},
    {IDC_COUNT_4, text::kTipCount4},     {IDC_COUNT_5, text::kTipCount5},   {IDC_DONT_KNOW, text::kTipDontKnow},
    {IDC_RESET, text::kTipReset},        {IDOK, text::kTipExit},
};

// Holds the keyboard focus while the control that had it is disabled: GTK leaves no focus at all
// when the focused widget goes insensitive, and keys typed meanwhile would be lost. It is one
// pixel, under the menu strip, and out of the Tab order.
class FocusSink : public wxWindow {
public:
    explicit FocusSink(wxWindow* parent) : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(1, 1), wxBORDER_NONE) {}
    bool AcceptsFocusFromKeyboard() const override { return false; }
};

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

struct EarChoice {
    Ear ear;
    int menuItem;
    const char* frequencyGroup;  // the group's title while this ear is under test
};

constexpr EarChoice kEarChoices[] = {
    {Ear::Both, ID_SOUND_EAR_BOTH, text::kFreqGroup},
    {Ear::Left, ID_SOUND_EAR_LEFT, text::kFreqGroupLeft},
    {Ear::Right, ID_SOUND_EAR_RIGHT, text::kFreqGroupRight},
};

const EarChoice& ChoiceFor(Ear ear)
{
    for (const EarChoice& choice : kEarChoices) {
        if (choice.ear == ear)
            return choice;
    }
    return kEarChoices[0];
}

}  // namespace

wxBEGIN_EVENT_TABLE(CMainDialog, CTemplateDialog)
    EVT_COMMAND_RANGE(IDC_START, IDC_SET_16K, wxEVT_BUTTON, CMainDialog::OnButton)
    EVT_MENU_RANGE(ID_SOUND_VOLUME, ID_SOUND_RESULTS, CMainDialog::OnMenu)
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

StartValues StartValues::Gather(EarPlayer playToEar)
{
    const bool realOutput = !playToEar;
    if (realOutput)
        playToEar = PlayImageToEarInUi;
    StartValues start;
    start.sequence = WaveImage::Allocate(kTwoSecondCapacity);
    if (start.sequence)
        start.correct = WaveImage::Allocate(kChimeCapacity);
    if (start.correct)
        start.wrong = WaveImage::Allocate(kBuzzCapacity);
    if (!start.wrong) {
        wxMessageBox(Tr(text::kOutOfMemory), wxString::FromUTF8(text::kAppTitle), wxOK | wxICON_STOP);
        return StartValues();  // the blocks that were obtained go with `start`
    }

    // Before the volume dialog, so that the sample sound goes to the ear under test.
    start.ear = LoadEarSetting();

    // The main window is not shown yet: the volume dialog comes alone.
    CVolumeDialog volume;
    volume.m_volume = kStartVolume;
    volume.m_play = [&playToEar, ear = start.ear](const WaveImage& image) {
        return playToEar ? playToEar(image, ear) : PlayOutcome::NoOutput;
    };
    if (realOutput)
        volume.m_outputRate = OutputSampleRateInUi;
    volume.ShowModal();
    start.volume = volume.m_volume;
    start.volumeAllocFailed = volume.m_allocFailed != 0;
    return start;
}

CMainDialog::CMainDialog(CheckServices services, std::optional<StartValues> start)
    : CTemplateDialog(nullptr, MainDialogTemplate()),
      m_openHelp(OpenHelpPage),
      m_playToEar(PlayImageToEarInUi),
      m_services(std::move(services)),
      m_panel(*this),
      m_start(std::move(start))
{
    if (!m_services.play)
        m_services.play = EarBoundPlayer();
    m_tellHistory = [this](const wxString& message) {
        wxMessageBox(message, wxString::FromUTF8(text::kAppTitle), wxOK | wxICON_WARNING, this);
    };
    UseHistoryAt(history::DefaultHistoryPath());
    // Created before the strip so that the strip covers it.
    m_focusSink = new FocusSink(this);
    m_menu = new CMenuStrip(this, MainMenuTemplate());
    const int menuHeight = m_menu->GetBestSize().y;
    SetTemplateOrigin(wxPoint(0, menuHeight));
    m_menu->SetSize(0, 0, GetClientSize().x, menuHeight);

    SetTitle(wxString::FromUTF8(text::kAppTitle));
    SetControlsEnabled(kAnswerButtons, false);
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
    m_ear = start.ear;
    ShowEar();
    m_run = std::make_unique<CheckRun>(*this, std::move(start.sequence), std::move(start.correct),
                                       std::move(start.wrong), m_services);
    m_run->SetAnswerMessageFormat(Tr(kAnswerMessageFormat).utf8_string());
    m_run->Initialise(start.volume, m_ear);
    UpdateHistorySetting();
    AddTooltips();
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

void CMainDialog::AddTooltips()
{
    // wx on GTK has no maximum tip width; the texts carry their own line breaks.
    for (const Tooltip& tip : kTooltips) {
        if (wxWindow* control = Control(tip.id))
            control->SetToolTip(Tr(tip.text));
    }
}

void CMainDialog::CloseSoon()
{
    CallAfter([this] { Close(); });
}

void CMainDialog::RunCommand(int id)
{
    switch (id) {
    case IDOK:
        EndDialog(IDOK);
        return;
    case ID_FILE_EXIT:
        Close();
        return;
    case ID_HELP_USAGE:
        if (m_openHelp)
            m_openHelp();
        return;
    case ID_HELP_ABOUT:
        RunAboutDialog();
        return;
    case ID_SOUND_RESULTS:
        ShowResultsWindow();
        return;
    default:
        break;
    }

    if (!m_run)
        return;
    switch (id) {
    case IDC_START: StartCheck(); break;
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
    case ID_FILE_HISTORY: RunHistoryDialog(); break;
    default: break;
    }
}

Player CMainDialog::EarBoundPlayer()
{
    // The ear as it is when the sound plays, not when the player was made.
    return [this](const WaveImage& image) {
        return m_playToEar ? m_playToEar(image, m_ear) : PlayOutcome::NoOutput;
    };
}

void CMainDialog::StartCheck()
{
    // The notice comes once, before the first question of a run for one ear; a notice closed
    // without starting comes again at the next start.
    if (m_run->state() == RunState::Idle && m_ear != Ear::Both && m_run->questionsAsked() == 0 &&
        !ConfirmHeadphones())
        return;
    m_run->StartCheck();
}

bool CMainDialog::ConfirmHeadphones()
{
    CHeadphonesDialog dialog(this);
    dialog.m_ear = m_ear;
    dialog.m_volume = m_run->volume();
    dialog.m_play = m_playToEar;
    dialog.m_outputRate = OutputRateAsker();
    return dialog.ShowModal() == IDOK;
}

void CMainDialog::ChooseEar(Ear ear)
{
    // A popup checks the chosen radio item itself; whatever is decided here, ShowEar puts the
    // check back on the ear in use.
    if (ear == m_ear || m_run->state() == RunState::Busy) {
        ShowEar();
        return;
    }
    // Any question asked means the listener has something to lose; a manual frequency change
    // clears the rate but not what was heard.
    if (m_run->questionsAsked() > 0 &&
        wxMessageBox(Tr(text::kEarChangeQuestion), wxString::FromUTF8(text::kAppTitle), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES) {
        ShowEar();
        return;
    }
    m_ear = ear;
    m_run->ChangeEar(ear);
    UpdateHistorySetting();
    ShowEar();
    if (!SaveEarSetting(ear))
        wxMessageBox(Tr(text::kEarSaveFailed), wxString::FromUTF8(text::kAppTitle), wxOK | wxICON_STOP, this);
}

void CMainDialog::ShowEar()
{
    const EarChoice& choice = ChoiceFor(m_ear);
    m_menu->Check(choice.menuItem, true);
    if (auto* group = Control<wxStaticBox>(IDC_FREQ_GROUP))
        group->SetLabel(Tr(choice.frequencyGroup));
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
    RunPlotData data{m_run->answers(), m_run->highest(), FitThreshold(m_run->answers()), {}};
    if (const auto& output = m_run->output())
        data.output = OutputLabel(output->name, static_cast<int>(output->rate)).utf8_string();
    return data;
}

void CMainDialog::RunHistoryDialog()
{
    CHistoryDialog dialog(this, m_history->store());
    TellPendingHistoryNotice();
    dialog.ShowModal();
}

void CMainDialog::UseHistoryAt(const std::string& path)
{
    const history::RunSetting setting = m_history ? m_history->setting() : history::RunSetting{};
    m_history = std::make_unique<history::HistoryRecorder>(
        path, [this](history::HistoryNotice notice, const std::string& detail) { OnHistoryNotice(notice, detail); });
    m_history->SetSetting(setting);
}

// What the next run is recorded with: the output is the one its questions were made for.
void CMainDialog::UpdateHistorySetting()
{
    history::RunSetting setting;
    setting.programVersion = text::kVersion;
    setting.volume = m_run ? m_run->volume() : 0;
    setting.ear = std::string(EarWord(m_ear));
    if (const auto& output = m_run ? m_run->output() : std::nullopt) {
        setting.outputName = output->name;
        setting.outputRate = output->rate;
    }
    m_history->SetSetting(setting);
}

void CMainDialog::OnHistoryNotice(history::HistoryNotice notice, const std::string& detail)
{
    const char* format = notice == history::HistoryNotice::MovedAside   ? text::kHistoryMovedAsideFormat
                         : notice == history::HistoryNotice::NewerVersion ? text::kHistoryNewerFormat
                                                                          : text::kHistoryCannotWriteFormat;
    m_pendingHistoryNotice = wxString::Format(Tr(format), wxString::FromUTF8(detail));
}

// Queued for when the handler at hand has finished: shown from inside it (playback keeps the
// window's events flowing) it would hold up the answer.
void CMainDialog::TellPendingHistoryNotice()
{
    if (m_pendingHistoryNotice.empty())
        return;
    CallAfter([this, message = m_pendingHistoryNotice] {
        // A question begun meanwhile defers it to the end of that one.
        if (m_run && m_run->state() != RunState::Idle)
            m_pendingHistoryNotice = message;
        else if (m_tellHistory)
            m_tellHistory(message);
    });
    m_pendingHistoryNotice.clear();
}

void CMainDialog::AnswerScored(const ScoredQuestion& scored)
{
    history::ScoredAnswer answer;
    answer.frequency = scored.frequency;
    answer.tones = scored.toneCount;
    answer.pattern = history::PatternText(std::span(scored.slots).subspan(1));
    answer.answer = scored.answer;
    answer.right = scored.right;
    answer.figures.highest = scored.highest;
    answer.figures.rateTrials = scored.trials;
    answer.figures.rateCorrect = scored.correct;
    // The run already holds this answer; its estimate is kept once it would be shown.
    if (const ThresholdFit fit = FitThreshold(m_run->answers()); fit.Finite()) {
        answer.figures.estimate = fit.threshold;
        answer.figures.estimateLow = fit.lower;
        answer.figures.estimateHigh = fit.upper;
    }
    // A run's first answer writes the run with its setting.
    UpdateHistorySetting();
    m_history->Record(answer);
}

void CMainDialog::StartedOver()
{
    m_history->EndRun();
}

void CMainDialog::RunAboutDialog()
{
    CAboutDialog dialog(this);
    dialog.ShowModal();
}

void CMainDialog::OnButton(wxCommandEvent& event)
{
    // Once the click has been handled: a click that assistive technology asks for waits for its
    // answer, and the window it would open modally could not be read meanwhile.
    CallAfter([this, id = event.GetId()] { RunCommand(id); });
}

void CMainDialog::OnMenu(wxCommandEvent& event)
{
    RunCommand(event.GetId());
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
    // The event also rises from the windows this one owns, such as the results window, which may
    // be gone by the time the focus is looked at again.
    if (wxGetTopLevelParent(event.GetWindow()) == this)
        m_focused = event.GetWindow();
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

void CMainDialog::SetControlsEnabled(std::initializer_list<int> ids, bool enable)
{
    for (int id : ids) {
        if (wxWindow* control = Control(id))
            control->Enable(enable);
    }
}

wxWindow* CMainDialog::FocusedControl() const
{
    // While a popup menu or another window has the keyboard, as when a menu item's command runs
    // just after its popup closed, wx reports no focus here. GTK still keeps this window's focused
    // control, gives it the keys once the window is active again, and drops it for good when that
    // control is disabled meanwhile: it is the control that last took the focus.
    if (wxWindow* focus = FindFocus(); focus && wxGetTopLevelParent(focus) == this)
        return focus;
    return m_focused;
}

void CMainDialog::MoveFocus(wxWindow* control)
{
    // wx's SetFocus also activates the window that holds the control. While another window of the
    // program has the keyboard (the results window, whose keys run the check too), the control
    // only becomes the one this window gives the keys to once it is active again.
    if (IsActive() || !control->GetHandle())
        control->SetFocus();
    else
        gtk_widget_grab_focus(control->GetHandle());
    m_focused = control;
}

void CMainDialog::KeepFocusFrom(std::initializer_list<int> ids)
{
    wxWindow* focus = FocusedControl();
    if (!focus || focus->GetParent() != this)
        return;
    for (int id : ids) {
        if (focus->GetId() == id) {
            m_focusOwner = id;
            MoveFocus(m_focusSink);
            return;
        }
    }
}

void CMainDialog::RestoreFocus()
{
    if (m_focusOwner != 0) {
        // A control other than the sink means the user moved the focus meanwhile.
        if (FocusedControl() != m_focusSink) {
            m_focusOwner = 0;
        } else if (wxWindow* owner = Control(m_focusOwner); owner && owner->IsEnabled()) {
            MoveFocus(owner);
            m_focusOwner = 0;
        }
    }
    // Whatever happened meanwhile, the keys must reach this window: an idle run starts a check by
    // Space, and a focus on nothing or on a disabled control would lose every key.
    if (m_focusOwner == 0 && IsShown()) {
        wxWindow* focus = FocusedControl();
        if (!focus || !focus->IsEnabled())
            MoveFocus(Control(IDC_START)->IsEnabled() ? Control(IDC_START) : Control(IDOK));
    }
}

void CMainDialog::ShowBusyControls()
{
    KeepFocusFrom(kFrequencyButtons);
    KeepFocusFrom(kAnswerButtons);
    KeepFocusFrom({IDC_START});
    SetControlsEnabled(kFrequencyButtons, false);
    for (int id : kIdleOnlyMenuItems)
        m_menu->Enable(id, false);
    SetControlsEnabled(kAnswerButtons, false);
    SetControlsEnabled({IDC_START}, false);
}

void CMainDialog::ShowIdleControls()
{
    KeepFocusFrom(kAnswerButtons);
    SetControlsEnabled(kFrequencyButtons, true);
    for (int id : kIdleOnlyMenuItems)
        m_menu->Enable(id, true);
    SetControlsEnabled(kAnswerButtons, false);
    SetControlsEnabled({IDC_START}, true);
    RestoreFocus();
    TellPendingHistoryNotice();
}

void CMainDialog::EnableAnswerButtons()
{
    SetControlsEnabled(kAnswerButtons, true);
    RestoreFocus();
}

void CMainDialog::RedrawPanel()
{
    m_panel.SetValues(m_run->frequency(), m_run->highest(), m_run->trials(), m_run->correct());
    // Refitted from every answer at each redraw; a long run takes well under a millisecond.
    RunPlotData data = PlotData();
    if (auto* estimate = Control<wxStaticText>(IDC_ESTIMATE))
        estimate->SetLabel(FormatEstimateText(data.fit, data.highest,
                                              m_run->output() ? static_cast<int>(m_run->output()->rate) : 0));
    if (m_results)
        m_results->SetRun(std::move(data));
}

void CMainDialog::DrawVerdictMark(bool right)
{
    m_panel.SetMark(right ? VerdictMark::Right : VerdictMark::Wrong);
}

void CMainDialog::ShowAnswer(int frequency, const std::string& message, const std::string& pattern)
{
    CAnswerDialog dialog(this);
    dialog.m_frequency = frequency;
    dialog.m_message = wxString::FromUTF8(message);
    dialog.m_pattern = wxString::FromUTF8(pattern);
    dialog.ShowModal();
}

void CMainDialog::SetAutoChangeCheck(bool on)
{
    m_menu->Check(ID_SOUND_AUTO_CHANGE, on);
}

void CMainDialog::BeginWait()
{
    wxBeginBusyCursor();
}

void CMainDialog::EndWait()
{
    wxEndBusyCursor();
}

void CMainDialog::ReportNoSound()
{
    ShowNoSoundMessage(this);
}

void CMainDialog::ReportCannotCarry(int outputRate, int highestCarried)
{
    ShowCannotCarryMessage(this, outputRate, highestCarried);
}

bool CMainDialog::ConfirmWirelessOutput(const std::string& outputName)
{
    return AskGoOnWireless(this, outputName);
}

}  // namespace tavolen::ui
