#pragma once
// The ear under test and the kind of check, remembered between runs of the program as the "ear"
// and "check" lines of its settings file (SettingsFile.h).

#include <optional>
#include <string>
#include <string_view>

#include "check/CheckRun.h"
#include "settings/SettingsFile.h"
#include "sound/Ear.h"

namespace tavolen::settings {

// The word that names `ear` in the settings file and the history: "both", "left" or "right".
std::string_view EarWord(Ear ear);

// The ear the settings text names; nothing when it names none or an unknown one. The last
// "ear=" line counts.
std::optional<Ear> EarInSettings(std::string_view settings);
// The settings text with its ear set to `ear`, every other line as it was.
std::string SettingsWithEar(std::string_view settings, Ear ear);

// The ear of the settings file; Both when the file is missing, unreadable or names no ear, or
// cannot be read within a short deadline. Never fails.
Ear LoadEarSetting();
// Writes the ear into the settings file, creating its folder; false when that could not be done
// within a short deadline. The file is replaced whole or not at all.
bool SaveEarSetting(Ear ear);

// The same for the kind of check ("check=staircase" or "check=precise"); the staircase when the
// file names none.
std::string_view CheckKindWord(CheckKind kind);
std::optional<CheckKind> CheckKindInSettings(std::string_view settings);
std::string SettingsWithCheckKind(std::string_view settings, CheckKind kind);
CheckKind LoadCheckKindSetting();
bool SaveCheckKindSetting(CheckKind kind);

}  // namespace tavolen::settings
