#pragma once
// The WAVE file dialog shown (not modally) on the virtual display, with its player and save dialog
// replaced: the preview records the image, the save dialog answers with queued paths.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "res/ResourceIds.h"
#include "sound/CheckSounds.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/ModalAnswers.h"
#include "ui/ToneFileDialog.h"

namespace tavolen::test {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

inline constexpr std::size_t kFileBytes = 192044;

inline Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const fs::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

inline Bytes Tone(double f, int volume, bool fade)
{
    WaveImage image = WaveImage::Allocate(kTwoSecondCapacity);
    BuildContinuousTone(image, f, volume, fade);
    return {image.bytes().begin(), image.bytes().end()};
}

inline std::vector<std::string> Listing(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What the dialog showed the save dialog with.
struct SaveDialogSeen {
    std::string title, wildcard, folder, name;
    int filterIndex = -1;
    long style = 0;
};

class ToneFileDialogTest : public testing::Test {
protected:
    void SetUp() override { Open(); }

    void TearDown() override
    {
        dialog->Destroy();
        wxTheApp->ProcessIdle();  // deletes the destroyed windows
    }

    void Open()
    {
        dialog = new ui::CToneFileDialog(nullptr);
        dialog->m_volume = 9000;
        dialog->m_play = [this](const WaveImage& image) {
            played.emplace_back(image.bytes().begin(), image.bytes().end());
            busyWhilePlaying = wxIsBusy();
            return PlayOutcome::Played;
        };
        dialog->m_runSaveDialog = [this](const ui::SaveDialogFields& d) {
            seen.push_back({d.message.utf8_string(), d.wildcard.utf8_string(), d.directory.utf8_string(),
                            d.filename.utf8_string(), d.filterIndex, d.style});
            if (chosen.empty())
                return wxString();
            const std::string path = chosen.front();
            chosen.erase(chosen.begin());
            return wxString::FromUTF8(path);
        };
        dialog->Show();  // runs the initialisation, as ShowModal does
    }

    void Type(const std::string& text)
    {
        dialog->Control<wxTextCtrl>(res::IDC_TONE_FREQ)->SetValue(wxString::FromUTF8(text));
    }

    void Click(int id)
    {
        wxWindow* control = dialog->FindWindow(id);
        wxCommandEvent event(id == res::IDC_TONE_FADE ? wxEVT_CHECKBOX : wxEVT_BUTTON, id);
        event.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(event);
    }

    // Saves with the save dialog answering `path` (several answers when it is asked again).
    void SaveAs(std::vector<std::string> paths)
    {
        chosen = std::move(paths);
        Click(res::IDC_TONE_SAVE);
    }

    ModalAnswers boxes;
    ui::CToneFileDialog* dialog = nullptr;
    // Open to all: some saving tests save as an ordinary user inside it.
    const TempFolder temp{"tavolen-tone", fs::perms(0755)};
    const fs::path folder = temp.path();
    std::vector<Bytes> played;
    bool busyWhilePlaying = false;
    std::vector<std::string> chosen;
    std::vector<SaveDialogSeen> seen;
};

}  // namespace tavolen::test
