/*
 * Opens each secondary dialog modally over the main window: a dialog is built on the stack, its
 * fields are filled, and results are read from it once ShowModal has returned. Players and the
 * output's rate are handed over as callables, so a dialog can use them while it is open.
 */
#include "ui/SecondaryDialogs.h"

#include <utility>

#include "res/ResourceIds.h"
#include "ui/AboutDialog.h"
#include "ui/AnswerDialog.h"
#include "ui/HeadphonesDialog.h"
#include "ui/ToneFileDialog.h"
#include "ui/VolumeDialog.h"

namespace tavolen::ui {

// The parent and playToEar are kept as references and must outlive this object; the other two are
// its own.
SecondaryDialogs::SecondaryDialogs(wxWindow& parent, const EarPlayer& playToEar, Player earBound, OutputAsker output)
    : m_parent(parent),
      m_playToEar(playToEar),
      m_earBound(std::move(earBound)),
      m_output(std::move(output))
{}

SecondaryDialogs::VolumeChoice SecondaryDialogs::ChooseVolume(int volume) const
{
    CVolumeDialog dialog(&m_parent);
    dialog.m_volume = volume;
    dialog.m_play = m_earBound;
    dialog.m_outputRate = OutputRate();
    dialog.ShowModal();
    // The volume is taken however the dialog was closed, since ShowModal's result is not looked
    // at.
    return {dialog.m_volume, dialog.m_allocFailed != 0};
}

bool SecondaryDialogs::MakeToneFile(int volume) const
{
    CToneFileDialog dialog(&m_parent);
    dialog.m_volume = volume;
    dialog.m_play = m_earBound;
    dialog.m_outputRate = OutputRate();
    dialog.ShowModal();
    return !dialog.m_allocFailed;
}

bool SecondaryDialogs::ConfirmHeadphones(Ear ear, int volume) const
{
    CHeadphonesDialog dialog(&m_parent);
    dialog.m_ear = ear;
    dialog.m_volume = volume;
    // This dialog gets the player that takes an ear with each sound, as it is told which ear to
    // use.
    dialog.m_play = m_playToEar;
    dialog.m_outputRate = OutputRate();
    return dialog.ShowModal() == res::IDOK;
}

void SecondaryDialogs::ShowAnswer(int frequency, const std::string& message, const std::string& pattern) const
{
    CAnswerDialog dialog(&m_parent);
    dialog.m_frequency = frequency;
    dialog.m_message = wxString::FromUTF8(message);
    dialog.m_pattern = wxString::FromUTF8(pattern);
    dialog.ShowModal();
}

void SecondaryDialogs::ShowAbout() const
{
    CAboutDialog dialog(&m_parent);
    dialog.ShowModal();
}

// Asked when the dialog needs it, as the run asks before each question.
std::function<int()> SecondaryDialogs::OutputRate() const
{
    // The asker is copied into the closure, which therefore does not depend on this object. No
    // asker, or no description from it, gives a rate of 0.
    return [output = m_output] {
        const auto described = output ? output() : std::nullopt;
        return described ? static_cast<int>(described->rate) : 0;
    };
}

}  // namespace tavolen::ui
