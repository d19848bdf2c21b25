// One ear at a time in the main window: the Sound menu's ear, remembered across a restart and
// shown over the frequency; a new ear starts a new run, asking first when the run has begun; the
// headphones notice before the first question of a one-ear run; every sound to the run's ear.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/statbox.h>

#include "SettingsMainWindowFixture.h"
#include "history/HistoryStore.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "settings/EarSetting.h"
#include "ui/HeadphonesDialog.h"
#include "ui/InterfaceLanguage.h"
#include "ui/ToneFileDialog.h"

namespace tavolen::test {
namespace {

namespace fs = std::filesystem;

const char* Name(Ear ear)
{
    return ear == Ear::Both ? "both" : ear == Ear::Left ? "left" : "right";
}

struct EarItem {
    Ear ear;
    int item;
    const char* group;
};
constexpr EarItem kEarItems[] = {
    {Ear::Both, res::ID_SOUND_EAR_BOTH, res::text::kFreqGroup},
    {Ear::Left, res::ID_SOUND_EAR_LEFT, res::text::kFreqGroupLeft},
    {Ear::Right, res::ID_SOUND_EAR_RIGHT, res::text::kFreqGroupRight},
};

class MainEarsTest : public SettingsMainWindowTest {
protected:
    // The ear as the window, its run, its menu and the frequency group all show it.
    void ExpectEar(Ear ear)
    {
        SCOPED_TRACE(Name(ear));
        EXPECT_EQ(dialog->CurrentEar(), ear);
        EXPECT_EQ(dialog->Run()->ear(), ear);
        for (const EarItem& e : kEarItems) {
            EXPECT_EQ(dialog->Menu().IsChecked(e.item), e.ear == ear) << Name(e.ear);
            if (e.ear == ear) {
                const wxStaticBox* group = dialog->Control<wxStaticBox>(res::IDC_FREQ_GROUP);
                EXPECT_EQ(Utf8(group->GetLabel()), Utf8(ui::Tr(e.group)));
                // The title fits its box, with room for the box's corners.
                EXPECT_LT(dialog->GetTextExtent(group->GetLabel()).x + 2 * dialog->GetCharWidth(), group->GetSize().x);
            }
        }
    }
    void Choose(Ear ear)
    {
        for (const EarItem& e : kEarItems) {
            if (e.ear == ear) {
                ASSERT_TRUE(dialog->Menu().Activate(e.item));
            }
        }
    }
    // One check answered right (the default draws give one tone).
    void AnswerOneRight()
    {
        dialog->RunCommand(res::IDC_START);
        dialog->RunCommand(res::IDC_COUNT_1);
    }
    // A start that shows the headphones notice, answered with `result`.
    void StartThroughNotice(int result, Ear expected = Ear::Left)
    {
        int shown = 0;
        wxTEST_DIALOG(dialog->RunCommand(res::IDC_START),
                      ExpectDialog<ui::CHeadphonesDialog>([&](ui::CHeadphonesDialog& d) {
                          ++shown;
                          EXPECT_EQ(d.m_ear, expected);
                          EXPECT_EQ(d.m_volume, dialog->Run()->volume());
                          return result;
                      }));
        EXPECT_EQ(shown, 1);
    }
};

TEST_F(MainEarsTest, TheEarIsRememberedAcrossARestartAndShownOverTheFrequency)
{
    Open();
    ExpectEar(Ear::Both);
    Choose(Ear::Left);
    ExpectEar(Ear::Left);
    EXPECT_NE(SettingsText().find("ear=left\n"), std::string::npos);

    Restart();
    ExpectEar(Ear::Left);
    Choose(Ear::Right);
    ExpectEar(Ear::Right);
    Choose(Ear::Both);
    ExpectEar(Ear::Both);
    EXPECT_NE(SettingsText().find("ear=both\n"), std::string::npos);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(MainEarsTest, ANewEarAsksFirstWhenTheRunHasBegunAndNoKeepsTheRun)
{
    struct Case {
        const char* name;
        std::function<void()> begin;
        bool asks;
    };
    const Case cases[] = {
        {"nothing asked yet", [] {}, false},
        {"frequency moved by hand", [this] { dialog->RunCommand(res::IDC_UP_1K); }, false},
        {"one answer", [this] { AnswerOneRight(); }, true},
        {"question pending", [this] { dialog->RunCommand(res::IDC_START); }, true},
        // The rate is cleared by a manual change; what was heard is not.
        {"answer, then +10 Hz",
         [this] {
             AnswerOneRight();
             dialog->RunCommand(res::IDC_UP_10);
         },
         true},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog->RunCommand(res::IDC_RESET);
        Choose(Ear::Both);
        c.begin();
        const int frequency = dialog->Run()->frequency();
        const int highest = dialog->Run()->highest();
        const RunState state = dialog->Run()->state();
        boxes.boxes.clear();

        if (c.asks) {
            boxes.Queue(wxID_NO);
            Choose(Ear::Left);
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].text, Utf8(ui::Tr(res::text::kEarChangeQuestion)));
            EXPECT_TRUE(boxes.boxes[0].style & wxYES_NO);
            // No keeps the ear and the run as they were.
            ExpectEar(Ear::Both);
            EXPECT_EQ(dialog->Run()->frequency(), frequency);
            EXPECT_EQ(dialog->Run()->highest(), highest);
            EXPECT_EQ(dialog->Run()->state(), state);
            boxes.Queue(wxID_YES);
        }
        Choose(Ear::Left);
        EXPECT_EQ(boxes.boxes.size(), c.asks ? 2u : 0u);
        ExpectEar(Ear::Left);
        EXPECT_EQ(dialog->Run()->frequency(), 8000);
        EXPECT_EQ(dialog->Run()->highest(), 0);
        EXPECT_EQ(dialog->Run()->trials(), 0);
        EXPECT_EQ(dialog->Run()->state(), RunState::Idle);
        EXPECT_EQ(dialog->Panel().Texts(), forms::FormatPanelTexts(8000, 0, 0, 0));
    }
    // Choosing the ear already in use is no change at all.
    dialog->RunCommand(res::IDC_RESET);
    Choose(Ear::Both);
    AnswerOneRight();
    boxes.boxes.clear();
    Choose(Ear::Both);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(dialog->Run()->trials(), 1);
}

TEST_F(MainEarsTest, TheHeadphonesNoticeComesOnceAtTheStartOfEachOneEarRun)
{
    Open();
    // Both ears: no notice (an unexpected dialog would fail the test).
    dialog->RunCommand(res::IDC_START);
    dialog->RunCommand(res::IDC_COUNT_1);
    ASSERT_EQ(played.size(), 2u);

    boxes.Queue(wxID_YES);
    Choose(Ear::Left);
    played.clear();
    StartThroughNotice(res::IDOK);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].size, kTwoSecondImage);
    dialog->RunCommand(res::IDC_COUNT_1);
    // The second question of the run comes without it, even after a manual frequency change.
    dialog->RunCommand(res::IDC_UP_10);
    dialog->RunCommand(res::IDC_START);
    EXPECT_EQ(played.size(), 3u);
    dialog->RunCommand(res::IDC_COUNT_1);

    // Start over is a new run. A notice closed without starting asks nothing and comes again.
    dialog->RunCommand(res::IDC_RESET);
    played.clear();
    StartThroughNotice(res::IDCANCEL);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(dialog->Run()->state(), RunState::Idle);
    EXPECT_EQ(dialog->Run()->trials(), 0);
    StartThroughNotice(res::IDOK);
    EXPECT_EQ(played.size(), 1u);

    // A new ear is a new run.
    boxes.Queue(wxID_YES);
    Choose(Ear::Right);
    StartThroughNotice(res::IDOK, Ear::Right);
    EXPECT_EQ(played.size(), 2u);

    // The ear remembered from the last time begins its run with the notice too.
    Restart();
    StartThroughNotice(res::IDOK, Ear::Right);
}

TEST_F(MainEarsTest, EachRunIsKeptInTheHistoryWithItsEar)
{
    const fs::path path = fs::path(std::getenv("XDG_CONFIG_HOME")) / "ears-history.sqlite3";
    fs::remove(path);
    Open();
    dialog->History().UseFileAt(path.string());
    Choose(Ear::Left);
    StartThroughNotice(res::IDOK);
    dialog->RunCommand(res::IDC_COUNT_1);
    // Changing the ear ends the left-ear run; the next answer begins one for the right ear.
    boxes.Queue(wxID_YES);
    Choose(Ear::Right);
    StartThroughNotice(res::IDOK, Ear::Right);
    dialog->RunCommand(res::IDC_COUNT_1);
    AnswerOneRight();
    boxes.Queue(wxID_YES);
    Choose(Ear::Both);
    AnswerOneRight();

    const std::vector<history::RunSummary> runs = history::HistoryStore(path.string()).ListRuns();
    fs::remove(path);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[2].setting.ear, "left");
    EXPECT_EQ(runs[2].answers, 1);
    EXPECT_EQ(runs[1].setting.ear, "right");
    EXPECT_EQ(runs[1].answers, 2);
    EXPECT_EQ(runs[0].setting.ear, "both");
}

TEST_F(MainEarsTest, EverySoundOfTheWindowAndItsDialogsGoesToTheEarOfTheRun)
{
    struct EarPlay {
        std::size_t size;
        Ear ear;
    };
    std::vector<EarPlay> plays;
    CheckServices services = RecordingServices();
    services.play = nullptr;  // the window's own, through m_playToEar
    dialog = new ui::CMainDialog(std::move(services));
    dialog->m_playToEar = [&](const WaveImage& image, Ear ear) {
        plays.push_back({image.size(), ear});
        return PlayOutcome::Played;
    };
    WaveImage probe = WaveImage::Allocate(kSampleSoundCapacity);
    WriteWaveHeader(probe, 10);
    // The start-up volume dialog's sample goes to the remembered ear: both, on a first run.
    wxTEST_DIALOG(dialog->Initialise(), ExpectDialog<ui::CVolumeDialog>([&](ui::CVolumeDialog& d) {
                      d.m_play(probe);
                      return res::IDOK;
                  }));
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].ear, Ear::Both);

    Choose(Ear::Right);
    plays.clear();
    StartThroughNotice(res::IDOK, Ear::Right);
    dialog->RunCommand(res::IDC_COUNT_1);
    ASSERT_TRUE(dialog->Menu().Activate(res::ID_SOUND_CONTINUOUS));
    wxTEST_DIALOG(dialog->Menu().Activate(res::ID_SOUND_VOLUME),
                  ExpectDialog<ui::CVolumeDialog>([&](ui::CVolumeDialog& d) {
                      d.m_play(probe);
                      return res::IDOK;
                  }));
    wxTEST_DIALOG(dialog->Menu().Activate(res::ID_FILE_MAKE_WAVE),
                  ExpectDialog<ui::CToneFileDialog>([&](ui::CToneFileDialog& d) {
                      d.m_play(probe);
                      return res::IDCANCEL;
                  }));
    const std::size_t sizes[] = {kTwoSecondImage, kChimeImage, kTwoSecondImage, probe.size(), probe.size()};
    ASSERT_EQ(plays.size(), std::size(sizes));
    for (std::size_t i = 0; i < plays.size(); ++i) {
        EXPECT_EQ(plays[i].size, sizes[i]) << "play " << i;
        EXPECT_EQ(plays[i].ear, Ear::Right) << "play " << i;
    }
}

TEST_F(MainEarsTest, AnEarThatCannotBeRememberedIsToldAndStillUsed)
{
    const std::string configHome = std::getenv("XDG_CONFIG_HOME");
    const fs::path plain = fs::path(configHome) / "plain-file";
    std::ofstream(plain) << "";
    setenv("XDG_CONFIG_HOME", (plain / "config").c_str(), 1);
    Open();
    Choose(Ear::Left);
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    fs::remove(plain);

    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, Utf8(ui::Tr(res::text::kEarSaveFailed)));
    EXPECT_TRUE(boxes.boxes[0].style & wxICON_STOP);
    ExpectEar(Ear::Left);
}

}  // namespace
}  // namespace tavolen::test
