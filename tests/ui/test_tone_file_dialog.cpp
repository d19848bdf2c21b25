// The WAVE file dialog on the virtual display: how the typed frequency is read and tested, the fade
// box, the previewed tone, the save dialog it opens, the name and overwrite rules, the written file,
// and the out-of-memory path.

#include <clocale>
#include <cstdlib>
#include <optional>
#include <ostream>

#include <wx/checkbox.h>
#include <wx/timer.h>

#include "res/Strings.h"
#include "tests/ui/LayoutCheck.h"
#include "tests/ui/ToneFileDialogFixture.h"

namespace {

namespace fs = std::filesystem;
namespace res = tavolen::res;
using namespace tavolen::test;
using tavolen::WaveImage;
using tavolen::ui::CToneFileDialog;

// ---- the typed frequency -------------------------------------------------------------------

struct FrequencyCase {
    // Typed into the field as it stands and also printed as the case's name in a failure.
    const char* text;
    // Compared exactly, and checked for refused texts too: "-5" must read as -5.0 before the
    // buttons turn it down.
    double frequency;  // what atof reads
    // In the table the accepted values start just above 0.1 and end at 24000 inclusive: 0.1000001
    // and 24000 pass, 0.1 and 24000.01 do not.
    bool accepted;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FrequencyCase; without it a failing case would be printed as raw bytes.
void PrintTo(const FrequencyCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class FrequencyText : public ToneFileDialogTest, public testing::WithParamInterface<FrequencyCase> {};

// An accepted text must lead to exactly one played tone and one save dialog, a refused one to an
// error box for each button and to neither a tone nor a save dialog.
TEST_P(FrequencyText, IsReadAsAtofAndTestedByBothButtons)
{
    const FrequencyCase& c = GetParam();
    Type(c.text);
    EXPECT_EQ(dialog->m_frequency, c.frequency);

    // Both buttons are pressed before anything is counted, so the numbers below are totals for the
    // two clicks.
    Click(res::IDC_TONE_PREVIEW);
    Click(res::IDC_TONE_SAVE);  // the save dialog answers "cancel"
    if (c.accepted) {
        EXPECT_TRUE(boxes.boxes.empty());
        ASSERT_EQ(played.size(), 1u);
        // 9000 and false are the volume and the fade flag of a dialog nobody has touched.
        EXPECT_EQ(played[0], Tone(c.frequency, 9000, false));
        EXPECT_EQ(seen.size(), 1u);
    } else {
        ASSERT_EQ(boxes.boxes.size(), 2u);
        for (const auto& box : boxes.boxes) {
            EXPECT_EQ(box.text, res::text::kToneBadFrequency);
            EXPECT_EQ(box.caption, res::text::kAppTitle);
            EXPECT_TRUE(box.style & wxICON_ERROR);
            EXPECT_TRUE(box.style & wxOK);
        }
        EXPECT_TRUE(played.empty());
        EXPECT_TRUE(seen.empty());
    }
    // A refused text stays as typed.
    EXPECT_EQ(dialog->Control<wxTextCtrl>(res::IDC_TONE_FREQ)->GetValue().utf8_string(), c.text);
}

// Reading stops at the first character that cannot continue a number: "440Hz" and "440,5" both
// give 440, and "1e3" is taken as an exponent. A text without a leading number, such as "", "abc"
// or "Hz440", reads as 0 and is refused for being out of range.
INSTANTIATE_TEST_SUITE_P(Table, FrequencyText,
                         testing::Values(FrequencyCase{"440.0", 440.0, true}, FrequencyCase{"1e3", 1000.0, true},
                                         FrequencyCase{"440Hz", 440.0, true}, FrequencyCase{"440,5", 440.0, true},
                                         FrequencyCase{" \t 880", 880.0, true}, FrequencyCase{"0.11", 0.11, true},
                                         FrequencyCase{"0.1000001", 0.1000001, true},
                                         FrequencyCase{"24000", 24000.0, true}, FrequencyCase{"0.1", 0.1, false},
                                         FrequencyCase{"0", 0.0, false}, FrequencyCase{"-5", -5.0, false},
                                         FrequencyCase{"24000.01", 24000.01, false}, FrequencyCase{"1e9", 1e9, false},
                                         FrequencyCase{"", 0.0, false}, FrequencyCase{"abc", 0.0, false},
                                         FrequencyCase{"Hz440", 0.0, false}));

// A numeric locale whose decimal separator is a comma, made on the spot when none is installed.
class CommaLocale {
public:
    // Tries the installed locale first and builds one in a temporary folder only if that fails.
    // When neither works the object stays inactive, and the test is skipped instead of failing.
    CommaLocale()
    {
        // A null locale only asks for the current one. The answer is copied into a string because
        // a later setlocale call may overwrite the returned buffer.
        const char* before = std::setlocale(LC_NUMERIC, nullptr);
        m_before = before ? before : "C";
        if (Use())
            return;
        m_dir.emplace("tavolen-locale");
        const std::string make = "localedef -i de_DE -f UTF-8 '" + (*m_dir / "de_DE.UTF-8").string() +
                                 "' >/dev/null 2>&1";
        if (std::system(make.c_str()) == 0) {
            // LOCPATH tells glibc where to look for locales, so it must be set before the second
            // attempt.
            setenv("LOCPATH", m_dir->path().c_str(), 1);
            Use();
        }
    }
    // The numeric locale belongs to the whole process, so it is put back here for the tests that
    // follow. The folder is a member and is destroyed only after this body has run.
    ~CommaLocale()
    {
        std::setlocale(LC_NUMERIC, m_before.c_str());
        if (m_dir)
            unsetenv("LOCPATH");
    }
    bool active() const { return m_active; }

private:
    // A successful setlocale is not proof enough, so a number is parsed as well: "0,5" gives 0.5
    // when the comma is the separator, but 0 when it is the point.
    bool Use()
    {
        m_active = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && std::strtod("0,5", nullptr) == 0.5;
        return m_active;
    }
    std::string m_before;
    // Stays empty when the installed locale was enough.
    std::optional<TempFolder> m_dir;
    bool m_active = false;
};

TEST_F(ToneFileDialogTest, LayoutFollowsTheTemplate)
{
    // Before its initialisation fills the frequency field.
    CToneFileDialog fresh(nullptr);
    ExpectLayoutMatchesTemplate(fresh);
}

TEST_F(ToneFileDialogTest, ThePointIsTheDecimalSeparatorInAnyLocale)
{
    // Lives until the end of the test, so the old locale returns even when the skip below leaves
    // early.
    CommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no numeric locale with a decimal comma is installed and localedef could not make one";
    // A parser that followed the locale would stop at the point here and give 440, and would read
    // the comma text below as 440.5.
    Type("440.5");
    EXPECT_EQ(dialog->m_frequency, 440.5);
    Type("440,5");
    EXPECT_EQ(dialog->m_frequency, 440.0);
}

TEST_F(ToneFileDialogTest, OpensWith440AndFadeOff)
{
    EXPECT_EQ(dialog->Control<wxTextCtrl>(res::IDC_TONE_FREQ)->GetValue(), "440.0");
    EXPECT_EQ(dialog->m_frequency, 440.0);
    EXPECT_FALSE(dialog->m_fade);
    EXPECT_FALSE(dialog->Control<wxCheckBox>(res::IDC_TONE_FADE)->GetValue());
    // Zero after a normal start; the out-of-memory test expects 1.
    EXPECT_EQ(dialog->m_allocFailed, 0);
}

// ---- fade box ------------------------------------------------------------------------------

TEST_F(ToneFileDialogTest, FadeBoxAlwaysShowsTheFlag)
{
    auto* box = dialog->Control<wxCheckBox>(res::IDC_TONE_FADE);
    // Whatever state the click left the box in, it ends up showing the toggled flag.
    const struct {
        // Set by hand before the click event, in place of what the toolkit would have done.
        bool boxAfterClick;
        // Alternates from row to row because each click flips the flag, which starts as false. In
        // the third row the box is left unticked while the flag turns true, so the handler has to
        // tick it.
        bool fade;
    } clicks[] = {{true, true}, {false, false}, {false, true}, {false, false}, {true, true}, {true, false}};
    for (const auto& click : clicks) {
        box->SetValue(click.boxAfterClick);
        Click(res::IDC_TONE_FADE);
        EXPECT_EQ(dialog->m_fade, click.fade);
        EXPECT_EQ(box->GetValue(), click.fade);
    }
}

// ---- preview -------------------------------------------------------------------------------

TEST_F(ToneFileDialogTest, PreviewPlaysTheToneOfTheCurrentFieldsUnderTheWaitCursor)
{
    // The first preview uses the untouched fields and the second the changed ones, which shows
    // that frequency, volume and fade are read at the click and not kept from the opening.
    Click(res::IDC_TONE_PREVIEW);
    Type("1000");
    Click(res::IDC_TONE_FADE);
    dialog->m_volume = 30000;
    Click(res::IDC_TONE_PREVIEW);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0], Tone(440.0, 9000, false));
    EXPECT_EQ(played[1], Tone(1000.0, 30000, true));
    EXPECT_TRUE(busyWhilePlaying);
    // wxWidgets counts nested busy cursors, so one that was not ended would still show here.
    EXPECT_FALSE(wxIsBusy());
}

// ---- saving --------------------------------------------------------------------------------

TEST_F(ToneFileDialogTest, SaveDialogOffersWaveFirstAndNoLiteralPattern)
{
    SaveAs({});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, res::text::kToneSaveTitle);
    EXPECT_EQ(seen[0].wildcard, res::text::kToneFilter);
    // The index counts from zero, so this preselects the first entry of the filter.
    EXPECT_EQ(seen[0].filterIndex, 0);
    EXPECT_TRUE(seen[0].style & wxFD_SAVE);
    // The overwrite question is the program's own, for the final name.
    EXPECT_FALSE(seen[0].style & wxFD_OVERWRITE_PROMPT);
    // A pattern such as "*.wav" offered as the name could end up as the name of a real file.
    EXPECT_EQ(seen[0].name, "");
    // Cancelled: no file, no message.
    EXPECT_TRUE(Listing(folder).empty());
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ToneFileDialogTest, SavedFileIsThePreviewedImage)
{
    // Frequency and fade both differ from their defaults, so a save that ignored the fields could
    // not match by chance.
    Type("12345.6");
    Click(res::IDC_TONE_FADE);
    Click(res::IDC_TONE_PREVIEW);
    SaveAs({(folder / "tone.wav").string()});
    ASSERT_EQ(played.size(), 1u);
    const Bytes file = ReadFile(folder / "tone.wav");
    EXPECT_EQ(file.size(), kFileBytes);
    EXPECT_EQ(file, played[0]);
    EXPECT_TRUE(boxes.boxes.empty());  // success is not announced
    EXPECT_TRUE(dialog->IsShown());
}

TEST_F(ToneFileDialogTest, SilentToneIsAValidWaveOfZeros)
{
    dialog->m_volume = 0;
    SaveAs({(folder / "quiet.wav").string()});
    const Bytes file = ReadFile(folder / "quiet.wav");
    // Must stop the test on a short file, since the iterators below reach 44 bytes past the
    // beginning.
    ASSERT_EQ(file.size(), kFileBytes);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
    // The samples follow a 44-byte header, and at volume 0 each of them is zero.
    EXPECT_TRUE(std::all_of(file.begin() + 44, file.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST_F(ToneFileDialogTest, NameWithoutExtensionGetsWav)
{
    // ".wav" is added only where there is no extension: "tone.raw" and the capitals of "TONE.WAV"
    // are kept, while the leading dot of ".hidden" does not count as the start of one.
    const struct {
        const char* typed;
        const char* written;
    } names[] = {{"tone", "tone.wav"},     {"tone.wav", "tone.wav"},   {"TONE.WAV", "TONE.WAV"},
                 {"tone.raw", "tone.raw"}, {".hidden", ".hidden.wav"}, {"音 440", "音 440.wav"}};
    boxes.Queue(wxID_YES);  // the second "tone.wav" replaces the first
    for (const auto& n : names) {
        SaveAs({(folder / n.typed).string()});
        EXPECT_TRUE(fs::exists(folder / n.written)) << n.typed;
    }
    EXPECT_EQ(Listing(folder).size(), std::size(names) - 1);  // "tone.wav" twice: once was an overwrite
    // The single box is the overwrite question; the other five names were new and were saved
    // without a word.
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(ToneFileDialogTest, OverwriteIsConfirmedForTheFinalName)
{
    WriteFile(folder / "tone.wav", "old content");

    // Typed without extension: GTK saw no existing "tone", the program asks about "tone.wav".
    // "No" goes back to the save dialog, opened on that name; cancelling it keeps the old file.
    boxes.Queue(wxID_NO);
    // Only one path is supplied, so the save dialog that reopens after "No" gets no answer and
    // counts as cancelled.
    SaveAs({(folder / "tone").string()});
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find((folder / "tone.wav").string()), std::string::npos);
    EXPECT_TRUE(boxes.boxes[0].style & wxYES_NO);
    // Pressing Enter without reading the question must not destroy the old file.
    EXPECT_TRUE(boxes.boxes[0].style & wxNO_DEFAULT);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].folder, folder.string());
    EXPECT_EQ(seen[1].name, "tone.wav");
    EXPECT_EQ(ReadFile(folder / "tone.wav"), Bytes({'o', 'l', 'd', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't'}));

    // "Yes" replaces the old content entirely.
    boxes.Queue(wxID_YES);
    SaveAs({(folder / "tone.wav").string()});
    EXPECT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(ReadFile(folder / "tone.wav"), Tone(440.0, 9000, false));
    // Neither a plain "tone" nor a temporary file may remain beside the result.
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"tone.wav"});
}

TEST_F(ToneFileDialogTest, PathsOfSeveralHundredBytesAreSaved)
{
    fs::path deep = folder;
    // Six folders of 120 characters plus a separator add 6 * 121 = 726 characters to the path,
    // while each single name stays below the usual limit of 255.
    for (int i = 0; i < 6; ++i)
        deep /= std::string(120, static_cast<char>('a' + i));
    fs::create_directories(deep);
    const fs::path target = deep / "tone.wav";
    ASSERT_GT(target.string().size(), 700u);
    SaveAs({target.string()});
    EXPECT_EQ(ReadFile(target), Tone(440.0, 9000, false));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ToneFileDialogTest, MissingFolderCannotBeOpened)
{
    // The folder is not created on the way; the failure is reported once and the dialog stays open
    // for another try.
    SaveAs({(folder / "no such folder" / "tone.wav").string()});
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, res::text::kToneCannotOpen);
    EXPECT_EQ(boxes.boxes[0].caption, res::text::kAppTitle);
    EXPECT_TRUE(boxes.boxes[0].style & wxICON_ERROR);
    EXPECT_TRUE(dialog->IsShown());
}

// ---- out of memory -------------------------------------------------------------------------

TEST_F(ToneFileDialogTest, AllocationFailureReportsAndClosesAsCancel)
{
    // The allocation under test happens while a dialog is initialised, so a fresh one is needed
    // that has not been through it yet.
    dialog->Destroy();
    dialog = new CToneFileDialog(nullptr);
    // The new dialog lacks the replacements made for the old one. These only record that they were
    // called, which must not happen in this test.
    dialog->m_play = [this](const WaveImage&) {
        played.push_back({});
        return tavolen::PlayOutcome::Played;
    };
    dialog->m_runSaveDialog = [this](const tavolen::ui::SaveDialogFields&) {
        seen.push_back({});
        return wxString();
    };

    // Should the dialog fail to close itself, the test ends it rather than hang.
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        ADD_FAILURE() << "the dialog stayed open";
        // -1 differs from IDCANCEL, so the check of the result fails as well.
        dialog->EndModal(-1);
    });
    // Has to start before ShowModal, which blocks; its event loop then delivers the timer event.
    guard.StartOnce(5000);
    // Allocation fails only while the dialog runs, and the normal allocator is back before
    // anything is checked.
    tavolen::SetBlockAllocatorForTesting([](std::size_t) -> void* { return nullptr; });
    const int result = dialog->ShowModal();
    tavolen::SetBlockAllocatorForTesting(nullptr);
    guard.Stop();

    EXPECT_EQ(result, res::IDCANCEL);
    EXPECT_EQ(dialog->m_allocFailed, 1);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, res::text::kOutOfMemory);
    EXPECT_EQ(boxes.boxes[0].caption, res::text::kAppTitle);
    EXPECT_TRUE(boxes.boxes[0].style & wxICON_ERROR);

    // Without its sound block the buttons do nothing, whatever the frequency.
    Type("0");
    // 0 would normally bring the bad frequency message. The count staying at 1 shows that the
    // missing block is noticed before the frequency is tested.
    Click(res::IDC_TONE_PREVIEW);
    Click(res::IDC_TONE_SAVE);
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(played.empty());
    EXPECT_TRUE(seen.empty());
}

}  // namespace
