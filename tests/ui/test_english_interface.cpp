// The interface under an English locale (registered under en_US.UTF-8): the language chosen
// for an environment, and every window, menu, tooltip and message in English from the catalog of
// the program built beside the tests, with the English help page.

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include "LayoutCheck.h"
#include "MainWindowFixture.h"
#include "ShownFit.h"
#include "ToneFileDialogFixture.h"
#include "res/DialogTemplate.h"
#include "res/Strings.h"
#include "tests/support/TempFolder.h"
#include "ui/AboutDialog.h"
#include "ui/AnswerDialog.h"
#include "ui/HistoryDialog.h"
#include "ui/InterfaceLanguage.h"
#include "ui/Launcher.h"
#include "ui/ListView.h"
#include "ui/ResultsPanel.h"
#include "ui/VolumeDialog.h"

namespace {

using namespace tavolen;
using namespace tavolen::test;
namespace fs = std::filesystem;

// ---- the language for an environment ------------------------------------------------------

struct LanguageCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    ui::LocaleEnvironment environment;  // LC_ALL, LC_MESSAGES, LANG, LANGUAGE
    // An empty string stands for the message ids themselves, with no catalog.
    const char* expected;
};

// googletest finds this overload by the argument's type and prints the case by name; otherwise it
// would dump the bytes of the struct.
void PrintTo(const LanguageCase& c, std::ostream* out)
{
    *out << c.name;
}

class InterfaceLanguageFor : public testing::TestWithParam<LanguageCase> {};

TEST_P(InterfaceLanguageFor, TheEnvironment)
{
    // Catalogs for English, German and Brazilian Portuguese only.
    const std::set<std::string> catalogs{"en", "de", "pt_BR"};
    // Replaces a search on disk, so the results depend on the table and these three names, not on
    // the catalogs installed.
    const auto has = [&](const std::string& name) { return catalogs.count(name) != 0; };
    EXPECT_EQ(ui::ChooseInterfaceLanguage(GetParam().environment, has), GetParam().expected);
}

// LC_ALL goes before LC_MESSAGES, and that before LANG. For "de_AT.UTF-8@euro" the character set
// and modifier drop away, de_AT has no catalog and de has one, so the result is "de". For pt_PT
// neither pt_PT nor pt is there, and pt_BR is not taken in its place, so English is. In "fr:de:en"
// fr has none and de is the first that does.
INSTANTIATE_TEST_SUITE_P(
    Table, InterfaceLanguageFor,
    testing::Values(
        // The message ids themselves: C, POSIX and Japanese, LANGUAGE ignored under C as gettext does.
        LanguageCase{"Nothing", {"", "", "", ""}, ""}, LanguageCase{"C", {"", "", "C", ""}, ""},
        LanguageCase{"CUtf8", {"", "", "C.UTF-8", ""}, ""}, LanguageCase{"Posix", {"POSIX", "", "en_US.UTF-8", ""}, ""},
        LanguageCase{"LanguageIgnoredUnderC", {"", "", "C.UTF-8", "de"}, ""},
        LanguageCase{"Japanese", {"", "", "ja_JP.UTF-8", ""}, "ja"},
        LanguageCase{"JapaneseEuc", {"", "", "ja_JP.eucJP", ""}, "ja"},
        LanguageCase{"JapaneseMessagesOnly", {"", "ja_JP.UTF-8", "en_US.UTF-8", ""}, "ja"},
        // Others: the user's first language with a catalog, tried with and without its region.
        LanguageCase{"English", {"", "", "en_US.UTF-8", ""}, "en"},
        LanguageCase{"BritishEnglish", {"", "", "en_GB.UTF-8", ""}, "en"},
        LanguageCase{"German", {"", "", "de_DE.UTF-8", ""}, "de"},
        LanguageCase{"AustrianGermanWithModifier", {"", "", "de_AT.UTF-8@euro", ""}, "de"},
        LanguageCase{"BrazilianPortuguese", {"", "", "pt_BR.UTF-8", ""}, "pt_BR"},
        LanguageCase{"NoCatalogFallsBackToEnglish", {"", "", "fr_FR.UTF-8", ""}, "en"},
        LanguageCase{"PortugueseWithoutRegionHasNone", {"", "", "pt_PT.UTF-8", ""}, "en"},
        LanguageCase{"LcAllWins", {"de_DE.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", ""}, "de"},
        LanguageCase{"LcAllCWins", {"C", "", "de_DE.UTF-8", ""}, ""},
        LanguageCase{"LanguageListFirstWithCatalog", {"", "", "fr_FR.UTF-8", "fr:de:en"}, "de"},
        LanguageCase{"LanguageListJapaneseFirst", {"", "", "de_DE.UTF-8", "ja:de"}, "ja"},
        LanguageCase{"LanguageListEmptyEntries", {"", "", "fr_FR.UTF-8", "::de"}, "de"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- texts in the windows -------------------------------------------------------------------

// Kana, ideographs, Japanese punctuation and spaces, and the full-width and half-width forms. The
// circle of the answer pattern (○) is a plain mark and stays.
bool IsJapanese(wxUniChar c)
{
    // The circle is U+25CB, outside all four ranges. The full-width low line of the pattern,
    // U+FF3F, and the ideographic space, U+3000, are inside, so a pattern left in its Japanese
    // form is still reported.
    const auto v = c.GetValue();
    return (v >= 0x3000 && v <= 0x301F) || (v >= 0x3040 && v <= 0x30FF) || (v >= 0x4E00 && v <= 0x9FFF) ||
           (v >= 0xFF01 && v <= 0xFFEF);
}

// Stops at the first Japanese character; an empty text has none.
bool HasJapanese(const wxString& text)
{
    for (const wxUniChar c : text) {
        if (IsJapanese(c))
            return true;
    }
    return false;
}

// Every text a window and its children show: title, labels, contents of edit boxes, tooltips.
std::vector<std::string> TextsOf(wxWindow* window)
{
    std::vector<std::string> texts;
    // A top-level window's label is its title; for a child control, ShownText gives the text to
    // check.
    if (window->IsTopLevel())
        texts.push_back(window->GetLabel().utf8_string());
    else
        texts.push_back(ShownText(window).utf8_string());
    // The tooltip pointer is null for a window without one, so it is tested before the text is
    // taken.
    if (window->GetToolTip())
        texts.push_back(window->GetToolTipText().utf8_string());
    for (wxWindow* child : window->GetChildren()) {
        // Recursion reaches controls nested inside other controls. Each window's own texts come
        // before those of its children.
        const std::vector<std::string> more = TextsOf(child);
        texts.insert(texts.end(), more.begin(), more.end());
    }
    return texts;
}

// Checks each text on its own and goes on after a failure, so one run names every text left in
// Japanese. The window should be filled and initialised first, or texts set at that point are
// missed.
void ExpectNoJapanese(wxWindow* window)
{
    for (const std::string& text : TextsOf(window))
        EXPECT_FALSE(HasJapanese(wxString::FromUTF8(text)))
            << "Japanese text in \"" << window->GetLabel().utf8_string() << "\": " << text;
}

// A template dialog shown without a modal run, which runs its initialisation. Before that, its
// controls are checked against the template, with the texts in the interface language.
template <class Dialog>
class Shown {
public:
    // The order matters: the layout is compared on the untouched dialog, then `fill` sets the
    // members, and Show runs the initialisation that carries them into the controls. Values set
    // after construction would come too late for it.
    explicit Shown(std::function<void(Dialog&)> fill = {})
        : m_dialog(new Dialog(nullptr))
    {
        ExpectLayoutMatchesTemplate(*m_dialog);
        if (fill)
            fill(*m_dialog);
        m_dialog->Show();
        WaitFor("the dialog to be shown", [this] { return m_dialog->IsShownOnScreen(); });
    }
    // Destroy defers the deletion, so this waits until the window has left wxTopLevelWindows,
    // which happens when it is really deleted. The next test then starts without a leftover
    // dialog.
    ~Shown()
    {
        // Serves only for comparison with the list entries; it must not be dereferenced once
        // Destroy has been called.
        wxWindow* const gone = m_dialog;
        m_dialog->Destroy();
        WaitFor("the dialog to be destroyed", [gone] { return !wxTopLevelWindows.Find(gone); });
    }
    // A copy would hold the same pointer and destroy the dialog a second time.
    Shown(const Shown&) = delete;
    Shown& operator=(const Shown&) = delete;
    Dialog& operator*() { return *m_dialog; }
    Dialog* operator->() { return m_dialog; }

private:
    // Owned by this object but released through Destroy, not delete, as wxWidgets expects for
    // top-level windows.
    Dialog* m_dialog;
};

// A null argument makes setlocale report the current locale without changing it.
TEST(EnglishInterface, IsChosenAndTheLocaleIsSetForGtk)
{
    EXPECT_EQ(ui::InterfaceLanguage(), "en");
    // GTK's own dialogs translate their texts with the process locale.
    EXPECT_STREQ(std::setlocale(LC_MESSAGES, nullptr), "en_US.UTF-8");
}

// Adds nothing to the fixture; it gives the English tests a suite name of their own.
class EnglishMainWindow : public MainWindowTest {};

// Spot checks a few exact translations, then sweeps the whole window for Japanese. The menus are
// walked separately because their items are not child windows.
TEST_F(EnglishMainWindow, ShowsEnglishLabelsMenusAndTooltips)
{
    Open();
    EXPECT_EQ(Utf8(dialog->GetTitle()), res::text::kAppTitle);
    EXPECT_EQ(Utf8(dialog->Control(res::IDC_START)->GetLabel()), "Start check");
    EXPECT_EQ(Utf8(dialog->Control(res::IDC_DONT_KNOW)->GetLabel()), "Don't know!");
    EXPECT_EQ(Utf8(dialog->Control(res::IDC_FREQ_GROUP)->GetLabel()), "Current frequency");
    EXPECT_EQ(Utf8(dialog->Control(res::IDOK)->GetLabel()), "E&xit");
    EXPECT_EQ(Utf8(dialog->Control(res::IDC_UP_1K)->GetToolTipText()),
              "Raises the frequency by 1000 Hz.\n\nThe [Page Up] key does this too.");
    ExpectLayoutMatchesTemplate(*dialog);
    ExpectNoJapanese(dialog);

    ui::CMenuStrip& menu = dialog->Menu();
    // Popup(0) is used further down, so a wrong count ends the test here.
    ASSERT_EQ(menu.PopupCount(), 3u);
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < menu.PopupCount(); ++i) {
        titles.push_back(Utf8(menu.PopupTitle(i)));
        for (const wxMenuItem* item : menu.Popup(i).GetMenuItems()) {
            // Separators carry no text to translate.
            if (!item->IsSeparator()) {
                EXPECT_FALSE(HasJapanese(item->GetItemLabel())) << Utf8(item->GetItemLabel());
            }
        }
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Sound", "&Help"}));
    EXPECT_EQ(Utf8(menu.Popup(0).FindItemByPosition(0)->GetItemLabel()),
              "&Save a tone of any frequency as a WAVE file");
}

TEST_F(EnglishMainWindow, AWrongAnswerIsExplainedInEnglish)
{
    Open();
    dialog->RunCommand(res::IDC_START);  // one tone, in the first slot
    std::string message, pattern;
    // The hook answers the modal dialog in the user's place: it reads the two members and returns
    // IDOK as the result of the run. The wrong answer 2 is what brings the dialog up.
    wxTEST_DIALOG(dialog->RunCommand(res::IDC_COUNT_2), ExpectDialog<ui::CAnswerDialog>([&](ui::CAnswerDialog& d) {
                      message = Utf8(d.m_message);
                      pattern = Utf8(d.m_pattern);
                      return res::IDOK;
                  }));
    EXPECT_EQ(message, "Too bad! The right answer was 1.");
    // The member keeps the full-width marks even in English; the conversion to English marks
    // happens when the dialog shows them. The circle is in the first of twelve slots, matching the
    // one tone played.
    EXPECT_EQ(pattern, "＿　○　＿　＿　＿　＿　＿　＿　＿　＿　＿　＿");
}

// The history window: its titles and every cell English, the pattern in the answer dialog's
// English marks, and the Right column in words rather than the Japanese circle and cross.
TEST_F(EnglishMainWindow, TheHistoryShowsEnglishMarksAndWords)
{
    Open();
    dialog->RunCommand(res::IDC_START);  // one tone, in the first slot: 1 is right
    // A right answer brings up no answer dialog, so unlike the wrong one below it is run without
    // an expected dialog.
    dialog->RunCommand(res::IDC_COUNT_1);
    dialog->RunCommand(res::IDC_START);
    wxTEST_DIALOG(dialog->RunCommand(res::IDC_COUNT_2),
                  ExpectDialog<ui::CAnswerDialog>([](ui::CAnswerDialog&) { return res::IDOK; }));
    std::vector<std::string> texts, patterns, rights;
    wxTEST_DIALOG(dialog->RunCommand(res::ID_FILE_HISTORY),
                  ExpectDialog<ui::CHistoryDialog>([&](ui::CHistoryDialog& d) {
                      // Gathers headings and cells of both lists, so that a single untranslated
                      // heading is found too.
                      for (ui::CListView* list : {d.RunList(), d.AnswerList()}) {
                          for (int column = 0; column < list->GetColumnCount(); ++column) {
                              wxListItem item;
                              // GetColumn fills in only the fields named by the mask; without this
                              // the heading would come back empty.
                              item.SetMask(wxLIST_MASK_TEXT);
                              list->GetColumn(column, item);
                              texts.push_back(Utf8(item.GetText()));
                              for (long row = 0; row < list->GetItemCount(); ++row)
                                  texts.push_back(Utf8(list->GetItemText(row, column)));
                          }
                      }
                      // The newest run, this one, is shown.
                      for (long row = 0; row < d.AnswerList()->GetItemCount(); ++row) {
                          // Columns count from zero: 4 holds the pattern and 6 the Right column.
                          patterns.push_back(Utf8(d.AnswerList()->GetItemText(row, 4)));
                          rights.push_back(Utf8(d.AnswerList()->GetItemText(row, 6)));
                      }
                      return res::IDOK;
                  }));
    for (const std::string& text : texts)
        EXPECT_FALSE(HasJapanese(wxString::FromUTF8(text))) << text;
    // One row for each answer, in the order given: 1 was right and 2 was wrong, hence "yes" then
    // "no". Both rounds had one tone in the first slot, so the patterns are equal.
    EXPECT_EQ(patterns, (std::vector<std::string>{"○ _ _ _ _", "○ _ _ _ _"}));
    EXPECT_EQ(rights, (std::vector<std::string>{"yes", "no"}));
}

// Follows one pattern through both of its English forms, the marks on screen and the words from
// ReadPattern.
TEST(EnglishInterface, AnswerDialog)
{
    Shown<ui::CAnswerDialog> dialog([](ui::CAnswerDialog& d) {
        d.m_frequency = 7000;
        d.m_message = "Too bad! The right answer was 3.";
        d.m_pattern = wxString::FromUTF8("＿　＿　＿　○　＿　＿　＿　○　＿　○　＿　＿");
    });
    EXPECT_EQ(Utf8(dialog->GetTitle()), "Check at 7000 Hz");
    ExpectNoJapanese(&*dialog);
    // The fixed labels are looked up among all texts of the dialog, so the test does not depend on
    // their control ids.
    std::vector<std::string> texts = TextsOf(&*dialog);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Pattern of the tones just played"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "○: tone, _: silence, 200 ms each"), texts.end());
    // Each full-width low line becomes "_", each ideographic space becomes two blanks, and the
    // circle stays. The twelve slots keep their places, with tones in the 4th, 8th and 10th.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "_  _  _  ○  _  _  _  ○  _  ○  _  _"), texts.end());
    EXPECT_EQ(Utf8(ui::ReadPattern(dialog->m_pattern).words),
              "silence, silence, silence, tone, silence, silence, silence, tone, silence, tone, silence, silence");
}

TEST(EnglishInterface, EstimateInterval)
{
    // The three frequencies are shown to the nearest 10 Hz: 17012.1 gives 17010, 16172.8 gives
    // 16170 and 17144.3 gives 17140. The 150 does not appear in the text.
    const ThresholdFit fit = ShownFit(17012.1, 150, 16172.8, 17144.3);
    EXPECT_EQ(Utf8(ui::FormatEstimateText(fit)), "17010 Hz  (16170–17140 Hz)");
}

TEST(EnglishInterface, VolumeDialog)
{
    // The volume has to be set through `fill`, before Show runs the initialisation.
    Shown<ui::CVolumeDialog> dialog([](ui::CVolumeDialog& d) { d.m_volume = 9000; });
    EXPECT_EQ(Utf8(dialog->GetTitle()), "Speaker volume [Tavolen]");
    EXPECT_EQ(Utf8(dialog->Control(res::IDC_PLAY_SAMPLE)->GetLabel()), "&Play sample sound");
    // This sweep sees window labels, edit contents and tooltips only, which is why the painted
    // warning is looked up by itself afterwards.
    ExpectNoJapanese(&*dialog);
    // The warning is painted, not a control.
    EXPECT_EQ(Utf8(ui::Tr(res::text::kVolumeWarning)), "Take great care not to turn the volume up too far.");
}

TEST(EnglishInterface, AboutDialog)
{
    // No `fill` is passed: the empty function is skipped and the dialog is shown as constructed.
    Shown<ui::CAboutDialog> dialog;
    EXPECT_EQ(Utf8(dialog->GetTitle()), "About Tavolen");
    ExpectNoJapanese(&*dialog);
}

// The inherited SetUp has already opened and shown the dialog when a test body starts.
class EnglishToneFileDialog : public ToneFileDialogTest {};

TEST_F(EnglishToneFileDialog, LabelsTheSaveDialogAndTheMessagesAreEnglish)
{
    EXPECT_EQ(Utf8(dialog->GetTitle()), "Save a tone as a WAVE file");
    EXPECT_EQ(Utf8(dialog->Control(res::IDC_TONE_SAVE)->GetLabel()), "&Create WAVE file");
    ExpectNoJapanese(dialog);

    // A frequency of 0 is refused with a message box, which `boxes` records. The count is asserted
    // before the box is indexed.
    Type("0");
    Click(res::IDC_TONE_PREVIEW);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "No WAVE file can be made at the frequency given.");
    EXPECT_EQ(boxes.boxes[0].caption, res::text::kAppTitle);

    Type("440");
    // The file must exist before saving, as that is what leads to the question about replacing it.
    const fs::path existing = folder / "tone.wav";
    WriteFile(existing, "old");
    // Queued before the click because the question is answered while SaveAs is still running.
    boxes.Queue(wxID_NO);
    // Only one path is queued. After the "no" the save dialog is asked again, finds the queue
    // empty and answers with an empty path, which ends the saving.
    SaveAs({existing.string()});
    ASSERT_EQ(seen.size(), 2u);  // asked again after "no"
    EXPECT_EQ(seen[0].title, "Save As");
    EXPECT_EQ(seen[0].wildcard, "WAVE file (PCM, mono, 16 bits, 48 kHz, 2 sec) |*.wav|All files (*.*) |*.*");
    // The boxes add up over the whole test: the first is the refused frequency, so the question is
    // at index 1.
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, existing.string() + " already exists.\nDo you want to replace it?");
}

// ---- a catalog that is not complete ------------------------------------------------------

// A German catalog with one text translated, in a locale folder of its own, with the English one
// of the built program still found beside it.
class PartialCatalog : public testing::Test {
protected:
    void SetUp() override
    {
        // gettext looks for a catalog under the locale folder as language, LC_MESSAGES, then the
        // domain name with .mo.
        fs::create_directories(dir / "de" / "LC_MESSAGES");
        // The entry with the empty id is the header; its charset tells msgfmt how to read the "ü".
        // The temporary stream closes at the end of the statement, so the file is complete before
        // msgfmt reads it.
        std::ofstream(dir / "de.po") << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                     << "msgid \"" << res::text::kStart << "\"\nmsgstr \"Prüfung starten\"\n";
        const std::string compile = "msgfmt -o '" + (dir / "de" / "LC_MESSAGES" / "tavolen.mo").string() + "' '" +
                                    (dir / "de.po").string() + "'";
        // A fatal failure in SetUp keeps the test body from running without its catalog. The
        // command is printed to show what was tried, for example when msgfmt is not installed.
        ASSERT_EQ(std::system(compile.c_str()), 0) << compile;
    }
    // The chosen catalogs hold for the whole process, so the English ones of the built program are
    // put back for the tests that follow.
    void TearDown() override { ui::UseCatalogs(ui::LocaleDirOf(wxString::FromUTF8(TAVOLEN_PROGRAM)), "en"); }
    const TempFolder folder{"tavolen-catalog"};
    const fs::path dir = folder.path();
};

// Goes through three outcomes under German: a text in the German catalog, one found only in the
// English catalog, and one in neither, which comes back unchanged.
TEST_F(PartialCatalog, ShowsEnglishWhereItHasNoTranslation)
{
    ui::UseCatalogs(dir.string(), "de");
    EXPECT_EQ(ui::InterfaceLanguage(), "de");
    EXPECT_EQ(Utf8(ui::Tr(res::text::kStart)), "Prüfung starten");
    EXPECT_EQ(Utf8(ui::Tr(res::text::kDontKnow)), "Don't know!");
    EXPECT_EQ(Utf8(ui::Tr(res::text::kAppTitle)), res::text::kAppTitle);  // no message id at all
    // Japanese and C show the texts themselves, whatever catalogs lie there.
    for (const char* language : {"ja", ""}) {
        // The German folder is passed on purpose: its translation of kStart must not be used for
        // these two languages.
        ui::UseCatalogs(dir.string(), language);
        EXPECT_EQ(Utf8(ui::Tr(res::text::kStart)), res::text::kStart) << language;
        EXPECT_EQ(Utf8(ui::Tr(res::text::kDontKnow)), res::text::kDontKnow) << language;
    }
}

// ---- the help page ----------------------------------------------------------------------------

TEST(EnglishInterface, OpensTheEnglishHelpPageOfTheBuiltProgram)
{
    // Uses the real program path and the language in force, so this covers the installed page
    // rather than a made-up one.
    const wxString page = ui::FindHelpPage(wxString::FromUTF8(TAVOLEN_PROGRAM), ui::InterfaceLanguage());
    ASSERT_TRUE(page.EndsWith("/help/en/index.html")) << Utf8(page);
    std::ifstream in(page.utf8_string());
    // The empty braces make the end-of-stream iterator, so the whole file is read. If it could not
    // be opened the text is empty, and the search for the html tag then fails the test.
    const std::string html((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(html.find("<html lang=\"en\">"), std::string::npos);
    EXPECT_FALSE(HasJapanese(wxString::FromUTF8(html)));
}

TEST(HelpPage, FollowsTheInterfaceLanguageWithEnglishForOneWithoutAPage)
{
    const TempFolder folder("tavolen-help");
    const fs::path root = folder.path();
    const fs::path help = root / "share" / "tavolen" / "help";
    // Only the program's folder is made, not the program: the lookup works from the path.
    fs::create_directories(root / "bin");
    for (const fs::path& folder : {help, help / "en", help / "de"}) {
        fs::create_directories(folder);
        std::ofstream(folder / "index.html") << "<html></html>";
    }
    const std::string program = (root / "bin" / "tavolen").string();
    // The empty language and "ja" share the page at the top of the help folder. "fr" has no folder
    // of its own and gets the English page.
    const struct {
        const char* language;
        fs::path page;
    } cases[] = {{"", help}, {"ja", help}, {"en", help / "en"}, {"de", help / "de"}, {"fr", help / "en"}};
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(ui::FindHelpPage(program, c.language)), (c.page / "index.html").string()) << c.language;
    // With the English page gone too, "fr" falls back one step further, to the page at the top of
    // the help folder.
    fs::remove_all(help / "en");
    EXPECT_EQ(Utf8(ui::FindHelpPage(program, "fr")), (help / "index.html").string()) << "no English page either";
}

}  // namespace
