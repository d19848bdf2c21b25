#pragma once
// The ear setting, remembered between runs of the program in its settings file,
// $XDG_CONFIG_HOME/tavolen/settings.conf ($HOME/.config/... where XDG_CONFIG_HOME is unset, empty
// or not absolute). The file holds "key=value" lines; lines of other settings are kept as they
// are when the ear is written.

#include <optional>
#include <string>
#include <string_view>

#include "sound/Ear.h"

namespace tavolen::settings {

// The settings file for these variables' values (nullptr for an unset one); "" when neither
// names an absolute folder.
std::string SettingsFilePath(const char* xdgConfigHome, const char* home);
// The same for the environment of the process.
std::string SettingsFilePath();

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

}  // namespace tavolen::settings
