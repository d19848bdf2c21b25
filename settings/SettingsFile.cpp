/*
 * Reads and changes single keys of a small text file by scanning or rebuilding its whole text. A
 * load finds the path from the environment, reads the file under a deadline and copies out the
 * value. A save does its folder creation, reading, rebuilding and replacing inside one deadline
 * call, so that these steps share a single time limit. The text functions touch no files, and
 * ValueFor alone decides for both directions whether a line belongs to a key.
 */
#include "settings/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "forms/SafeFile.h"
#include "settings/Deadline.h"

namespace tavolen::settings {
namespace {

constexpr char kFolderName[] = "tavolen";
constexpr char kFileName[] = "settings.conf";
// Holds no '=', so ValueFor never takes it for a setting and later rewrites copy it through.
constexpr char kHeader[] = "# Tavolen settings\n";
// A settings file is a few lines; anything much larger is not one of ours.
constexpr std::size_t kMaxFileSize = 64 * 1024;
constexpr std::chrono::milliseconds kReadDeadline{2000};
constexpr std::chrono::milliseconds kWriteDeadline{3000};

// The result is a view into the caller's text, so it lives only as long as that text. Dropping
// '\r' lets lines with CRLF endings match too.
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
    // The first '=' splits the line, so a value may itself contain one: "a = b=c" gives key "a"
    // and value "b=c".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || Trim(line.substr(0, equals)) != key)
        return std::nullopt;
    return Trim(line.substr(equals + 1));
}

// A final newline adds no empty last line: "a\nb" and "a\nb\n" both visit "a" and "b". Blank lines
// in between are visited.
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
    // Filled only once end of file is reached, so a read that fails halfway yields nothing rather
    // than a cut-off text.
    std::optional<std::string> text;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) <= kMaxFileSize) {
        std::string content;
        char buffer[4096];
        for (;;) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            // Checked again while reading, since the file can grow after fstat. The negative case
            // must come first, before the cast to an unsigned size.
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
    // Starts past the leading slash: "/home/u/.config" makes "/home", then "/home/u", then the
    // whole path, where find returns npos and substr takes everything.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string prefix = folder.substr(0, slash);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    // EEXIST above is also what a plain file in the way gives, so the end result is checked here.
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

std::optional<std::string_view> ValueInSettings(std::string_view settings, std::string_view key)
{
    std::optional<std::string_view> found;
    ForEachLine(settings, [&](std::string_view line) {
        // An empty value counts as found: after "ear=left", a later "ear=" gives an empty view,
        // not nothing.
        if (const auto value = ValueFor(line, key))
            found = value;
    });
    return found;
}

std::string SettingsWithValue(std::string_view settings, std::string_view key, std::string_view value)
{
    const std::string keyLine = std::string(key) + "=" + std::string(value);

    std::string text;
    bool written = false;
    ForEachLine(settings, [&](std::string_view line) {
        if (ValueFor(line, key)) {
            // Returns before the newline is added, so a duplicate leaves no blank line. Setting
            // ear to right in "ear=left\nx=1\near=both" gives "ear=right\nx=1\n".
            if (written)
                return;
            text += keyLine;
            written = true;
        } else {
            text += line;
        }
        text += '\n';
    });
    // Empty only when the settings were, as the first line visited always adds at least a newline.
    if (text.empty())
        text = kHeader;
    if (!written)
        text += keyLine + "\n";
    return text;
}

std::optional<std::string> LoadSettingValue(std::string_view key)
{
    const std::string path = SettingsFilePath();
    if (path.empty())
        return std::nullopt;
    const auto text = CallWithDeadline<std::optional<std::string>>([path] { return ReadSmallFile(path); },
                                                                   kReadDeadline);
    // The outer optional is empty when the deadline passed, the inner one when the file gave no
    // text.
    if (!text || !*text)
        return std::nullopt;
    const auto value = ValueInSettings(**text, key);
    // Copied into a string because the view points into the local text.
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

bool SaveSettingValue(std::string_view key, std::string_view value)
{
    const std::string path = SettingsFilePath();
    if (path.empty())
        return false;
    // Captures own copies, as key and value are only views of the caller's storage.
    const auto saved = CallWithDeadline<bool>(
        [path, key = std::string(key), value = std::string(value)] {
            if (!MakeFolders(path.substr(0, path.rfind('/'))))
                return false;
            // A file that is there but cannot be read keeps what it holds.
            const auto old = ReadSmallFile(path);
            struct stat st {};
            if (!old && stat(path.c_str(), &st) == 0)
                return false;
            const std::string text = SettingsWithValue(old.value_or(""), key, value);
            const std::vector<std::uint8_t> bytes(text.begin(), text.end());
            return forms::SaveFileReplacing(path, bytes) == forms::SaveResult::Saved;
        },
        kWriteDeadline);
    return saved.value_or(false);
}

}  // namespace tavolen::settings
