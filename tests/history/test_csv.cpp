// CSV export: quoting by the rules, and a round trip through an independent CSV reader that
// compares the exported file with the database it came from.

#include <gtest/gtest.h>

#include <cstdlib>
#include <span>

#include "HistoryTestSupport.h"
#include "forms/SafeFile.h"
#include "history/CsvExport.h"

namespace tavolen::history {
namespace {

using namespace testing;

// Every value comes out in quotes with its own quotes doubled. One that begins with =, +, -, @, a
// tab or a carriage return also gets an apostrophe in front, so that a spreadsheet takes it as
// text. Only the first character counts: "a=b" gets none.
TEST(CsvField, QuotesEveryTextAndKeepsFormulasText)
{
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "\"plain\""},
        {"", "\"\""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {" padded ", "\" padded \""},
        {"内蔵オーディオ アナログステレオ", "\"内蔵オーディオ アナログステレオ\""},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+1", "\"'+1\""},
        {"-1", "\"'-1\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"\tcmd", "\"'\tcmd\""},
        {"\rcmd", "\"'\rcmd\""},
        {"a=b", "\"a=b\""},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(CsvField(value), expected) << value;
}

bool SaveCsv(const std::string& path, const std::string& csv)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(csv.data());
    return forms::SaveFileReplacing(path, std::span(bytes, csv.size())) == forms::SaveResult::Saved;
}

// The ids go in without quotes so that the shell passes each as its own argument, while a path
// must hold no single quote. The result is the raw status of system(), 0 only when the checker ran
// and exited with 0.
int CheckWithPython(const std::string& csv, const std::string& db, const std::string& ids = "")
{
    const std::string command = std::string("python3 '") + TAVOLEN_CSV_CHECKER + "' '" + csv + "' '" + db + "' " + ids;
    return std::system(command.c_str());
}

TEST(CsvExport, RoundTripsThroughPythonsCsvReader)
{
    TempFolder folder;
    const std::string path = folder / "history.sqlite3";
    std::vector<std::int64_t> ids;
    {
        // The odd 7 milliseconds give every stamp a fraction to carry through, and each call moves
        // the clock on by 3 seconds before it returns. The recorder's clock refers to this
        // variable, which is therefore declared first.
        Clock::time_point time = Clock::from_time_t(1'800'000'000) + std::chrono::milliseconds(7);
        HistoryRecorder recorder(path, {}, [&] { return time += std::chrono::seconds(3); });
        RunSetting awkward = Setting();
        awkward.outputName = "=HYPERLINK(\"http://x\"), \"front\"\nline 2 — 内蔵";
        awkward.outputRate = 44100;
        awkward.ear = "right";
        awkward.kind = "precise";
        recorder.SetSetting(awkward);
        for (int i = 0; i < 4; ++i) {
            ScoredAnswer scored = Scored(8000 + 1000 * i, i == 2 ? kDontKnow : 3, i != 2);
            // More digits than a short decimal form would keep, so an estimate rounded in the
            // export differs from the stored one.
            scored.figures.estimate = 12345.678901234567 + i;
            scored.figures.estimateLow = 1e-3;
            scored.figures.estimateHigh = 24000.0;
            recorder.Record(scored);
        }
        ids.push_back(recorder.currentRun());
        recorder.EndRun();
        recorder.SetSetting(Setting());  // every optional field empty
        recorder.Record(Scored(8000, 5, true));
        ScoredAnswer withheld = Scored(10000, 1, false);
        withheld.figures.noEstimate = "not_heard";
        recorder.Record(withheld);
        ids.push_back(recorder.currentRun());
        recorder.EndRun();
        // This run's id is not put into ids, so the selected export has a run to leave out.
        recorder.Record(Scored(9000, 2, true));
    }

    {
        // Times and texts as a file written by something else may hold them.
        Database db(path, Database::Mode::ReadWriteCreate, 1000);
        db.Execute("UPDATE runs SET started = '2027-01-15T08:00:00,5Z', program_version = '@1.0', ear = '-left' "
                   "WHERE id = " +
                   std::to_string(ids[0]));
        // With no run named, this changes the second answer of both the first and the second run;
        // the third has one answer only.
        db.Execute("UPDATE answers SET answered_at = '2027-01-15T08:00:03.000Z\r\n=1+1' WHERE number = 2");
        db.Execute("UPDATE answers SET pattern = '+X__X' WHERE number = 1");
    }
    HistoryStore store(path);
    const std::string all = folder / "all.csv";
    ASSERT_TRUE(SaveCsv(all, CsvText(store.LoadAll())));
    EXPECT_EQ(CheckWithPython(all, path), 0);

    const std::string some = folder / "some.csv";
    const std::vector<RunRecord> selected = store.Load(ids);
    ASSERT_EQ(selected.size(), 2u);
    ASSERT_TRUE(SaveCsv(some, CsvText(selected)));
    EXPECT_EQ(CheckWithPython(some, path, std::to_string(ids[0]) + " " + std::to_string(ids[1])), 0);
}

TEST(CsvExport, EmptyHistoryIsTheHeaderAlone)
{
    const std::string csv = CsvText({});
    EXPECT_TRUE(csv.starts_with("run,run_started,"));
    // The first line end is also the last two characters, so nothing follows the header. Without a
    // line end, find() gives npos and this fails too.
    EXPECT_EQ(csv.find("\r\n"), csv.size() - 2);
}

}  // namespace
}  // namespace tavolen::history
