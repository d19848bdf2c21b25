/*
 * Holds the main window's menu and keyboard shortcuts as constant tables. They are handed out as
 * spans over static arrays, so they stay valid as long as the program runs. Shortcuts carry the
 * ids of the main dialog's buttons or of menu items, so one command can be reached in several
 * ways.
 */
#include "res/MenuTemplate.h"

#include "res/ResourceIds.h"
#include "res/Strings.h"

namespace tavolen::res {
namespace {

using namespace text;

constexpr MenuItemTemplate kFileItems[] = {
    {ID_FILE_MAKE_WAVE, kMenuMakeWave},
    {ID_FILE_HISTORY, kMenuHistory},
    {0, nullptr},
    {ID_FILE_EXIT, kMenuExit},
};

// The three ear items and the two kinds of check each form a group where just one item has its
// second flag set: both ears, and the staircase.
constexpr MenuItemTemplate kSoundItems[] = {
    {ID_SOUND_VOLUME, kMenuVolume},
    {ID_SOUND_AUTO_CHANGE, kMenuAutoChange, true, true},
    {0, nullptr},
    {ID_SOUND_CONTINUOUS, kMenuContinuous},
    {ID_SOUND_SILENCE, kMenuSilence},
    {0, nullptr},
    {ID_SOUND_RESULTS, kMenuResults},
    {0, nullptr},
    {ID_SOUND_EAR_BOTH, kMenuEarBoth, true, true, true},
    {ID_SOUND_EAR_LEFT, kMenuEarLeft, true, false, true},
    {ID_SOUND_EAR_RIGHT, kMenuEarRight, true, false, true},
    {0, nullptr},
    {ID_SOUND_STAIRCASE_CHECK, kMenuStaircaseCheck, true, true, true},
    {ID_SOUND_PRECISE_CHECK, kMenuPreciseCheck, true, false, true},
};

constexpr MenuItemTemplate kHelpItems[] = {
    {ID_HELP_USAGE, kMenuUsage},
    {0, nullptr},
    {ID_HELP_ABOUT, kMenuAbout},
};

constexpr MenuPopupTemplate kMenu[] = {
    {kMenuFile, kFileItems},
    {kMenuSound, kSoundItems},
    {kMenuHelp, kHelpItems},
};

// Sets a character and leaves the key None; Key does the reverse, with Control off unless asked
// for.
constexpr AccelEntry Char(char c, int command)
{
    return {AccelKind::Character, c, AccelKey::None, false, command};
}
constexpr AccelEntry Key(AccelKey k, int command, bool control = false)
{
    return {AccelKind::Key, 0, k, control, command};
}

// Several entries may share a command: '-', '0' and '?' all give IDC_DONT_KNOW. Escape and Ctrl+X
// give IDOK, which is the Exit button in the main dialog, not ID_FILE_EXIT.
constexpr AccelEntry kAccel[] = {
    Char('+', IDC_START),
    Char('-', IDC_DONT_KNOW),
    Char('0', IDC_DONT_KNOW),
    Char('1', IDC_COUNT_1),
    Char('2', IDC_COUNT_2),
    Char('3', IDC_COUNT_3),
    Char('4', IDC_COUNT_4),
    Char('5', IDC_COUNT_5),
    Char('?', IDC_DONT_KNOW),
    Key(AccelKey::C, IDC_RESET),
    Key(AccelKey::Down, IDC_DOWN_100),
    Key(AccelKey::Escape, IDOK),
    Key(AccelKey::F1, ID_HELP_USAGE),
    Key(AccelKey::Home, IDC_SET_8K),
    Key(AccelKey::Left, IDC_DOWN_10),
    Key(AccelKey::PageDown, IDC_DOWN_1K),
    Key(AccelKey::PageUp, IDC_UP_1K),
    Key(AccelKey::Enter, IDC_START),
    Key(AccelKey::Right, IDC_UP_10),
    Key(AccelKey::Space, IDC_START),
    Key(AccelKey::G, ID_SOUND_RESULTS),
    Key(AccelKey::Up, IDC_UP_100),
    Key(AccelKey::X, IDOK, true),
};

}  // namespace

std::span<const MenuPopupTemplate> MainMenuTemplate()
{
    return kMenu;
}
std::span<const AccelEntry> MainAccelerators()
{
    return kAccel;
}

}  // namespace tavolen::res
