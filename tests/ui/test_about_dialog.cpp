// The about box on the virtual display (version line, focus, icons, notice, web button) and the
// launcher under it: the help page lookup and how the desktop's opener is started.

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "EventWait.h"
#include "LayoutCheck.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "res/WebAddress.h"
#include "tests/support/TempFolder.h"
#include "ui/AboutDialog.h"
#include "ui/Icons.h"
#include "ui/Launcher.h"

namespace {

namespace fs = std::filesystem;
namespace res = tavolen::res;
using tavolen::ui::CAboutDialog;

using tavolen::test::WaitFor;

// Two invalid bitmaps count as different, so an icon that fails to load never passes as a match.
// Equal colours are not enough: both images must also agree on having an alpha channel and on its
// contents.
bool SamePixels(const wxBitmap& a, const wxBitmap& b)
{
    // The sizes are compared first because the comparison below reads b's data for the length of
    // a's.
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return false;
    const wxImage x = a.ConvertToImage();
    const wxImage y = b.ConvertToImage();
    // wxImage keeps colour at three bytes a pixel and alpha in a separate plane at one byte, hence
    // n / 3 below. For 32 by 32 pixels that is 3072 colour bytes and 1024 alpha bytes.
    const std::size_t n = 3u * x.GetWidth() * x.GetHeight();
    return std::equal(x.GetData(), x.GetData() + n, y.GetData()) && x.HasAlpha() == y.HasAlpha() &&
           (!x.HasAlpha() || std::equal(x.GetAlpha(), x.GetAlpha() + n / 3, y.GetAlpha()));
}

// Each test gets a fresh dialog, not yet shown, and a launcher that only records its target, so a
// click on the web button starts no program.
class AboutDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        tavolen::ui::SetLauncherForTesting(
            [this](const wxString& target) { launched.push_back(target.utf8_string()); });
        dialog = new CAboutDialog(nullptr);
    }
    void TearDown() override
    {
        // The recorder captures this fixture, so it has to be taken out before the fixture is
        // gone.
        tavolen::ui::SetLauncherForTesting({});
        // Destroy only queues a top-level window for deletion; the idle pass after it frees the
        // dialog before the next test makes its own.
        dialog->Destroy();
        wxTheApp->ProcessIdle();
    }
    // Hands the event straight to the control's handlers, so their effects are there on return and
    // neither pointer nor event loop is needed. The id must belong to a control of the dialog,
    // since the window found is dereferenced.
    void Click(int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(dialog->FindWindow(id));
        dialog->FindWindow(id)->GetEventHandler()->ProcessEvent(event);
    }

    CAboutDialog* dialog = nullptr;
    std::vector<std::string> launched;
};

TEST_F(AboutDialogTest, LayoutFollowsTheTemplate)
{
    tavolen::test::ExpectLayoutMatchesTemplate(*dialog);
}

TEST_F(AboutDialogTest, VersionLineIsSelectableButReadOnly)
{
    dialog->Show();
    auto* version = dialog->Control<wxTextCtrl>(res::IDC_VERSION_TEXT);
    ASSERT_NE(version, nullptr);
    const std::string title = std::string("Tavolen ver ") + res::text::kVersion;
    EXPECT_EQ(version->GetValue().utf8_string(), title);
    EXPECT_FALSE(version->IsEditable());
    version->SelectAll();
    EXPECT_EQ(version->GetStringSelection().utf8_string(), title);
}

TEST_F(AboutDialogTest, OpensWithTheFocusOnTheWebButton)
{
    wxWindow* focused = nullptr;
    // ShowModal blocks, so the check is queued beforehand and runs inside the modal loop. EndModal
    // at its end is what lets ShowModal return.
    dialog->CallAfter([&] {
        // Without a window manager the keyboard follows the pointer.
        wxUIActionSimulator().MouseMove(dialog->GetScreenRect().GetPosition() + wxPoint(5, 5));
        // The focus arrives asynchronously. If none comes in time, `focused` stays null and the
        // last expectation fails.
        WaitFor([&] { return wxWindow::FindFocus() != nullptr; });
        focused = wxWindow::FindFocus();
        dialog->EndModal(res::IDOK);
    });
    EXPECT_EQ(dialog->ShowModal(), res::IDOK);
    EXPECT_EQ(focused, dialog->FindWindow(res::IDC_WEB_LINK));
}

TEST_F(AboutDialogTest, ShowsBothIconsTheNoticeAndTheAddress)
{
    dialog->Show();
    std::vector<wxStaticBitmap*> icons;
    bool notice = false;
    for (wxWindow* child : dialog->GetChildren()) {
        if (auto* icon = dynamic_cast<wxStaticBitmap*>(child))
            icons.push_back(icon);
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            notice = notice || text->GetLabel().utf8_string() == res::text::kAboutNotice;
    }
    // The indexing below needs both icons, so any other count ends the test here.
    ASSERT_EQ(icons.size(), 2u);
    // Template order: IDI_APP below, then IDI_SMALL at the top, both at their own 32 pixels.
    EXPECT_LT(icons[1]->GetPosition().y, icons[0]->GetPosition().y);
    EXPECT_TRUE(SamePixels(icons[0]->GetBitmap(), tavolen::ui::IconBitmap(res::IDI_APP, 32)));
    EXPECT_TRUE(SamePixels(icons[1]->GetBitmap(), tavolen::ui::IconBitmap(res::IDI_SMALL, 32)));
    EXPECT_FALSE(SamePixels(icons[0]->GetBitmap(), icons[1]->GetBitmap()));
    EXPECT_EQ(icons[0]->GetBitmap().GetSize(), wxSize(32, 32));
    EXPECT_TRUE(notice);
    EXPECT_EQ(dialog->FindWindow(res::IDC_WEB_LINK)->GetLabel().utf8_string(), res::text::kWebAddress);
}

TEST_F(AboutDialogTest, WebButtonOpensTheAddressEachTimeAndStaysOpen)
{
    dialog->Show();
    Click(res::IDC_WEB_LINK);
    Click(res::IDC_WEB_LINK);
    // Two clicks must leave two equal entries: a button that worked once only would leave one.
    EXPECT_EQ(launched, std::vector<std::string>(2, res::LoadString(res::IDS_WEB_ADDRESS)));
    EXPECT_EQ(std::string(res::LoadString(res::IDS_WEB_ADDRESS)), res::text::kWebAddress);
    EXPECT_TRUE(dialog->IsShown());
}

TEST(IconGroups, EachHasBothSizesAndTheyDiffer)
{
    for (int group : {res::IDI_APP, res::IDI_SMALL}) {
        EXPECT_EQ(tavolen::ui::IconBitmap(group, 32).GetSize(), wxSize(32, 32));
        EXPECT_EQ(tavolen::ui::IconBitmap(group, 16).GetSize(), wxSize(16, 16));
        EXPECT_EQ(tavolen::ui::IconBundle(group).GetIconCount(), 2u);
    }
    EXPECT_FALSE(tavolen::ui::IconBitmap(999, 32).IsOk());
    // SamePixels is also false for an invalid bitmap, but the loop above has already checked that
    // both exist at 16 pixels.
    EXPECT_FALSE(SamePixels(tavolen::ui::IconBitmap(res::IDI_APP, 16), tavolen::ui::IconBitmap(res::IDI_SMALL, 16)));
}

// ---- the help page and the desktop's opener ------------------------------------------------

class LauncherTest : public testing::Test {
protected:
    // Must stay declared before `root`, which is initialised from it.
    const tavolen::test::TempFolder folder{"tavolen-launch"};
    const fs::path root = folder.path();
};

TEST_F(LauncherTest, HelpPageIsFoundBesideTheProgramNotInTheCurrentFolder)
{
    const fs::path prefix = root / "prefix with blank";
    fs::create_directories(prefix / "bin");
    // No file is made at this path; the lookup has only the path to go by.
    const std::string program = (prefix / "bin" / "tavolen").string();
    EXPECT_EQ(tavolen::ui::FindHelpPage(program), "");  // no page: nothing to open

    fs::create_directories(prefix / "share" / "tavolen" / "help");
    std::ofstream(prefix / "share" / "tavolen" / "help" / "index.html") << "<html></html>";
    // A help folder below the current folder is a decoy: the page is found beside the program only.
    fs::create_directories(root / "help");
    std::ofstream(root / "help" / "index.html") << "<html></html>";
    // The current folder belongs to the whole process, so it is put back before the result is
    // checked.
    const fs::path cwd = fs::current_path();
    fs::current_path(root);
    const wxString found = tavolen::ui::FindHelpPage(program);
    fs::current_path(cwd);
    EXPECT_EQ(found.utf8_string(), (prefix / "share" / "tavolen" / "help" / "index.html").string());
}

// A stand-in for xdg-open that waits to be released, then records its arguments one per line.
class FakeOpener {
public:
    // Writes the script and puts its folder first in PATH. The script polls for the file `release`
    // up to 500 times at 0.01 s, about 5 s, and writes the line "released" only if that file is
    // there. The arguments follow, and the final rename makes `record` appear complete.
    explicit FakeOpener(const fs::path& dir)
        : m_dir(dir)
    {
        fs::create_directories(dir / "bin");
        const fs::path script = dir / "bin" / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\n"
                                 "for i in $(seq 500); do [ -e '"
                              << (dir / "release").string()
                              << "' ] && break; sleep 0.01; done\n"
                                 "[ -e '"
                              << (dir / "release").string() << "' ] && echo released > '"
                              << (dir / "record.tmp").string()
                              << "'\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '"
                              << (dir / "record.tmp").string()
                              << "'; done\n"
                                 "mv '"
                              << (dir / "record.tmp").string() << "' '" << (dir / "record").string() << "'\n";
        // Without the execute permission a PATH search would not run the script.
        fs::permissions(script, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        m_oldPath = path ? path : "";
        // The old PATH is kept behind the new folder because the script itself needs seq, sleep
        // and mv.
        setenv("PATH", ((dir / "bin").string() + ":" + m_oldPath).c_str(), 1);
    }
    ~FakeOpener() { setenv("PATH", m_oldPath.c_str(), 1); }
    void Release() { std::ofstream(m_dir / "release") << ""; }
    // Waits up to 10 s, longer than the script's own 5 s or so, and gives an empty list if no
    // record appears. Since the record is renamed into place, its existence means that all lines
    // are written.
    std::vector<std::string> Record()
    {
        if (!WaitFor([&] { return fs::exists(m_dir / "record"); }, std::chrono::seconds(10)))
            return {};
        std::ifstream in(m_dir / "record");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

private:
    fs::path m_dir;
    std::string m_oldPath;
};

TEST_F(LauncherTest, OpenerGetsTheTargetAsOneArgumentAndIsNotWaitedFor)
{
    FakeOpener opener(root);
    // The blanks would split an unquoted target into several recorded lines, and a shell that
    // evaluated it would run the touch and create the file `shell`. One intact line and no such
    // file rule out both.
    const std::string target = "https://www.example.org/a b/?q=1&r=$(touch " + (root / "shell").string() + ");x";
    tavolen::ui::OpenWithDesktop(wxString::FromUTF8(target));
    // Only now may the opener finish: had the call waited for it, it would have given up unreleased.
    opener.Release();
    EXPECT_EQ(opener.Record(), (std::vector<std::string>{"released", target}));
    EXPECT_FALSE(fs::exists(root / "shell"));
}

TEST_F(LauncherTest, NoOpenerInstalledDoesNothing)
{
    const char* path = std::getenv("PATH");
    const std::string oldPath = path ? path : "";
    // The only folder in PATH is the empty temporary one, so no xdg-open can be found. PATH is
    // restored before the check because it is shared by the whole process.
    setenv("PATH", root.c_str(), 1);
    tavolen::ui::OpenWithDesktop("https://www.example.org/");
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_TRUE(fs::is_empty(root));
}

}  // namespace
