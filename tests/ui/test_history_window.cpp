// The history window on the virtual display, over real history files: its layout, the runs newest
// first with their questions, deleting and exporting; and the main window keeping every scored
// answer, starting a new run on [C], and going on with the check when the history fails.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/stattext.h>

#include "MainWindowFixture.h"
#include "ModalAnswers.h"
#include "check/ThresholdFit.h"
#include "history/CsvExport.h"
#include "history/Schema.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "tests/support/TempFolder.h"
#include "ui/AnswerDialog.h"
#include "ui/HistoryDialog.h"
#include "ui/InterfaceLanguage.h"
#include "ui/ListView.h"

namespace {

using namespace tavolen;
using namespace tavolen::test;
namespace fs = std::filesystem;
using history::HistoryRecorder;
using history::HistoryStore;
using ui::CHistoryDialog;

// The text as the windows show it in the test's interface language.
std::string Translated(const char* text)
{
    return Utf8(ui::Tr(text));
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

history::ScoredAnswer Scored(std::int64_t frequency, std::int64_t answer, bool right, std::int64_t highest)
{
    history::ScoredAnswer s;
    s.frequency = frequency;
    s.tones = right ? answer : 2;
    s.pattern = "X_X__";
    s.answer = answer;
    s.right = right;
    s.figures.highest = highest;
    return s;
}

// Two runs a day apart: an older left-ear one of three answers with an estimate and a named
// output, a newer one of one answer whose ear was not kept.
void FillHistory(const std::string& path)
{
    history::Clock::time_point time = history::Clock::from_time_t(1'800'000'000);
    HistoryRecorder recorder(path, {}, [&] { return time += std::chrono::seconds(2); });
    history::RunSetting setting;
    setting.programVersion = "1.010";
    setting.volume = 9000;
    setting.outputName = "Null Output";
    setting.ear = "left";
    recorder.SetSetting(setting);
    recorder.Record(Scored(8000, 2, true, 8000));
    recorder.Record(Scored(10000, history::kDontKnow, false, 8000));
    history::ScoredAnswer third = Scored(9000, 2, true, 9000);
    // Kept as fitted; shown rounded to 10 Hz as the main window shows them.
    third.figures.estimate = 9502.4;
    third.figures.estimateLow = 9096.0;
    third.figures.estimateHigh = 9903.7;
    recorder.Record(third);
    recorder.EndRun();
    time += std::chrono::hours(24);
    setting.outputName.reset();
    setting.ear.reset();
    recorder.SetSetting(setting);
    history::ScoredAnswer unheard = Scored(8000, 1, false, 0);
    unheard.figures.noEstimate = "not_heard";
    recorder.Record(unheard);
}

// `count` runs a minute apart, run n (its id) of n answers with a highest of 8000 + n Hz, so that
// a row's texts tell which run it shows. One statement: a recorder would commit every answer.
void FillLongHistory(const std::string& path, int count)
{
    {
        HistoryStore create(path);
    }
    history::Database db(path, history::Database::Mode::ReadWriteCreate, 1000);
    db.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(count) +
               ") INSERT INTO runs (id, started, ended, program_version, volume, highest, rate_trials, rate_correct, "
               "answer_count) SELECT i, strftime('%Y-%m-%dT%H:%M:%fZ', 1800000000 + 60 * i, 'unixepoch'), "
               "strftime('%Y-%m-%dT%H:%M:%fZ', 1800000030 + 60 * i, 'unixepoch'), '1.010', 9000, 8000 + i, i, i, i "
               "FROM n");
}

class HistoryWindow : public testing::Test {
protected:
    void Open(const std::string& path)
    {
        store = std::make_unique<HistoryStore>(path);
        dialog = new CHistoryDialog(nullptr, *store);
        dialog->Show();
        ASSERT_TRUE(WaitFor("the history window to be shown", [this] { return dialog->IsShownOnScreen(); }));
    }
    void TearDown() override
    {
        if (dialog) {
            wxWindow* const gone = dialog;
            dialog->Destroy();
            WaitFor("the history window to be destroyed", [gone] { return !wxTopLevelWindows.Find(gone); });
        }
    }
    std::string Cell(ui::CListView* list, long row, long column) { return Utf8(list->GetItemText(row, column)); }
    wxString Status() { return dialog->Control<wxStaticText>(res::IDC_HISTORY_STATUS)->GetLabel(); }
    bool Enabled(int id) { return dialog->Control(id)->IsEnabled(); }
    void Click(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        dialog->Control(id)->GetEventHandler()->ProcessEvent(click);
    }

    TempFolder folder{"tavolen-history-ui"};
    std::unique_ptr<HistoryStore> store;
    CHistoryDialog* dialog = nullptr;
};

TEST_F(HistoryWindow, ListsRunsNewestFirstAndShowsTheSelectedRunsQuestions)
{
    FillHistory(folder / "h.sqlite3");
    // Local times are shown; in UTC they read as stored.
    const char* zone = std::getenv("TZ");
    const std::string savedZone = zone ? zone : "";
    setenv("TZ", "UTC", 1);
    tzset();
    Open(folder / "h.sqlite3");
    ExpectLayoutMatchesTemplate(*dialog);

    ui::CListView* runs = dialog->RunList();
    ASSERT_EQ(runs->GetItemCount(), 2);
    EXPECT_EQ(Cell(runs, 0, 0), "2027/01/16 08:00");
    EXPECT_EQ(Cell(runs, 0, 1), res::text::kHistoryUnknown) << "no ear kept";
    EXPECT_EQ(Cell(runs, 0, 2), "1");
    EXPECT_EQ(Cell(runs, 0, 3), res::text::kHistoryUnknown) << "nothing heard";
    EXPECT_EQ(Cell(runs, 0, 4), Translated(res::text::kNoHearingEvidence)) << "why no estimate";
    EXPECT_EQ(Cell(runs, 1, 0), "2027/01/15 08:00");
    EXPECT_EQ(Cell(runs, 1, 1), Translated(res::text::kHistoryEarLeft));
    EXPECT_EQ(Cell(runs, 1, 2), "3");
    EXPECT_EQ(Cell(runs, 1, 3), "9000 Hz");
    EXPECT_EQ(Cell(runs, 1, 4),
              Utf8(wxString::Format(ui::Tr(res::text::kHistoryIntervalFormat), 9500.0, 9100.0, 9900.0)));
    EXPECT_EQ(Cell(runs, 1, 5), "Null Output");

    // The newest run is selected at first; selecting the older one shows its three questions.
    EXPECT_EQ(dialog->ShownAnswers().size(), 1u);
    runs->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    runs->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ui::CListView* answers = dialog->AnswerList();
    ASSERT_TRUE(WaitFor("the older run's questions", [answers] { return answers->GetItemCount() == 3; }));
    EXPECT_EQ(Cell(answers, 1, 0), "2");
    EXPECT_EQ(Cell(answers, 1, 1), "08:00:06");
    EXPECT_EQ(Cell(answers, 1, 2), "10000 Hz");
    EXPECT_EQ(Cell(answers, 1, 4), "○＿○＿＿");
    EXPECT_EQ(Cell(answers, 1, 5), Translated(res::text::kHistoryDontKnow));
    EXPECT_EQ(Cell(answers, 1, 6), res::text::kHistoryWrong);
    EXPECT_EQ(Cell(answers, 2, 6), res::text::kHistoryRight);

    ASSERT_EQ(dialog->PlotRuns().size(), 2u);
    EXPECT_EQ(dialog->PlotRuns()[0].ear, ui::PlotEar::NotKept);
    EXPECT_EQ(dialog->PlotRuns()[1].ear, ui::PlotEar::Left);
    EXPECT_TRUE(Status().empty());
    for (int id : {res::IDC_HISTORY_DELETE, res::IDC_HISTORY_DELETE_ALL, res::IDC_HISTORY_EXPORT_SELECTED,
                   res::IDC_HISTORY_EXPORT_ALL})
        EXPECT_TRUE(Enabled(id)) << id;
    if (zone)
        setenv("TZ", savedZone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// A history longer than the rows the window keeps: rows are read a page at a time wherever they
// lie, read again once the kept ones were let go, and a run another copy of the program deleted
// meanwhile shows as gone rather than as a neighbour.
TEST_F(HistoryWindow, ReadsALongHistoryAPageAtATime)
{
    constexpr long kRuns = 1100;
    FillLongHistory(folder / "h.sqlite3", kRuns);
    Open(folder / "h.sqlite3");
    ui::CListView* runs = dialog->RunList();
    ASSERT_EQ(runs->GetItemCount(), kRuns);
    // Newest first: row r shows run kRuns - r.
    const auto expectRow = [&](long row) {
        SCOPED_TRACE(row);
        const std::int64_t id = kRuns - row;
        EXPECT_EQ(Cell(runs, row, 2), std::to_string(id));
        EXPECT_EQ(Cell(runs, row, 3),
                  Utf8(wxString::Format(ui::Tr(res::text::kHistoryHzFormat), static_cast<int>(8000 + id))));
        const std::optional<history::RunSummary> run = dialog->RunAt(row);
        ASSERT_TRUE(run.has_value());
        EXPECT_EQ(run->id, id);
    };
    // The first page's ends, the next page's start, and a page near the end.
    for (long row : {0L, 31L, 32L, 1090L})
        expectRow(row);

    // Deleted before its page was read: that row is empty, the rest of its page is read.
    constexpr long kDeletedRow = 500;
    HistoryStore(folder / "h.sqlite3").DeleteRuns(std::vector<std::int64_t>{kRuns - kDeletedRow});
    EXPECT_FALSE(dialog->RunAt(kDeletedRow).has_value());
    EXPECT_EQ(Cell(runs, kDeletedRow, 2), "");
    expectRow(kDeletedRow - 1);
    expectRow(kDeletedRow + 1);

    // Every row in turn, as a long scroll reads them: more than are kept, so the first pages are
    // let go on the way and row 0 is read again.
    std::vector<long> wrong;
    for (long row = 0; row < kRuns; ++row) {
        const std::optional<history::RunSummary> run = dialog->RunAt(row);
        if (row == kDeletedRow ? run.has_value() : !run || run->id != kRuns - row)
            wrong.push_back(row);
    }
    EXPECT_EQ(wrong, std::vector<long>{});
    expectRow(0);
}

TEST_F(HistoryWindow, DeletesOnlyAfterConfirmation)
{
    FillHistory(folder / "h.sqlite3");
    Open(folder / "h.sqlite3");
    ModalAnswers boxes;
    boxes.Queue(wxID_NO);
    Click(res::IDC_HISTORY_DELETE);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, Utf8(wxString::Format(ui::Tr(res::text::kHistoryConfirmDeleteFormat), 1)));
    EXPECT_EQ(store->ListRuns().size(), 2u);

    boxes.Queue(wxID_YES);
    Click(res::IDC_HISTORY_DELETE);
    ASSERT_EQ(dialog->RunCount(), 1);
    EXPECT_EQ(dialog->RunAt(0).value().answers, 3) << "the newest run went";
    EXPECT_EQ(dialog->ShownAnswers().size(), 3u);

    boxes.Queue(wxID_NO);
    Click(res::IDC_HISTORY_DELETE_ALL);
    EXPECT_EQ(store->ListRuns().size(), 1u);
    boxes.Queue(wxID_YES);
    Click(res::IDC_HISTORY_DELETE_ALL);
    EXPECT_TRUE(store->ListRuns().empty());
    EXPECT_EQ(dialog->RunList()->GetItemCount(), 0);
    EXPECT_FALSE(Enabled(res::IDC_HISTORY_DELETE_ALL));
    EXPECT_FALSE(Enabled(res::IDC_HISTORY_EXPORT_ALL));
    EXPECT_EQ(boxes.boxes.size(), 4u);
}

TEST_F(HistoryWindow, ExportsTheSelectedRunsOrAllThroughTheSaveDialog)
{
    FillHistory(folder / "h.sqlite3");
    Open(folder / "h.sqlite3");
    std::vector<std::string> offered;
    std::string answer = folder / "selected";
    dialog->m_runSaveDialog = [&](const ui::SaveDialogFields& d) {
        offered.push_back(Utf8(d.filename));
        return wxString::FromUTF8(answer);
    };
    Click(res::IDC_HISTORY_EXPORT_SELECTED);
    const std::vector<history::RunRecord> newest = store->Load(std::vector<std::int64_t>{dialog->RunAt(0).value().id});
    EXPECT_EQ(ReadText(folder / "selected.csv"), history::CsvText(newest)) << "the extension is added";

    answer = folder / "all.csv";
    Click(res::IDC_HISTORY_EXPORT_ALL);
    EXPECT_EQ(ReadText(folder / "all.csv"), history::CsvText(store->LoadAll()));
    EXPECT_EQ(offered, (std::vector<std::string>{res::text::kHistoryExportName, res::text::kHistoryExportName}));

    // Into a folder that does not exist: told, nothing written.
    ModalAnswers boxes;
    answer = folder / "missing/x.csv";
    Click(res::IDC_HISTORY_EXPORT_ALL);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, Translated(res::text::kToneCannotOpen));
}

TEST_F(HistoryWindow, NewerFileIsShownReadOnly)
{
    FillHistory(folder / "h.sqlite3");
    {
        history::Database db(folder / "h.sqlite3", history::Database::Mode::ReadWriteCreate, 1000);
        db.Execute("PRAGMA user_version = " + std::to_string(history::CurrentSchemaVersion() + 1));
    }
    Open(folder / "h.sqlite3");
    EXPECT_EQ(dialog->RunList()->GetItemCount(), 2);
    EXPECT_EQ(Utf8(Status()), Translated(res::text::kHistoryViewOnlyNewer));
    EXPECT_FALSE(Enabled(res::IDC_HISTORY_DELETE));
    EXPECT_FALSE(Enabled(res::IDC_HISTORY_DELETE_ALL));
    EXPECT_TRUE(Enabled(res::IDC_HISTORY_EXPORT_ALL));
}

// Files written by something else: the window opens at once on every one, shows what makes sense
// of it, and says in the status line how many rows it left out.
TEST_F(HistoryWindow, HostileFilesOpenAndShowWhatMakesSense)
{
    const struct {
        const char* name;
        const char* sql;
        int skippedAtOpen;        // the newest run is selected as the window opens
        int skippedWithTheOlder;  // once the older run is selected too
    } cases[] = {
        {"an infinite frequency in each run", "UPDATE answers SET frequency = 9e999 WHERE number = 1", 1, 2},
        {"ten megabytes in each text",
         "UPDATE runs SET output_name = printf('%.*c', 10485760, 'o'), program_version = printf('%.*c', 10485760, "
         "'v'), ear = printf('%.*c', 10485760, 'e'); UPDATE answers SET pattern = printf('%.*c', 10485760, 'X')",
         0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder / (std::string(c.name) + ".sqlite3");
        FillHistory(path);
        {
            history::Database db(path, history::Database::Mode::ReadWriteCreate, 1000);
            db.Execute(c.sql);
        }
        Open(path);
        ASSERT_EQ(dialog->RunList()->GetItemCount(), 2);
        const auto status = [](int skipped) {
            return skipped ? Utf8(wxString::Format(ui::Tr(res::text::kHistorySkippedFormat), skipped)) : std::string();
        };
        EXPECT_EQ(Utf8(Status()), status(c.skippedAtOpen));
        dialog->RunList()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        EXPECT_EQ(Utf8(Status()), status(c.skippedWithTheOlder));
        for (long column = 0; column < dialog->RunList()->GetColumnCount(); ++column)
            EXPECT_LE(dialog->RunList()->GetItemText(1, column).length(), 256u) << column;
        for (long row = 0; row < dialog->AnswerList()->GetItemCount(); ++row)
            EXPECT_LE(dialog->AnswerList()->GetItemText(row, 4).length(), 256u) << row;
        dialog->Destroy();
        dialog = nullptr;
    }
}

TEST_F(HistoryWindow, EmptyHistoryShowsAnEmptyPlot)
{
    Open(folder / "new/h.sqlite3");
    EXPECT_EQ(dialog->RunList()->GetItemCount(), 0);
    EXPECT_TRUE(Status().empty());
    for (int id : {res::IDC_HISTORY_DELETE, res::IDC_HISTORY_DELETE_ALL, res::IDC_HISTORY_EXPORT_SELECTED,
                   res::IDC_HISTORY_EXPORT_ALL})
        EXPECT_FALSE(Enabled(id)) << id;
}

// The plot's scale: round kilohertz around what is shown, a day either side of a single day.
TEST(HistoryPlotScale, FramesWhatIsShown)
{
    const wxRect area(10, 20, 401, 201);
    const double day = 86400;
    const double t = 1.8e9;
    const auto heard = [](double time, int highest) { return ui::PlotRun{time, highest, {}, {}, {}}; };
    const ui::PlotRun nothingHeard = heard(t + 50 * day, 0);

    const ui::PlotScale one = ui::ScaleFor({heard(t, 15250), nothingHeard}, area);
    EXPECT_EQ(one.t0, t - day);
    EXPECT_EQ(one.t1, t + day) << "a run with nothing to show stays out of the scale";
    EXPECT_EQ(one.f0, 13000);
    EXPECT_EQ(one.f1, 17000);
    EXPECT_EQ(one.At(t, 15000), wxPoint(210, 120));
    EXPECT_EQ(one.At(one.t0, one.f1), area.GetTopLeft());
    EXPECT_EQ(one.At(one.t1, one.f0), area.GetBottomRight());

    ui::PlotRun estimated{t + 10 * day, 12000, 12500.0, 11200.0, 19900.0};
    const ui::PlotScale two = ui::ScaleFor({heard(t, 15250), estimated}, area);
    EXPECT_EQ(two.f0, 10000) << "the interval is inside";
    EXPECT_EQ(two.f1, 21000);
    EXPECT_EQ(two.t0, t - 0.5 * day);
    EXPECT_EQ(two.t1, t + 10.5 * day);
    EXPECT_EQ(two.gridStep, 2000);

    const ui::PlotScale top = ui::ScaleFor({heard(t, 23800)}, area);
    EXPECT_EQ(top.f1, 24000) << "never above what can be played";
    EXPECT_EQ(top.f0, 20000);
    const ui::PlotScale empty = ui::ScaleFor({nothingHeard}, area);
    EXPECT_EQ(empty.f0, 0);
    EXPECT_EQ(empty.f1, 24000);
}

// Runs of both ears drawn together: each run's mark in its ear's colour where it belongs and no
// other ear's there, each ear's runs joined by their own line, and every ear named over the plot.
TEST(HistoryPlotEars, DrawsEachEarApart)
{
    const double day = 86400;
    const double t = 1.8e9;
    using ui::PlotEar;
    const auto run = [&](double days, int highest, PlotEar ear) {
        return ui::PlotRun{t + days * day, highest, {}, {}, {}, ear};
    };
    const std::vector<ui::PlotRun> runs = {run(0, 16000, PlotEar::Left), run(2, 12000, PlotEar::Right),
                                           run(4, 16000, PlotEar::Left), run(6, 12000, PlotEar::Right),
                                           run(8, 14000, PlotEar::Both), run(10, 14000, PlotEar::NotKept)};
    wxBitmap bitmap(500, 240, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxNORMAL_FONT->Bold());
    const wxRect bounds(0, 0, 500, 240);
    ui::DrawHistoryPlot(dc, bounds, runs);
    const wxRect area = ui::PlotAreaFor(dc, bounds);
    const ui::PlotScale scale = ui::ScaleFor(runs, area);
    dc.SelectObject(wxNullBitmap);
    wxImage image = bitmap.ConvertToImage();

    const auto has = [&](const wxRect& box, PlotEar ear) {
        const wxColour c = ui::EarColour(ear);
        for (int y = box.GetTop(); y <= box.GetBottom(); ++y)
            for (int x = box.GetLeft(); x <= box.GetRight(); ++x)
                if (image.GetRed(x, y) == c.Red() && image.GetGreen(x, y) == c.Green() &&
                    image.GetBlue(x, y) == c.Blue())
                    return true;
        return false;
    };
    const auto around = [&](wxPoint p) { return wxRect(p.x - 4, p.y - 4, 9, 9); };
    const PlotEar ears[] = {PlotEar::Left, PlotEar::Right, PlotEar::Both, PlotEar::NotKept};
    for (const ui::PlotRun& r : runs) {
        SCOPED_TRACE(ui::EarLabel(r.ear));
        for (PlotEar other : ears)
            EXPECT_EQ(has(around(scale.At(r.time, r.highest)), other), other == r.ear) << ui::EarLabel(other);
    }
    // Halfway between two left runs lies the left line and no other.
    const wxPoint leftMiddle = scale.At(t + 2 * day, 16000);
    EXPECT_TRUE(has(around(leftMiddle), PlotEar::Left));
    EXPECT_FALSE(has(around(leftMiddle), PlotEar::Right));
    EXPECT_TRUE(has(around(scale.At(t + 4 * day, 12000)), PlotEar::Right)) << "the right line";
    const wxRect key(area.x, 0, area.width, area.y - 1);
    for (PlotEar ear : ears)
        EXPECT_TRUE(has(key, ear)) << ui::EarLabel(ear);
    // A plot of one ear names only that one.
    wxMemoryDC one(bitmap);
    ui::DrawHistoryPlot(one, bounds, {run(0, 16000, PlotEar::Left), run(2, 15000, PlotEar::Left)});
    one.SelectObject(wxNullBitmap);
    image = bitmap.ConvertToImage();
    for (PlotEar ear : ears)
        EXPECT_EQ(has(key, ear), ear == PlotEar::Left) << ui::EarLabel(ear);
}

// --- the main window keeping the history ------------------------------------------------------

class MainWindowHistory : public MainWindowTest {
protected:
    void OpenWithHistory(const std::string& path)
    {
        Open();
        dialog->History().UseFileAt(path);
        dialog->History().tell = [this](const wxString& message) { told.push_back(Utf8(message)); };
    }
    // Random numbers 0: one tone in the first slot, so 1 is right.
    void AnswerRight() { dialog->RunCommand(res::IDC_START), dialog->RunCommand(res::IDC_COUNT_1); }

    TempFolder folder{"tavolen-history-ui"};
    std::vector<std::string> told;
};

// Each run is kept with the output its questions were made for; the list names it with its rate,
// and a highest frequency or an estimate at the top the output carries is the output's limit.
TEST_F(MainWindowHistory, EachRunIsKeptWithItsOutput)
{
    CheckServices services = RecordingServices();
    services.output = [] { return std::optional(OutputDescription{44100, "Desk Speakers", false}); };
    Open(9000, std::move(services));
    dialog->History().UseFileAt(folder / "h.sqlite3");
    AnswerRight();
    const std::vector<history::RunSummary> runs = HistoryStore(folder / "h.sqlite3").ListRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].setting.outputName, "Desk Speakers");
    EXPECT_EQ(runs[0].setting.outputRate, 44100);
    EXPECT_EQ(Utf8(CHistoryDialog::RunCell(runs[0], 5)), "Desk Speakers (44100 Hz)");

    history::RunSummary top = runs[0];
    top.figures.highest = 22050;
    top.figures.estimate = 22046.0;
    top.figures.estimateLow = 21480.2;
    top.figures.estimateHigh = 22300.0;
    EXPECT_EQ(Utf8(CHistoryDialog::RunCell(top, 3)), "22050 Hz 以上 — 出力の限界");
    EXPECT_EQ(Utf8(CHistoryDialog::RunCell(top, 4)), "22050 Hz 以上 — 出力の限界  (21480 〜)");
    top.setting.outputRate = 48000;  // the same figures are a hearing limit at 48000 Hz
    EXPECT_EQ(Utf8(CHistoryDialog::RunCell(top, 3)), "22050 Hz");
}

TEST_F(MainWindowHistory, EveryScoredAnswerIsKeptAndStartOverBeginsANewRun)
{
    OpenWithHistory(folder / "h.sqlite3");
    AnswerRight();
    AnswerRight();
    dialog->RunCommand(res::IDC_START);
    wxTEST_DIALOG(dialog->RunCommand(res::IDC_DONT_KNOW), ExpectDialog<ui::CAnswerDialog>([&](ui::CAnswerDialog&) {
                      // Already committed while the answer dialog is open.
                      EXPECT_EQ(HistoryStore(folder / "h.sqlite3").ListRuns().at(0).answers, 3);
                      return res::IDOK;
                  }));
    dialog->RunCommand(res::IDC_RESET);
    AnswerRight();

    HistoryStore store(folder / "h.sqlite3");
    const std::vector<history::RunSummary> runs = store.ListRuns();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].answers, 1);
    EXPECT_EQ(runs[1].answers, 3);
    EXPECT_EQ(runs[1].setting.programVersion, res::text::kVersion);
    EXPECT_EQ(runs[1].setting.volume, 9000);
    EXPECT_EQ(runs[1].figures.highest, 10000);
    EXPECT_EQ(runs[1].figures.rateTrials, 3);
    EXPECT_EQ(runs[1].figures.rateCorrect, 2);
    const std::vector<history::AnsweredQuestion> answers = store.Answers(runs[1].id);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].frequency, 8000);
    EXPECT_EQ(answers[0].pattern, "X____");
    EXPECT_EQ(answers[0].answer, 1);
    EXPECT_TRUE(answers[0].right);
    EXPECT_EQ(answers[2].frequency, 12000);
    EXPECT_EQ(answers[2].answer, history::kDontKnow);
    EXPECT_FALSE(answers[2].right);
    EXPECT_TRUE(told.empty());

    // The File menu's history window shows them.
    wxTEST_DIALOG(EXPECT_TRUE(dialog->Menu().Activate(res::ID_FILE_HISTORY)),
                  ExpectDialog<CHistoryDialog>([](CHistoryDialog& d) {
                      EXPECT_EQ(d.RunCount(), 2);
                      EXPECT_EQ(d.RunList()->GetItemCount(), 2);
                      return res::IDOK;
                  }));
}

TEST_F(MainWindowHistory, TheRunKeepsTheEstimateAsItStandsAfterItsLastAnswer)
{
    OpenWithHistory(folder / "h.sqlite3");
    AnswerRight();
    const history::RunFigures first = HistoryStore(folder / "h.sqlite3").ListRuns().at(0).figures;
    EXPECT_FALSE(first.estimate);
    const Withheld why = FitThreshold(dialog->Run()->answers()).WhyWithheld();
    ASSERT_NE(why, Withheld::No);
    EXPECT_EQ(first.noEstimate, WithheldWord(why));
    // Right below 15000 Hz, wrong above: the interval closes within a few dozen answers.
    for (int q = 0; q < 40 && !FitThreshold(dialog->Run()->answers()).Finite(); ++q) {
        if (dialog->Run()->frequency() < 15000)
            AnswerRight();
        else {
            dialog->RunCommand(res::IDC_START);
            wxTEST_DIALOG(dialog->RunCommand(res::IDC_COUNT_2),
                          ExpectDialog<ui::CAnswerDialog>([](ui::CAnswerDialog&) { return res::IDOK; }));
        }
    }
    const ThresholdFit fit = FitThreshold(dialog->Run()->answers());
    ASSERT_TRUE(fit.Finite());
    const history::RunFigures kept = HistoryStore(folder / "h.sqlite3").ListRuns().at(0).figures;
    ASSERT_TRUE(kept.estimate && kept.estimateLow && kept.estimateHigh);
    EXPECT_DOUBLE_EQ(*kept.estimate, fit.threshold);
    EXPECT_DOUBLE_EQ(*kept.estimateLow, fit.lower);
    EXPECT_DOUBLE_EQ(*kept.estimateHigh, fit.upper);
    EXPECT_FALSE(kept.noEstimate);
}

TEST_F(MainWindowHistory, AHistoryThatCannotBeWrittenIsToldOnceAndTheCheckGoesOn)
{
    std::ofstream(folder / "file") << "not a folder";
    OpenWithHistory(folder / "file/tavolen/history.sqlite3");
    // Playback lets events through, as the real player does; the message waits for the run to be idle.
    onPlay = [](const PlayedSound&) { wxTheApp->Yield(true); };
    std::vector<RunState> statesWhenTold;
    dialog->History().tell = [&](const wxString& message) {
        told.push_back(Utf8(message));
        statesWhenTold.push_back(dialog->Run()->state());
    };
    for (int i = 0; i < 4; ++i)
        AnswerRight();
    ASSERT_TRUE(WaitFor([this] { return !told.empty(); }));
    EXPECT_EQ(statesWhenTold, std::vector<RunState>{RunState::Idle});
    // A second message would already be queued behind the first.
    wxTheApp->Yield(true);
    EXPECT_EQ(dialog->Run()->trials(), 4);
    EXPECT_EQ(dialog->Run()->correct(), 4);
    ASSERT_EQ(told.size(), 1u);
    const std::string format = Translated(res::text::kHistoryCannotWriteFormat);
    EXPECT_TRUE(told[0].starts_with(format.substr(0, format.find("%s")))) << told[0];
}

TEST_F(MainWindowHistory, ADamagedFileIsMovedAsideAndTheUserToldWhere)
{
    std::ofstream(folder / "h.sqlite3") << std::string(5000, 'x');
    OpenWithHistory(folder / "h.sqlite3");
    AnswerRight();
    ASSERT_TRUE(WaitFor([this] { return !told.empty(); }));
    ASSERT_EQ(told.size(), 1u);
    const std::string aside = dialog->History().Recorder().store().outcome().movedAside;
    ASSERT_FALSE(aside.empty());
    EXPECT_NE(told[0].find(aside), std::string::npos) << told[0];
    EXPECT_EQ(ReadText(aside), std::string(5000, 'x'));
    EXPECT_EQ(HistoryStore(folder / "h.sqlite3").ListRuns().at(0).answers, 1);
}

}  // namespace
