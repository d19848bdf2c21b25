// When a sound the listener must hear cannot be played, each window shows the one stop-icon
// message; the main window's check does not count and asks no answer. A frequency the output
// cannot carry is refused the same way, with the output's rate named.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "MainWindowFixture.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "sound/PlayImage.h"
#include "tests/ui/ModalAnswers.h"
#include "ui/ToneFileDialog.h"
#include "ui/VolumeDialog.h"

namespace {

using namespace tavolen;
using namespace tavolen::test;

const std::string kMessage = res::text::kNoSoundOutput;
const std::string kCaption = res::text::kAppTitle;

class NoSoundMainWindow : public MainWindowTest {
protected:
    void OpenWithFailingOutput(int rate = 0)
    {
        CheckServices services = RecordingServices();
        services.play = [this, record = services.play](const WaveImage& image) {
            record(image);
            return outcome;
        };
        services.output = [rate]() -> std::optional<OutputDescription> {
            if (rate <= 0)
                return std::nullopt;
            return OutputDescription{static_cast<std::uint32_t>(rate), "Test output", false};
        };
        Open(9000, std::move(services));
    }

    // Runs the command, answering the message boxes it opens and recording them.
    void RunAnsweringBoxes(int id)
    {
        wxTEST_DIALOG(dialog->RunCommand(id), ExpectDialog<wxMessageDialog>([this](wxMessageDialog& box) {
                          boxes.push_back({box.GetMessage().utf8_string(), box.GetCaption().utf8_string(),
                                           box.GetMessageDialogStyle()});
                          stateDuringBox = CaptureState(*dialog);
                          return wxID_OK;
                      }));
    }

    PlayOutcome outcome = PlayOutcome::NoOutput;
    std::vector<ShownBox> boxes;
    WindowState stateDuringBox;
};

TEST_F(NoSoundMainWindow, StartShowsTheMessageAndTheFiguresStay)
{
    OpenWithFailingOutput();
    // One right answer first, so that there are figures to keep.
    outcome = PlayOutcome::Played;
    dialog->RunCommand(res::IDC_START);
    dialog->RunCommand(res::IDC_COUNT_1);
    const ui::PanelTexts before = dialog->Panel().Texts();
    ASSERT_EQ(before.rate, "100.0 %");

    for (PlayOutcome failure : {PlayOutcome::NoOutput, PlayOutcome::Broken}) {
        outcome = failure;
        boxes.clear();
        RunAnsweringBoxes(res::IDC_START);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, kMessage);
        EXPECT_EQ(boxes[0].caption, kCaption);
        EXPECT_EQ(boxes[0].style & wxICON_MASK, wxICON_STOP);
        EXPECT_FALSE(stateDuringBox.busyCursor);
        EXPECT_EQ(dialog->Panel().Texts(), before);
        EXPECT_EQ(dialog->Run()->state(), RunState::Idle);
        EXPECT_EQ(dialog->Run()->trials(), 1);
        for (int id : kAnswerButtons)
            EXPECT_FALSE(dialog->Control(id)->IsEnabled()) << id;
        EXPECT_TRUE(dialog->Control(res::IDC_START)->IsEnabled());
        for (int id : kIdleOnlyItems)
            EXPECT_TRUE(dialog->Menu().IsEnabled(id)) << id;
    }

    // No answer is pending; once the output is back the check goes on.
    const std::size_t sounds = played.size();
    dialog->RunCommand(res::IDC_COUNT_1);
    EXPECT_EQ(played.size(), sounds);
    outcome = PlayOutcome::Played;
    dialog->RunCommand(res::IDC_START);
    dialog->RunCommand(res::IDC_COUNT_1);
    EXPECT_EQ(dialog->Run()->trials(), 2);
    EXPECT_EQ(dialog->Panel().Texts().frequency, "12000 Hz");
}

TEST_F(NoSoundMainWindow, ContinuousToneAndSilenceShowTheMessage)
{
    OpenWithFailingOutput();
    for (int id : {res::ID_SOUND_CONTINUOUS, res::ID_SOUND_SILENCE}) {
        boxes.clear();
        RunAnsweringBoxes(id);
        ASSERT_EQ(boxes.size(), 1u) << id;
        EXPECT_EQ(boxes[0].text, kMessage);
        EXPECT_EQ(dialog->Run()->state(), RunState::Idle);
        EXPECT_TRUE(dialog->Menu().IsEnabled(id));
    }
}

TEST_F(NoSoundMainWindow, AFrequencyTheOutputCannotCarryIsRefusedWithItsRate)
{
    outcome = PlayOutcome::Played;
    OpenWithFailingOutput(44100);
    for (int id : {res::IDC_SET_16K, res::IDC_UP_1K, res::IDC_UP_1K, res::IDC_UP_1K, res::IDC_UP_1K, res::IDC_UP_1K,
                   res::IDC_UP_1K, res::IDC_UP_100})
        dialog->RunCommand(id);
    ASSERT_EQ(dialog->Run()->frequency(), 22100);
    const ui::PanelTexts before = dialog->Panel().Texts();
    for (int id : {res::IDC_START, res::ID_SOUND_CONTINUOUS}) {
        boxes.clear();
        RunAnsweringBoxes(id);
        ASSERT_EQ(boxes.size(), 1u) << id;
        EXPECT_EQ(boxes[0].text, "音声出力が 44100 Hz で動作しているため、この周波数の音は鳴らせません。\n"
                                 "鳴らせる周波数は 22050 Hz までです。");
        EXPECT_EQ(boxes[0].style & wxICON_MASK, wxICON_STOP);
    }
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(dialog->Panel().Texts(), before);
    EXPECT_EQ(dialog->Run()->state(), RunState::Idle);

    // 22000 Hz it carries.
    dialog->RunCommand(res::IDC_DOWN_100);
    dialog->RunCommand(res::IDC_START);
    EXPECT_EQ(played.size(), 1u);
    EXPECT_EQ(dialog->Run()->state(), RunState::AwaitingAnswer);
}

// A wireless output is named before the first question above 14 kHz of the run: No asks nothing,
// Yes goes on, and the next questions come without it. The results window names the output.
TEST_F(NoSoundMainWindow, AWirelessOutputIsNamedOnceBeforeTheFirstHighQuestion)
{
    outcome = PlayOutcome::Played;
    CheckServices services = RecordingServices();
    services.output = [] { return std::optional(OutputDescription{48000, "Wireless Headset", true}); };
    Open(9000, std::move(services));
    dialog->RunCommand(res::IDC_SET_16K);
    for (const int answer : {wxID_NO, wxID_YES}) {
        wxTEST_DIALOG(dialog->RunCommand(res::IDC_START), ExpectDialog<wxMessageDialog>([&](wxMessageDialog& box) {
                          boxes.push_back({box.GetMessage().utf8_string(), box.GetCaption().utf8_string(),
                                           box.GetMessageDialogStyle()});
                          return answer;
                      }));
        EXPECT_EQ(played.size(), answer == wxID_YES ? 1u : 0u);
    }
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].text.find("「Wireless Headset」"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(boxes[0].style & wxICON_MASK, wxICON_QUESTION);
    dialog->RunCommand(res::IDC_COUNT_1);
    dialog->RunCommand(res::IDC_START);
    EXPECT_EQ(played.size(), 3u) << "no second notice in the run";

    dialog->RunCommand(res::ID_SOUND_RESULTS);
    ASSERT_NE(dialog->ResultsWindow(), nullptr);
    EXPECT_EQ(dialog->ResultsWindow()->Run().output, "音声出力: Wireless Headset (48000 Hz)");
}

std::string Pactl(const std::string& arguments)
{
    std::string out;
    if (FILE* pipe = popen(("pactl " + arguments + " 2>/dev/null").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out.substr(0, out.find_first_of("\r\n"));
}

// The rate as playback reports it for a sink of the test sound server at 44100 Hz.
TEST_F(NoSoundMainWindow, ARealOutputAt44100RefusesWhatItCannotCarry)
{
    const std::string sink = "tavolen_ui_44100_" + std::to_string(getpid());
    const std::string module = Pactl("load-module module-null-sink sink_name=" + sink +
                                     " rate=44100 channels=1 format=s16le");
    if (module.empty())
        GTEST_SKIP() << "no test sound server; run under tests/with_services.sh";
    setenv("PULSE_SINK", sink.c_str(), 1);

    CheckServices services = RecordingServices();
    services.output = [] { return DescribeOutput(); };
    Open(9000, std::move(services));
    for (int id : {res::IDC_SET_16K, res::IDC_UP_1K, res::IDC_UP_1K, res::IDC_UP_1K, res::IDC_UP_1K, res::IDC_UP_1K,
                   res::IDC_UP_1K, res::IDC_UP_100})
        dialog->RunCommand(id);
    RunAnsweringBoxes(res::IDC_START);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("44100"), std::string::npos) << boxes[0].text;
    EXPECT_TRUE(played.empty());
    dialog->RunCommand(res::IDC_DOWN_100);
    dialog->RunCommand(res::IDC_START);
    EXPECT_EQ(played.size(), 1u) << "22000 Hz is carried";

    unsetenv("PULSE_SINK");
    Pactl("unload-module " + module);
}

// Clicks the button `id` of a dialog shown without a modal run.
void Click(wxWindow& dialog, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(dialog.FindWindow(id));
    dialog.FindWindow(id)->GetEventHandler()->ProcessEvent(event);
}

// Plays the volume dialog's sample sound, then the tone dialog's preview, through `player`, at
// the output rates given (0: none known); each dialog is shown without a modal run and closed.
void PlaySampleAndPreview(const Player& player, int volumeRate = 0, int toneRate = 0)
{
    auto* volume = new ui::CVolumeDialog(nullptr);
    volume->m_play = player;
    volume->m_outputRate = [volumeRate] { return volumeRate; };
    volume->Show();
    Click(*volume, res::IDC_PLAY_SAMPLE);
    volume->Destroy();
    auto* tone = new ui::CToneFileDialog(nullptr);
    tone->m_volume = 9000;
    tone->m_play = player;
    tone->m_outputRate = [toneRate] { return toneRate; };
    tone->Show();
    Click(*tone, res::IDC_TONE_PREVIEW);
    tone->Destroy();
    wxTheApp->ProcessIdle();  // deletes the destroyed windows
}

// The dialogs, shown without a modal run: the button plays, and a failure is the same message.
TEST(NoSoundDialogs, SampleSoundAndPreviewShowTheMessageOnlyWhenNothingPlayed)
{
    for (PlayOutcome outcome : {PlayOutcome::Played, PlayOutcome::NoOutput, PlayOutcome::Broken}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        const std::size_t expected = outcome == PlayOutcome::Played ? 0 : 1;
        ModalAnswers answers;
        PlaySampleAndPreview([outcome](const WaveImage&) { return outcome; });

        ASSERT_EQ(answers.boxes.size(), 2 * expected);
        for (const ShownBox& box : answers.boxes) {
            EXPECT_EQ(box.text, kMessage);
            EXPECT_EQ(box.caption, kCaption);
            EXPECT_EQ(box.style & wxICON_MASK, wxICON_STOP);
        }
    }
}

// The sample sound and the preview are made at the output's own rate, so no server resamples
// them; the file the tone dialog writes stays at 48000 Hz.
TEST(NoSoundDialogs, SampleSoundAndPreviewAreMadeAtTheOutputsRate)
{
    std::vector<std::uint32_t> rates;
    PlaySampleAndPreview(
        [&rates](const WaveImage& image) {
            rates.push_back(image.sampleRate());
            return PlayOutcome::Played;
        },
        44100, 96000);
    EXPECT_EQ(rates, (std::vector<std::uint32_t>{44100, 96000}));
}

TEST(NoSoundDialogs, APreviewTheOutputCannotCarryIsRefused)
{
    ModalAnswers answers;
    int plays = 0;
    auto* tone = new ui::CToneFileDialog(nullptr);
    tone->m_volume = 9000;
    tone->m_play = [&plays](const WaveImage&) {
        ++plays;
        return PlayOutcome::Played;
    };
    tone->m_outputRate = [] { return 44100; };
    tone->Show();
    for (const char* typed : {"22050.5", "22050"}) {
        tone->Control<wxTextCtrl>(res::IDC_TONE_FREQ)->SetValue(typed);
        Click(*tone, res::IDC_TONE_PREVIEW);
    }
    tone->Destroy();
    wxTheApp->ProcessIdle();  // deletes the destroyed window
    ASSERT_EQ(answers.boxes.size(), 1u);
    EXPECT_NE(answers.boxes[0].text.find("44100 Hz"), std::string::npos);
    EXPECT_EQ(plays, 1);
}

}  // namespace
