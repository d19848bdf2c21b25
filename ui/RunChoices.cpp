/*
 * Connects the ear and kind items of the Sound menu to the check run through two tables of
 * choices. A chosen item is looked up by its id, the run is asked to change, the window is set
 * from what the run then reports, and an actual change is saved. ShowRunChoices does the display
 * step alone, without changing or saving anything.
 */
#include "ui/RunChoices.h"

#include <wx/statbox.h>

#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "settings/EarSetting.h"
#include "ui/InterfaceLanguage.h"
#include "ui/MessageBox.h"

namespace tavolen::ui {
namespace {

using namespace res;

struct EarChoice {
    Ear ear;
    int menuItem;
    const char* frequencyGroup;  // the group's title while this ear is under test
};

// The first entry is also what ShowEar falls back on for an ear not in the table.
constexpr EarChoice kEarChoices[] = {
    {Ear::Both, ID_SOUND_EAR_BOTH, text::kFreqGroup},
    {Ear::Left, ID_SOUND_EAR_LEFT, text::kFreqGroupLeft},
    {Ear::Right, ID_SOUND_EAR_RIGHT, text::kFreqGroupRight},
};

struct KindChoice {
    CheckKind kind;
    int menuItem;
};

constexpr KindChoice kKindChoices[] = {
    {CheckKind::Staircase, ID_SOUND_STAIRCASE_CHECK},
    {CheckKind::Precise, ID_SOUND_PRECISE_CHECK},
};

// Returns a pointer into the table itself, or nullptr when nothing matches; the tables are static,
// so it stays valid.
template <class Choice, std::size_t N, class Match>
const Choice* Find(const Choice (&choices)[N], Match match)
{
    for (const Choice& choice : choices) {
        if (match(choice))
            return &choice;
    }
    return nullptr;
}

void ShowEar(CTemplateDialog& window, CMenuStrip& menu, Ear ear)
{
    const EarChoice* choice = Find(kEarChoices, [ear](const EarChoice& c) { return c.ear == ear; });
    if (!choice)
        choice = &kEarChoices[0];
    menu.Check(choice->menuItem, true);
    if (auto* group = window.Control<wxStaticBox>(IDC_FREQ_GROUP))
        group->SetLabel(Tr(choice->frequencyGroup));
}

void ShowKind(CMenuStrip& menu, CheckKind kind)
{
    // Unlike ShowEar there is no fallback: a kind not in the table leaves the menu as it is.
    if (const KindChoice* choice = Find(kKindChoices, [kind](const KindChoice& c) { return c.kind == kind; }))
        menu.Check(choice->menuItem, true);
}

void ChooseEar(CTemplateDialog& window, CMenuStrip& menu, CheckRun& run, Ear ear)
{
    const bool changed = run.ChangeEar(ear);
    // Uses run.ear(), not the requested ear: if Left is picked but the run stays on Both, the
    // check goes back to Both.
    ShowEar(window, menu, run.ear());
    // A failed save does not undo the change; the run keeps the new ear.
    if (changed && !settings::SaveEarSetting(ear))
        ShowNotice(&window, Notice::Stop, Tr(text::kEarSaveFailed));
}

void ChooseKind(CTemplateDialog& window, CMenuStrip& menu, CheckRun& run, CheckKind kind)
{
    const bool changed = run.ChangeKind(kind);
    ShowKind(menu, run.kind());
    if (changed && !settings::SaveCheckKindSetting(kind))
        ShowNotice(&window, Notice::Stop, Tr(text::kKindSaveFailed));
}

}  // namespace

bool ChooseFromSoundMenu(CTemplateDialog& window, CMenuStrip& menu, CheckRun& run, int id)
{
    // Generic, so one test serves both tables: each choice type has a menuItem.
    const auto sameItem = [id](const auto& choice) { return choice.menuItem == id; };
    if (const EarChoice* ear = Find(kEarChoices, sameItem)) {
        ChooseEar(window, menu, run, ear->ear);
        return true;
    }
    if (const KindChoice* kind = Find(kKindChoices, sameItem)) {
        ChooseKind(window, menu, run, kind->kind);
        return true;
    }
    return false;
}

void ShowRunChoices(CTemplateDialog& window, CMenuStrip& menu, const CheckRun& run)
{
    ShowEar(window, menu, run.ear());
    ShowKind(menu, run.kind());
}

}  // namespace tavolen::ui
