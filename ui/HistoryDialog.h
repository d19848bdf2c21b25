#pragma once
// The runs kept so far, read when the window is made (the texts of a row as it is shown): a plot
// of each run's result over time, the runs newest first, the questions of the selected run;
// deleting the selected runs or all of them after a confirmation, and exporting the selected runs
// or all of them as CSV. A history that cannot be written is shown read-only; one that cannot be
// read says why in the status line.

#include <optional>
#include <unordered_map>
#include <vector>

#include <wx/listctrl.h>

#include "history/HistoryStore.h"
#include "ui/HistoryPlot.h"
#include "ui/SaveAs.h"
#include "ui/TemplateDialog.h"

namespace tavolen::ui {

class CListView;

class CHistoryDialog : public CTemplateDialog {
public:
    CHistoryDialog(wxWindow* parent, history::HistoryStore& store);

    // Runs the CSV save dialog; tests replace it.
    SaveDialogRunner m_runSaveDialog;

    // The runs listed, newest first.
    long RunCount() const { return static_cast<long>(m_order.size()); }
    // Nothing when the run is no longer there (deleted by another copy of the program meanwhile).
    std::optional<history::RunSummary> RunAt(long row);
    const std::vector<history::AnsweredQuestion>& ShownAnswers() const { return m_answers; }
    const std::vector<PlotRun>& PlotRuns() const { return m_plot; }
    CListView* RunList() const;
    CListView* AnswerList() const;

    // The texts a run's row and a question's row show, by column.
    static wxString RunCell(const history::RunSummary& run, long column);
    static wxString AnswerCell(const history::AnsweredQuestion& answer, long column);

private:
    void Reload();
    const history::RunSummary* ShownRun(long row);
    void ReadRows(long first, long last);
    void ShowAnswersOf(long row);
    void UpdateControls();
    void ShowStatus();
    std::vector<std::int64_t> SelectedRunIds() const;
    void Export(bool selectedOnly);

    void OnRunsCacheHint(wxListEvent& event);
    void OnRunSelection(wxListEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnDeleteAll(wxCommandEvent& event);
    void OnExportSelected(wxCommandEvent& event);
    void OnExportAll(wxCommandEvent& event);
    void OnPaintPlot(wxPaintEvent& event);

    history::HistoryStore& m_store;
    std::vector<std::int64_t> m_order;  // the ids of the runs listed, newest first
    // The rows read so far, by id; nothing for a run that went meanwhile.
    std::unordered_map<std::int64_t, std::optional<history::RunSummary>> m_shownRuns;
    std::vector<history::AnsweredQuestion> m_answers;
    std::vector<PlotRun> m_plot;  // the runs listed, as the plot draws them
    wxString m_status;            // what the status line says of the file itself

    wxDECLARE_EVENT_TABLE();
};

}  // namespace tavolen::ui
