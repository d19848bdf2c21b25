#pragma once
// The main window over its settings file, as the program is run again and again: each test starts
// from no settings file, as on a first run, and can close the window and open a new one.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "settings/EarSetting.h"
#include "tests/ui/ModalAnswers.h"

namespace tavolen::test {

class SettingsMainWindowTest : public MainWindowTest {
protected:
    void SetUp() override { std::filesystem::remove(settings::SettingsFilePath()); }

    // Closes the window, waits until it is gone and opens a new one, as a new run of the program.
    void Restart()
    {
        dialog->Hide();
        wxWindow* const gone = dialog;
        dialog->Destroy();
        dialog = nullptr;
        ASSERT_TRUE(WaitFor([gone] { return !wxTopLevelWindows.Find(gone); }));
        Open();
    }

    std::string SettingsText()
    {
        std::ifstream in(settings::SettingsFilePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ModalAnswers boxes;
};

}  // namespace tavolen::test
