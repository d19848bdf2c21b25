/*
 * Shows the kept runs as a plot, a virtual list and the questions of one run, and lets the user
 * delete or export them. Reload fills m_order and m_plot from the store, and m_order then turns a
 * list row into a run id. The list asks for cell texts while it paints; ShownRun answers from
 * m_shownRuns, which ReadRows fills a block at a time. Selecting a run loads its questions into
 * m_answers. Deleting ends in Reload, so rows, plot and buttons follow the store again. Database
 * errors end in the status line or in a message box.
 */
#include "ui/HistoryDialog.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <span>
#include <string>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>

#include "check/FrequencyRange.h"
#include "forms/PanelTexts.h"
#include "history/CsvExport.h"
#include "history/Timestamp.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "ui/InterfaceLanguage.h"
#include "ui/ListView.h"
#include "ui/MessageBox.h"
#include "ui/ResultsPanel.h"
#include "ui/SaveMessages.h"

namespace tavolen::ui {
namespace {

using namespace res;
using history::AnsweredQuestion;
using history::RunSummary;

// A stored UTC time in the user's local time, by strftime pattern.
wxString LocalTime(const std::string& iso, const char* pattern)
{
    const auto time = history::ParseIsoUtc(iso);
    // A stored text that does not parse as a time is shown as it stands rather than left blank.
    if (!time)
        return wxString::FromUTF8(iso);
    const std::time_t seconds = history::Clock::to_time_t(*time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::strftime(text, sizeof text, pattern, &local);
    return text;
}

// A frequency of zero or below is shown as unknown, not as a number.
wxString Hz(std::int64_t frequency)
{
    return frequency > 0 ? wxString::Format(Tr(text::kHistoryHzFormat), static_cast<int>(frequency))
                         : Tr(text::kHistoryUnknown);
}

// A figure of the estimate for a "%.0f" of the history's formats.
double Rounded(double hz)
{
    // The rounded figure is a whole number; returning it as double matters because "%.0f" must be
    // given a double.
    return forms::RoundToTen(hz);
}

// The answer dialog's mark without its spacing. A run of half-width lines reads as one line, so a
// half-width mark keeps one space after it.
wxString CellMark(const char* mark)
{
    const wxString shown = Tr(mark);
    // U+3000 is the ideographic space. BeforeFirst gives the whole text when there is none, so a
    // mark without that spacing comes through intact and only loses its outer blanks.
    const wxString bare = shown.BeforeFirst(wxUniChar(0x3000)).Strip(wxString::both);
    return shown.EndsWith(" ") ? bare + " " : bare;
}

// "X_XX_" with the answer dialog's marks: a circle for a sounding slot, a line for a quiet one.
wxString PatternMarks(const std::string& pattern)
{
    const wxString tone = CellMark(text::kPatternToneMark);
    const wxString silence = CellMark(text::kPatternSilenceMark);
    wxString marks;
    // Any character other than 'X' counts as quiet. "X_XX_" gives tone, silence, tone, tone,
    // silence; the space a half-width mark leaves at the end is then stripped.
    for (char c : pattern)
        marks += c == 'X' ? tone : silence;
    return marks.Strip(wxString::trailing);
}

struct Column {
    const char* title;
    int width;  // in dialog units
};

// The position in this array is the column number that RunCell switches on, so reordering or
// inserting a column here means changing the cases there too.
constexpr Column kRunColumns[] = {
    {text::kHistoryColumnDate, 74},    {text::kHistoryColumnEar, 34},       {text::kHistoryColumnAnswers, 30},
    {text::kHistoryColumnHighest, 72}, {text::kHistoryColumnEstimate, 108}, {text::kHistoryColumnOutput, 80},
};

// The positions here are the column numbers of AnswerCell, under the same rule.
constexpr Column kAnswerColumns[] = {
    {text::kHistoryColumnNumber, 22}, {text::kHistoryColumnTime, 40},    {text::kHistoryColumnFrequency, 50},
    {text::kHistoryColumnTones, 46},  {text::kHistoryColumnPattern, 60}, {text::kHistoryColumnAnswer, 50},
    {text::kHistoryColumnRight, 30},
};

// A run's texts are read as its row is shown, so that opening and scrolling read what is seen
// rather than the whole history: the rows the list is about to paint, or, for a row asked for
// alone, a page around it. A bound on the rows kept keeps a long scroll small.
constexpr long kRowsPerRead = 32;
// Going over this drops all rows kept, not just the oldest; those still on screen are read again
// when next asked for.
constexpr std::size_t kRowsKept = 1024;

void AddColumns(CTemplateDialog& dialog, CListView& list, std::span<const Column> columns)
{
    // Widths are given in dialog units and converted to pixels here, so the columns scale with the
    // dialog's font.
    for (std::size_t i = 0; i < columns.size(); ++i)
        list.AppendFittingColumn(Tr(columns[i].title), dialog.ConvertDialogToPixels(wxSize(columns[i].width, 0)).x);
}

// The stop box for a failed read or change of the history, with the database's own words.
void ShowStoreFailure(wxWindow* parent, const char* format, const history::SqliteError& error)
{
    ShowNotice(parent, Notice::Stop, wxString::Format(Tr(format), wxString::FromUTF8(error.what())));
}

}  // namespace

wxBEGIN_EVENT_TABLE(CHistoryDialog, CTemplateDialog)
    EVT_LIST_CACHE_HINT(IDC_HISTORY_RUNS, CHistoryDialog::OnRunsCacheHint)
    EVT_LIST_ITEM_SELECTED(IDC_HISTORY_RUNS, CHistoryDialog::OnRunSelection)
    EVT_LIST_ITEM_DESELECTED(IDC_HISTORY_RUNS, CHistoryDialog::OnRunSelection)
    EVT_BUTTON(IDC_HISTORY_DELETE, CHistoryDialog::OnDelete)
    EVT_BUTTON(IDC_HISTORY_DELETE_ALL, CHistoryDialog::OnDeleteAll)
    EVT_BUTTON(IDC_HISTORY_EXPORT_SELECTED, CHistoryDialog::OnExportSelected)
    EVT_BUTTON(IDC_HISTORY_EXPORT_ALL, CHistoryDialog::OnExportAll)
wxEND_EVENT_TABLE()

CHistoryDialog::CHistoryDialog(wxWindow* parent, history::HistoryStore& store)
    : CTemplateDialog(parent, HistoryDialogTemplate()),
      m_runSaveDialog(RunSaveDialog),
      m_store(store)
{
    // The columns and both text callbacks are in place before Reload, which gives the lists their
    // rows and may thereby have them ask for texts.
    AddColumns(*this, *RunList(), kRunColumns);
    AddColumns(*this, *AnswerList(), kAnswerColumns);
    RunList()->m_cellText = [this](long row, long column) {
        const RunSummary* run = ShownRun(row);
        return run ? RunCell(*run, column) : wxString();
    };
    // The bound check is needed: ShowAnswersOf empties m_answers before the list is told its new
    // length, and a failure box shown in between lets the list repaint its old rows.
    AnswerList()->m_cellText = [this](long row, long column) {
        return row < static_cast<long>(m_answers.size()) ? AnswerCell(m_answers[static_cast<std::size_t>(row)], column)
                                                         : wxString();
    };
    // Paint events stay with the window they belong to, so the plot's is bound on the plot.
    Control(IDC_HISTORY_PLOT)->Bind(wxEVT_PAINT, &CHistoryDialog::OnPaintPlot, this);
    Reload();
}

CListView* CHistoryDialog::RunList() const
{
    return Control<CListView>(IDC_HISTORY_RUNS);
}
CListView* CHistoryDialog::AnswerList() const
{
    return Control<CListView>(IDC_HISTORY_ANSWERS);
}

// Returns a copy, which stays good when the rows kept are dropped later.
std::optional<RunSummary> CHistoryDialog::RunAt(long row)
{
    const RunSummary* run = ShownRun(row);
    return run ? std::optional(*run) : std::nullopt;
}

// The pointer lasts only until m_shownRuns is next cleared, by ReadRows or Reload, so use it at
// once. Null means a row out of range, a run no longer there or one whose read failed; the list
// then shows blank cells.
const RunSummary* CHistoryDialog::ShownRun(long row)
{
    if (row < 0 || row >= RunCount())
        return nullptr;
    const std::int64_t id = m_order[static_cast<std::size_t>(row)];
    auto it = m_shownRuns.find(id);
    if (it == m_shownRuns.end()) {
        // Integer division finds the start of the block: row 70 gives 70 / 32 * 32 = 64, so rows
        // 64 to 95 are read.
        const long first = row / kRowsPerRead * kRowsPerRead;
        ReadRows(first, first + kRowsPerRead - 1);
        // This lookup must succeed: ReadRows makes an entry for each row of the range before it
        // asks the store, even if the read then fails.
        it = m_shownRuns.find(id);
    }
    return it->second ? &*it->second : nullptr;
}

void CHistoryDialog::ReadRows(long first, long last)
{
    // A block may run past the end of the list. With no runs at all, last becomes -1 and the loop
    // below does nothing.
    first = std::max(first, 0L);
    last = std::min(last, RunCount() - 1);
    // Clearing has to come before the entries are made, or the new ones would go too. The whole
    // range is counted, even rows already kept: 1000 kept and 32 asked for make 1032, over 1024,
    // so all are dropped.
    if (m_shownRuns.size() + static_cast<std::size_t>(std::max(last - first + 1, 0L)) > kRowsKept)
        m_shownRuns.clear();
    std::vector<std::int64_t> ids;
    for (long row = first; row <= last; ++row) {
        const std::int64_t id = m_order[static_cast<std::size_t>(row)];
        // The entry starts out empty and stays so if the store does not return the run or the read
        // fails. It still counts as read, so a missing run is not queried again for each cell
        // painted.
        if (m_shownRuns.try_emplace(id).second)
            ids.push_back(id);
    }
    if (ids.empty())
        return;
    try {
        // Results are filed by their own id, so neither their order nor a missing run can put
        // texts on the wrong row.
        for (RunSummary& run : m_store.Runs(ids))
            m_shownRuns[run.id] = std::move(run);
    } catch (const history::SqliteError& error) {
        // Said in the status line: a message box in the middle of painting the list would come
        // back with every row.
        m_status = wxString::Format(Tr(text::kHistoryUnavailableFormat), wxString::FromUTF8(error.what()));
        // The label is changed only after the current event is done, since this can run while the
        // list is painting.
        CallAfter([this] { ShowStatus(); });
    }
}

void CHistoryDialog::OnRunsCacheHint(wxListEvent& event)
{
    ReadRows(event.GetCacheFrom(), event.GetCacheTo());
}

wxString CHistoryDialog::RunCell(const RunSummary& run, long column)
{
    const history::RunFigures& f = run.figures;
    // 0 stands for an output rate that was not kept.
    const int rate = run.setting.outputRate ? static_cast<int>(*run.setting.outputRate) : 0;
    switch (column) {
    case 0: return LocalTime(run.started, "%Y/%m/%d %H:%M");
    // Only an absent ear reads as unknown here; a kept word that PlotEarFor does not recognise
    // gets the label of PlotEar::NotKept.
    case 1: return run.setting.ear ? Tr(EarLabel(PlotEarFor(run.setting.ear))) : Tr(text::kHistoryUnknown);
    case 2: return wxString::Format("%lld", static_cast<long long>(run.answers));
    case 3:
        if (ReachesOutputLimit(rate, static_cast<double>(f.highest)))
            return FormatOutputLimit(static_cast<int>(f.highest), std::nullopt);
        return Hz(f.highest);
    case 4:
        if (!f.estimate) {
            // Why none, in the main window's words, where the history knows it.
            const std::optional<Withheld> why = f.noEstimate ? WithheldFromWord(*f.noEstimate) : std::nullopt;
            return why ? WithheldText(*why) : Tr(text::kHistoryUnknown);
        }
        // This comes before the interval, so a run at the output's limit is never shown with an
        // upper bound. The larger figure is given: with a highest of 16000 and an estimate
        // rounding to 15870, it is 16000.
        if (ReachesOutputLimit(rate, *f.estimate) || ReachesOutputLimit(rate, static_cast<double>(f.highest)))
            return FormatOutputLimit(std::max(static_cast<int>(f.highest), forms::RoundToTen(*f.estimate)),
                                     f.estimateLow);
        // Rounded as the main window shows them.
        if (f.estimateLow && f.estimateHigh)
            return wxString::Format(Tr(text::kHistoryIntervalFormat), Rounded(*f.estimate), Rounded(*f.estimateLow),
                                    Rounded(*f.estimateHigh));
        // Reached also when only one of the two bounds is there; the estimate then stands alone.
        return wxString::Format(Tr(text::kHistoryEstimateFormat), Rounded(*f.estimate));
    case 5:
        // Without a name the rate is not shown either; with a name but no rate, the name stands
        // alone.
        if (!run.setting.outputName)
            return Tr(text::kHistoryUnknown);
        if (rate > 0)
            return wxString::Format(text::kHistoryOutputFormat, wxString::FromUTF8(*run.setting.outputName), rate);
        return wxString::FromUTF8(*run.setting.outputName);
    default: return {};
    }
}

wxString CHistoryDialog::AnswerCell(const AnsweredQuestion& a, long column)
{
    switch (column) {
    case 0: return wxString::Format("%lld", static_cast<long long>(a.number));
    case 1: return LocalTime(a.answeredAt, "%H:%M:%S");
    case 2: return Hz(a.frequency);
    case 3: return wxString::Format("%lld", static_cast<long long>(a.tones));
    case 4: return PatternMarks(a.pattern);
    case 5:
        // kDontKnow is a marker kept in the answer's place, so it must be tested before the value
        // is printed as a number.
        return a.answer == history::kDontKnow ? Tr(text::kHistoryDontKnow)
                                              : wxString::Format("%lld", static_cast<long long>(a.answer));
    case 6: return Tr(a.right ? text::kHistoryRight : text::kHistoryWrong);
    default: return {};
    }
}

void CHistoryDialog::Reload()
{
    m_order.clear();
    m_shownRuns.clear();
    m_answers.clear();
    wxString status;
    const history::OpenOutcome& outcome = m_store.outcome();
    // The order matters: a history with a newer schema gets its own explanation even if its access
    // is read-only as well.
    if (outcome.access == history::StoreAccess::Unavailable)
        status = wxString::Format(Tr(text::kHistoryUnavailableFormat), wxString::FromUTF8(outcome.problem));
    else if (outcome.newerSchema)
        status = Tr(text::kHistoryViewOnlyNewer);
    else if (outcome.access == history::StoreAccess::ReadOnly)
        status = Tr(text::kHistoryViewOnly);
    std::vector<history::RunPoint> points;
    if (outcome.access != history::StoreAccess::Unavailable) {
        try {
            points = m_store.ListRunPoints();
        } catch (const history::SqliteError& error) {
            // The failure replaces any view-only text, and points stays empty, so the window comes
            // up with empty lists.
            status = wxString::Format(Tr(text::kHistoryUnavailableFormat), wxString::FromUTF8(error.what()));
        }
    }
    m_plot.clear();
    m_order.reserve(points.size());
    m_plot.reserve(points.size());
    for (const history::RunPoint& point : points) {
        m_order.push_back(point.id);
        // A run without a usable start time is listed but not plotted. m_plot can therefore be
        // shorter than m_order, and a row number must not be used as an index into it.
        if (point.started)
            m_plot.push_back({static_cast<double>(history::Clock::to_time_t(*point.started)),
                              static_cast<int>(point.highest), point.estimate, point.estimateLow, point.estimateHigh,
                              PlotEarFor(point.ear)});
    }
    m_status = status;
    ShowStatus();
    // The row count is set only now that m_order is filled, because painting and cache hints look
    // up ids in it.
    RunList()->SetRows(RunCount());
    AnswerList()->SetRows(0);
    if (!m_order.empty()) {
        RunList()->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        // Called directly, so the questions appear whether or not setting the state sends a
        // selection event.
        ShowAnswersOf(0);
    }
    Control(IDC_HISTORY_PLOT)->Refresh();
    UpdateControls();
}

// A row out of range, such as -1 for no selection, empties the list of questions. So does a failed
// read, after its message box.
void CHistoryDialog::ShowAnswersOf(long row)
{
    m_answers.clear();
    if (row >= 0 && row < RunCount()) {
        try {
            m_answers = m_store.Answers(m_order[static_cast<std::size_t>(row)]);
        } catch (const history::SqliteError& error) {
            ShowStoreFailure(this, text::kHistoryReadFailedFormat, error);
        }
    }
    AnswerList()->SetRows(static_cast<long>(m_answers.size()));
    ShowStatus();
}

// The status line, and once rows were left out for values that cannot be, how many.
void CHistoryDialog::ShowStatus()
{
    wxString status = m_status;
    // The store is asked each time, so rows left out by the latest read of answers are counted as
    // well.
    if (const std::int64_t skipped = m_store.skippedRows(); skipped > 0) {
        if (!status.empty())
            status += "  ";
        status += wxString::Format(Tr(text::kHistorySkippedFormat), static_cast<int>(skipped));
    }
    auto* line = Control<wxStaticText>(IDC_HISTORY_STATUS);
    if (line->GetLabel() != status)
        line->SetLabel(status);
}

void CHistoryDialog::UpdateControls()
{
    // Exporting only reads, so it stays possible for a history that cannot be written.
    const bool writable = m_store.writable();
    const bool selected = !RunList()->SelectedRows().empty();
    Control(IDC_HISTORY_DELETE)->Enable(writable && selected);
    Control(IDC_HISTORY_DELETE_ALL)->Enable(writable && !m_order.empty());
    Control(IDC_HISTORY_EXPORT_SELECTED)->Enable(selected);
    Control(IDC_HISTORY_EXPORT_ALL)->Enable(!m_order.empty());
}

std::vector<std::int64_t> CHistoryDialog::SelectedRunIds() const
{
    // Ids rather than row numbers are handed on, since a row means another run after Reload.
    std::vector<std::int64_t> ids;
    for (long row : RunList()->SelectedRows()) {
        if (row < RunCount())
            ids.push_back(m_order[static_cast<std::size_t>(row)]);
    }
    return ids;
}

void CHistoryDialog::OnRunSelection(wxListEvent& event)
{
    // The questions shown are those of the row just selected, or of the first still selected.
    if (event.GetEventType() == wxEVT_LIST_ITEM_SELECTED) {
        ShowAnswersOf(event.GetIndex());
    } else {
        const std::vector<long> rows = RunList()->SelectedRows();
        ShowAnswersOf(rows.empty() ? -1 : rows.front());
    }
    UpdateControls();
}

void CHistoryDialog::OnDelete(wxCommandEvent&)
{
    // The ids are taken before the question is put, so the number confirmed is the number of runs
    // passed to the store.
    const std::vector<std::int64_t> ids = SelectedRunIds();
    if (ids.empty() || !AskYesNo(this, Question::Risky,
                                 wxString::Format(Tr(text::kHistoryConfirmDeleteFormat), static_cast<int>(ids.size()))))
        return;
    try {
        m_store.DeleteRuns(ids);
    } catch (const history::SqliteError& error) {
        ShowStoreFailure(this, text::kHistoryChangeFailedFormat, error);
    }
    // Reloading follows a failed deletion too, so the window shows what the store really holds.
    Reload();
}

void CHistoryDialog::OnDeleteAll(wxCommandEvent&)
{
    // The check for an empty list comes first, so nobody is asked to confirm deleting nothing.
    if (m_order.empty() ||
        !AskYesNo(this, Question::Risky,
                  wxString::Format(Tr(text::kHistoryConfirmDeleteAllFormat), static_cast<int>(m_order.size()))))
        return;
    try {
        m_store.DeleteAll();
    } catch (const history::SqliteError& error) {
        ShowStoreFailure(this, text::kHistoryChangeFailedFormat, error);
    }
    Reload();
}

void CHistoryDialog::OnExportSelected(wxCommandEvent&)
{
    Export(true);
}

void CHistoryDialog::OnExportAll(wxCommandEvent&)
{
    Export(false);
}

void CHistoryDialog::Export(bool selectedOnly)
{
    const std::vector<std::int64_t> ids = SelectedRunIds();
    if (selectedOnly && ids.empty())
        return;
    const wxString path = AskSavePath(this,
                                      {text::kHistoryExportTitle, text::kHistoryExportFilter,
                                       text::kHistoryExportExtension, wxString::FromUTF8(text::kHistoryExportName)},
                                      m_runSaveDialog);
    // No path means nothing is to be saved; the history has not been read for the export yet, so
    // giving up here costs nothing.
    if (path.empty())
        return;
    std::string csv;
    try {
        // The whole text is built in memory before the file is touched, so a failed read leaves a
        // file already at that path as it was.
        csv = history::CsvText(selectedOnly ? m_store.Load(ids) : m_store.LoadAll());
    } catch (const history::SqliteError& error) {
        ShowStoreFailure(this, text::kHistoryReadFailedFormat, error);
        return;
    }
    // This only points into csv, which must stay alive and unchanged until the save is done.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(csv.data());
    const std::string file(path.fn_str());
    const forms::SaveResult result = forms::SaveFileReplacing(file, {bytes, csv.size()});
    ShowSaveFailure(this, result, file);
}

void CHistoryDialog::OnPaintPlot(wxPaintEvent&)
{
    wxWindow* plot = Control(IDC_HISTORY_PLOT);
    // The paint DC must be made for the window being painted, the plot, although the handler
    // belongs to the dialog.
    wxPaintDC dc(plot);
    // DrawHistoryPlot lays out its margins and labels from the text size of the dc, so the font
    // has to be set first.
    dc.SetFont(GetFont());
    DrawHistoryPlot(dc, wxRect(plot->GetClientSize()), m_plot);
}

}  // namespace tavolen::ui
