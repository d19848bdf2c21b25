#pragma once
// The program's settings file, $XDG_CONFIG_HOME/tavolen/settings.conf ($HOME/.config/... where
// XDG_CONFIG_HOME is unset, empty or not absolute): "key=value" lines, read and rewritten one key
// at a time, every other line kept as it is. Blanks around keys and values do not count; of
// several lines for one key the last counts.

#include <optional>
#include <string>
#include <string_view>

namespace tavolen::settings {

// The settings file for these variables' values (nullptr for an unset one); "" when neither
// names an absolute folder.
std::string SettingsFilePath(const char* xdgConfigHome, const char* home);
// The same for the environment of the process.
std::string SettingsFilePath();

// The value of the last `key` line of the settings text; nothing when there is none.
std::optional<std::string_view> ValueInSettings(std::string_view settings, std::string_view key);
// The settings text with its `key` line set to `value` (the first such line, the others gone, or
// a new line at the end), every other line as it was; a new text starts with a header line.
std::string SettingsWithValue(std::string_view settings, std::string_view key, std::string_view value);

// The value of `key` in the settings file; nothing when the file is missing, unreadable or
// holds none, or cannot be read within a short deadline. Never fails.
std::optional<std::string> LoadSettingValue(std::string_view key);
// Sets `key` to `value` in the settings file, creating its folder; false when that could not be
// done within a short deadline. The file is replaced whole or not at all, and a file that is there
// but cannot be read is left as it is.
bool SaveSettingValue(std::string_view key, std::string_view value);

}  // namespace tavolen::settings
