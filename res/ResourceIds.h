/*
 * Numbers that tie the dialog templates, the menu and accelerator tables and the string lookup to
 * the code that handles them. Templates carry control numbers, menu items and accelerators carry
 * command numbers, and LoadString takes an IDS_ number. Control numbers are unique only within one
 * dialog: 1021 is IDC_DOWN_100 in the main dialog and IDC_TONE_FREQ in the WAVE file dialog. A
 * control number therefore has to be read together with its dialog.
 */
#pragma once
// Every resource identifier of the program: dialog templates, controls, menu commands, strings,
// icons, menu and accelerator tables. The numbers are the program's own and do not change.

namespace tavolen::res {

// Standard command identifiers shared by every dialog.
inline constexpr int IDOK = 1;
// The tone file and volume templates give this number to a button without kVisible, so it is there
// for Esc but not seen.
inline constexpr int IDCANCEL = 2;
// Shared by labels and group boxes, seven of them in the volume dialog alone, so it cannot pick
// out one control.
inline constexpr int IDC_STATIC = -1;

// Dialog templates.
inline constexpr int IDD_ABOUT = 100;
inline constexpr int IDD_MAIN = 102;
inline constexpr int IDD_VOLUME = 129;
inline constexpr int IDD_ANSWER = 138;
inline constexpr int IDD_TONE_FILE = 143;
inline constexpr int IDD_HEADPHONES = 146;
inline constexpr int IDD_HISTORY = 150;

// Icons, menu and accelerator table.
inline constexpr int IDI_SMALL = 128;
inline constexpr int IDR_MAIN_MENU = 137;
inline constexpr int IDI_APP = 141;
inline constexpr int IDR_ACCEL = 144;

// Main dialog.
inline constexpr int IDC_START = 1005;
inline constexpr int IDC_COUNT_1 = 1007;
inline constexpr int IDC_COUNT_2 = 1008;
// The five answer buttons are consecutive: number - IDC_COUNT_1 + 1 is the count, here 1009 - 1007
// + 1 = 3.
inline constexpr int IDC_COUNT_3 = 1009;
inline constexpr int IDC_COUNT_4 = 1010;
inline constexpr int IDC_COUNT_5 = 1011;
inline constexpr int IDC_DONT_KNOW = 1012;
inline constexpr int IDC_RESET = 1013;
inline constexpr int IDC_UP_1K = 1014;
// The step buttons are not one run: after 1014 they go on at 1019, and 1015, 1016 and 1018 belong
// to other dialogs.
inline constexpr int IDC_DOWN_1K = 1019;
inline constexpr int IDC_UP_100 = 1020;
inline constexpr int IDC_DOWN_100 = 1021;
inline constexpr int IDC_UP_10 = 1022;
inline constexpr int IDC_DOWN_10 = 1023;
inline constexpr int IDC_SET_8K = 1024;
inline constexpr int IDC_SET_16K = 1025;
inline constexpr int IDC_FREQ_GROUP = 1026;
inline constexpr int IDC_ESTIMATE = 1027;

// Speaker volume dialog.
inline constexpr int IDC_PLAY_SAMPLE = 1000;
inline constexpr int IDC_VOLUME_SLIDER = 1004;
inline constexpr int IDC_VOLUME_EDIT = 1018;

// Answer dialog.
inline constexpr int IDC_ANSWER_TEXT = 1015;
inline constexpr int IDC_PATTERN_TEXT = 1016;

// WAVE file dialog.
inline constexpr int IDC_TONE_FREQ = 1021;
inline constexpr int IDC_TONE_SAVE = 1022;
inline constexpr int IDC_TONE_PREVIEW = 1023;
inline constexpr int IDC_TONE_FADE = 1024;

// Headphones notice.
inline constexpr int IDC_EAR_INTRO = 1030;
inline constexpr int IDC_PLAY_LEFT_RIGHT = 1031;

// About dialog.
inline constexpr int IDC_VERSION_TEXT = 1018;
inline constexpr int IDC_WEB_LINK = 1020;

// Results window.
inline constexpr int IDC_RESULTS_SAVE_PNG = 1040;
inline constexpr int IDC_RESULTS_SAVE_SVG = 1041;
inline constexpr int IDC_RESULTS_CLOSE = 1042;

// History window.
inline constexpr int IDC_HISTORY_PLOT = 1030;
inline constexpr int IDC_HISTORY_RUNS = 1031;
inline constexpr int IDC_HISTORY_ANSWERS = 1032;
inline constexpr int IDC_HISTORY_DELETE = 1033;
inline constexpr int IDC_HISTORY_DELETE_ALL = 1034;
inline constexpr int IDC_HISTORY_EXPORT_SELECTED = 1035;
inline constexpr int IDC_HISTORY_EXPORT_ALL = 1036;
inline constexpr int IDC_HISTORY_STATUS = 1037;

// Menu commands.
inline constexpr int ID_SOUND_VOLUME = 32771;
inline constexpr int ID_SOUND_AUTO_CHANGE = 32772;
inline constexpr int ID_SOUND_CONTINUOUS = 32773;
inline constexpr int ID_SOUND_SILENCE = 32775;
inline constexpr int ID_FILE_EXIT = 32776;
inline constexpr int ID_HELP_ABOUT = 32777;
inline constexpr int ID_HELP_USAGE = 32778;
inline constexpr int ID_FILE_MAKE_WAVE = 32779;
// Commands are not grouped by menu: the Help command 32778 lies between the File commands 32776
// and 32779, so a range test cannot tell the menu.
inline constexpr int ID_FILE_HISTORY = 32780;
inline constexpr int ID_SOUND_EAR_BOTH = 32781;
inline constexpr int ID_SOUND_EAR_LEFT = 32782;
inline constexpr int ID_SOUND_EAR_RIGHT = 32783;
inline constexpr int ID_SOUND_RESULTS = 32784;
inline constexpr int ID_SOUND_STAIRCASE_CHECK = 32785;
inline constexpr int ID_SOUND_PRECISE_CHECK = 32786;

// String table.
inline constexpr int IDS_APP_TITLE = 1001;
inline constexpr int IDS_VOLUME_TITLE = 1002;
inline constexpr int IDS_OUT_OF_MEMORY = 1003;
inline constexpr int IDS_WEB_ADDRESS = 1004;
// Also the number of IDC_START; string numbers and control numbers are looked up separately.
inline constexpr int IDS_WRITE_FAILED = 1005;
inline constexpr int IDS_NO_SOUND_OUTPUT = 1006;

}  // namespace tavolen::res
