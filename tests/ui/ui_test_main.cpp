// Entry point of the window tests: starts wx on the virtual display, runs the tests inside it.
// Listing the tests needs no display, so test discovery works without one.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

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
    ADD_FAILURE_AT(file.utf8_string().c_str(), line)
        << "wx assertion failed in " << function.utf8_string() << ": " << condition.utf8_string() << " "
        << message.utf8_string();
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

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
