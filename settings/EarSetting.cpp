#include "settings/EarSetting.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <vector>

#include "forms/SafeFile.h"
#include "settings/Deadline.h"

namespace tavolen::settings {
namespace {

constexpr char kFolderName[] = "tavolen";
constexpr char kFileName[] = "settings.conf";
constexpr char kHeader[] = "# Tavolen settings\n";
constexpr std::string_view kEarKey = "ear";
constexpr std::string_view kCheckKindKey = "check";
// A settings file is a few lines; anything much larger is not one of ours.
constexpr std::size_t kMaxFileSize = 64 * 1024;
constexpr std::chrono::milliseconds kReadDeadline{2000};
constexpr std::chrono::milliseconds kWriteDeadline{3000};

struct EarName {
    Ear ear;
    std::string_view name;
};
constexpr EarName kEarNames[] = {{Ear::Both, "both"}, {Ear::Left, "left"}, {Ear::Right, "right"}};

struct CheckKindName {
    CheckKind kind;
    std::string_view name;
};
constexpr CheckKindName kCheckKindNames[] = {{CheckKind::Staircase, "staircase"}, {CheckKind::Precise, "precise"}};

std::string_view Trim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The value of a "key=value" line for `key`, or nothing when the line sets another key.
std::optional<std::string_view> ValueFor(std::string_view line, std::string_view key)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || Trim(line.substr(0, equals)) != key)
        return std::nullopt;
    return Trim(line.substr(equals + 1));
}

template <class Visit>
void ForEachLine(std::string_view text, Visit visit)
{
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        visit(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

bool IsAbsolute(const char* folder)
{
    return folder && folder[0] == '/';
}

// The file's text; nothing when it is missing, unreadable, not a plain file or too large. A FIFO
// or device in its place is opened without blocking and then refused.
std::optional<std::string> ReadSmallFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> text;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) <= kMaxFileSize) {
        std::string content;
        char buffer[4096];
        for (;;) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 || content.size() + static_cast<std::size_t>(got) > kMaxFileSize)
                break;
            if (got == 0) {
                text = std::move(content);
                break;
            }
            content.append(buffer, static_cast<std::size_t>(got));
        }
    }
    close(fd);
    return text;
}

// mkdir -p, new folders private to the user as the XDG layout asks.
bool MakeFolders(const std::string& folder)
{
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string prefix = folder.substr(0, slash);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    struct stat st {};
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string SettingsFilePath(const char* xdgConfigHome, const char* home)
{
    std::string folder;
    if (IsAbsolute(xdgConfigHome))
        folder = xdgConfigHome;
    else if (IsAbsolute(home))
        folder = std::string(home) + "/.config";
    else
        return {};
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder + "/" + kFolderName + "/" + kFileName;
}

std::string SettingsFilePath()
{
    return SettingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

namespace {

// The entry of `names` that the last "key=" line names; nullptr when it names none or an unknown one.
template <class Name, std::size_t N>
const Name* NamedInSettings(std::string_view settings, std::string_view key, const Name (&names)[N])
{
    const Name* found = nullptr;
    ForEachLine(settings, [&](std::string_view line) {
        const auto value = ValueFor(line, key);
        if (!value)
            return;
        found = nullptr;
        for (const Name& known : names) {
            if (*value == known.name)
                found = &known;
        }
    });
    return found;
}

// The settings text with its `key` line set to `value`, every other line as it was.
std::string SettingsWithValue(std::string_view settings, std::string_view key, std::string_view value)
{
    const std::string keyLine = std::string(key) + "=" + std::string(value);

    std::string text;
    bool written = false;
    ForEachLine(settings, [&](std::string_view line) {
        if (ValueFor(line, key)) {
            if (written)
                return;
            text += keyLine;
            written = true;
        } else {
            text += line;
        }
        text += '\n';
    });
    if (text.empty())
        text = kHeader;
    if (!written)
        text += keyLine + "\n";
    return text;
}

// The settings file's text within the read deadline, or nothing.
std::optional<std::string> ReadSettings()
{
    const std::string path = SettingsFilePath();
    if (path.empty())
        return std::nullopt;
    const auto text = CallWithDeadline<std::optional<std::string>>([path] { return ReadSmallFile(path); },
                                                                   kReadDeadline);
    return text ? *text : std::nullopt;
}

// Rewrites the settings file with `change` applied to its text, within the write deadline.
bool WriteSettings(std::function<std::string(std::string_view)> change)
{
    const std::string path = SettingsFilePath();
    if (path.empty())
        return false;
    const auto saved = CallWithDeadline<bool>(
        [path, change = std::move(change)] {
            if (!MakeFolders(path.substr(0, path.rfind('/'))))
                return false;
            // A file that is there but cannot be read keeps what it holds.
            const auto old = ReadSmallFile(path);
            struct stat st {};
            if (!old && stat(path.c_str(), &st) == 0)
                return false;
            const std::string text = change(old.value_or(""));
            const std::vector<std::uint8_t> bytes(text.begin(), text.end());
            return forms::SaveFileReplacing(path, bytes) == forms::SaveResult::Saved;
        },
        kWriteDeadline);
    return saved.value_or(false);
}

}  // namespace

std::optional<Ear> EarInSettings(std::string_view settings)
{
    const EarName* found = NamedInSettings(settings, kEarKey, kEarNames);
    return found ? std::optional<Ear>(found->ear) : std::nullopt;
}

std::string_view EarWord(Ear ear)
{
    for (const EarName& known : kEarNames) {
        if (known.ear == ear)
            return known.name;
    }
    return {};
}

std::string SettingsWithEar(std::string_view settings, Ear ear)
{
    return SettingsWithValue(settings, kEarKey, EarWord(ear));
}

Ear LoadEarSetting()
{
    const auto text = ReadSettings();
    const auto ear = text ? EarInSettings(*text) : std::nullopt;
    return ear.value_or(Ear::Both);
}

bool SaveEarSetting(Ear ear)
{
    return WriteSettings([ear](std::string_view old) { return SettingsWithEar(old, ear); });
}

std::string_view CheckKindWord(CheckKind kind)
{
    for (const CheckKindName& known : kCheckKindNames) {
        if (known.kind == kind)
            return known.name;
    }
    return {};
}

std::optional<CheckKind> CheckKindInSettings(std::string_view settings)
{
    const CheckKindName* found = NamedInSettings(settings, kCheckKindKey, kCheckKindNames);
    return found ? std::optional<CheckKind>(found->kind) : std::nullopt;
}

std::string SettingsWithCheckKind(std::string_view settings, CheckKind kind)
{
    return SettingsWithValue(settings, kCheckKindKey, CheckKindWord(kind));
}

CheckKind LoadCheckKindSetting()
{
    const auto text = ReadSettings();
    const auto kind = text ? CheckKindInSettings(*text) : std::nullopt;
    return kind.value_or(CheckKind::Staircase);
}

bool SaveCheckKindSetting(CheckKind kind)
{
    return WriteSettings([kind](std::string_view old) { return SettingsWithCheckKind(old, kind); });
}

}  // namespace tavolen::settings
