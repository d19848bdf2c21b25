/*
 * Keeps the menu's checked item and the frequency group's title in step with the ear under test,
 * taking both from one table row.
 */
#include "ui/EarChoice.h"

#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "ui/InterfaceLanguage.h"

namespace tavolen::ui {
namespace {

using namespace res;

struct EarChoice {
    Ear ear;
    int menuItem;
    const char* frequencyGroup;  // the group's title while this ear is under test
};

constexpr EarChoice kEarChoices[] = {
    {Ear::Both, ID_SOUND_EAR_BOTH, text::kFreqGroup},
    {Ear::Left, ID_SOUND_EAR_LEFT, text::kFreqGroupLeft},
    {Ear::Right, ID_SOUND_EAR_RIGHT, text::kFreqGroupRight},
};

const EarChoice& ChoiceFor(Ear ear)
{
    for (const EarChoice& choice : kEarChoices) {
        if (choice.ear == ear)
            return choice;
    }
    // An ear without a row is shown as the first one, so the row for Both has to stay at the top.
    return kEarChoices[0];
}

}  // namespace

void ShowEarChoice(CMenuStrip& menu, wxStaticBox* group, Ear ear)
{
    const EarChoice& choice = ChoiceFor(ear);
    menu.Check(choice.menuItem, true);
    if (group)
        group->SetLabel(Tr(choice.frequencyGroup));
}

}  // namespace tavolen::ui
