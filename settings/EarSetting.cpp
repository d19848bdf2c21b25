/*
 * Keeps the ear under test and the kind of check as words under two keys of the settings. One
 * table per setting serves both directions, WordFor when writing and ValueNamed when reading, so
 * the two cannot drift apart. Some functions work on settings text passed in, while the Load and
 * Save functions go through the stored settings.
 */
#include "settings/EarSetting.h"

#include "check/Words.h"
#include "settings/SettingsFile.h"

namespace tavolen::settings {
namespace {

constexpr std::string_view kEarKey = "ear";
constexpr std::string_view kCheckKindKey = "check";

// How a setting's value is written in the file.
constexpr Word<Ear> kEarWords[] = {{Ear::Both, "both"}, {Ear::Left, "left"}, {Ear::Right, "right"}};
// Renaming a word orphans saved settings: a stored "precise" would then load as Staircase.
constexpr Word<CheckKind> kCheckKindWords[] = {{CheckKind::Staircase, "staircase"}, {CheckKind::Precise, "precise"}};

}  // namespace

std::string_view EarWord(Ear ear)
{
    return WordFor(kEarWords, ear);
}

// Empty when no word matches, so the caller can tell that from a stored "both"; LoadEarSetting
// cannot.
std::optional<Ear> EarInSettings(std::string_view settings)
{
    return ValueNamed(kEarWords, ValueInSettings(settings, kEarKey));
}

std::string SettingsWithEar(std::string_view settings, Ear ear)
{
    return SettingsWithValue(settings, kEarKey, EarWord(ear));
}

Ear LoadEarSetting()
{
    return ValueNamed(kEarWords, LoadSettingValue(kEarKey)).value_or(Ear::Both);
}

bool SaveEarSetting(Ear ear)
{
    return SaveSettingValue(kEarKey, EarWord(ear));
}

std::string_view CheckKindWord(CheckKind kind)
{
    return WordFor(kCheckKindWords, kind);
}

std::optional<CheckKind> CheckKindInSettings(std::string_view settings)
{
    return ValueNamed(kCheckKindWords, ValueInSettings(settings, kCheckKindKey));
}

std::string SettingsWithCheckKind(std::string_view settings, CheckKind kind)
{
    return SettingsWithValue(settings, kCheckKindKey, CheckKindWord(kind));
}

CheckKind LoadCheckKindSetting()
{
    return ValueNamed(kCheckKindWords, LoadSettingValue(kCheckKindKey)).value_or(CheckKind::Staircase);
}

bool SaveCheckKindSetting(CheckKind kind)
{
    return SaveSettingValue(kCheckKindKey, CheckKindWord(kind));
}

}  // namespace tavolen::settings
