// Entry point of the window tests: starts wx on the virtual display, runs the tests inside it.
// Listing the tests needs no display, so test discovery works without one. A warning or critical
// that GTK, GDK or GLib logs fails the test in which it appeared: it means a window the user sees
// is not as the program meant it (a label squeezed out, a widget misused).

#include <glib.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <exception>
#include <filesystem>
#include <optional>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include "tests/support/TempFolder.h"
#include "ui/Animations.h"
#include "ui/InterfaceLanguage.h"

namespace {

// Set up as the program sets itself up, with the language the environment asks for and the
// catalogs of the program built beside these tests, and without GTK's animations.
class TestApp : public wxApp {
public:
    bool OnInit() override
    {
        tavolen::ui::UseInterfaceLanguage(wxString::FromUTF8(TAVOLEN_PROGRAM));
        tavolen::ui::TurnOffAnimations();
        return true;
    }
};

// A failed wx assertion fails the test that caused it. wx would otherwise open a modal box and
// the test would wait for a click that never comes.
void FailTestOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                      const wxString& message)
{
    ADD_FAILURE_AT(file.utf8_string().c_str(), line) << "wx assertion failed in " << function.utf8_string() << ": "
                                                     << condition.utf8_string() << " " << message.utf8_string();
}

// What the toolkit warned of since the last test ended.
std::vector<std::string> g_toolkitWarnings;

GLogWriterOutput RecordToolkitWarnings(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer)
{
    if (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL)) {
        std::string domain = "?", message;
        for (gsize i = 0; i < count; ++i) {
            const std::string key = fields[i].key;
            const auto* value = static_cast<const char*>(fields[i].value);
            if (key == "GLIB_DOMAIN" && value)
                domain = value;
            else if (key == "MESSAGE" && value)
                message = fields[i].length < 0 ? std::string(value) : std::string(value, fields[i].length);
        }
        g_toolkitWarnings.push_back(domain + ((level & G_LOG_LEVEL_CRITICAL) ? " CRITICAL: " : " WARNING: ") + message);
    }
    return g_log_writer_default(level, fields, count, nullptr);
}

// Fails a test during which the toolkit warned (warnings from start-up count against the first).
class FailOnToolkitWarnings : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override
    {
        if (g_toolkitWarnings.empty())
            return;
        std::string shown;
        for (const std::string& warning : g_toolkitWarnings)
            shown += "\n  " + warning;
        g_toolkitWarnings.clear();
        ADD_FAILURE() << "the toolkit logged warnings:" << shown;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    // The windows read and write the user's settings; tests get a folder of their own, empty at
    // the start, so no setting of the machine's user changes what they see. GTK reads its
    // bookmarks there too, also as the ordinary user some saving tests become.
    std::optional<tavolen::test::TempFolder> configHome;
    try {
        configHome.emplace("tavolen-ui-config", std::filesystem::perms(0755));
        std::filesystem::create_directory(*configHome / "gtk-3.0");
    } catch (const std::exception& e) {
        fprintf(stderr, "cannot make a settings folder for the tests: %s\n", e.what());
        return 1;
    }
    setenv("XDG_CONFIG_HOME", configHome->path().c_str(), 1);
    g_log_set_writer_func(RecordToolkitWarnings, nullptr, nullptr);
    // Appended last, it hears of a test's end before the printer reports the result.
    testing::UnitTest::GetInstance()->listeners().Append(new FailOnToolkitWarnings);

    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "cannot start wxWidgets: is DISPLAY set?\n");
        return 1;
    }
    wxSetAssertHandler(FailTestOnAssert);
    wxTheApp->CallOnInit();
    int result = 0;
    {
        // The tests run as handlers of a running program do: with an active event loop, which
        // yielding, CallAfter and the modal dialogs' own loops rely on.
        wxGUIEventLoop loop;
        wxEventLoopActivator activate(&loop);
        result = RUN_ALL_TESTS();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
