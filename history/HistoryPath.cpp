/*
 * Works out the history path from the environment, with the password database as the last resort
 * for the home folder; it builds the string and creates no folder.
 */
#include "history/HistoryPath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace tavolen::history {
namespace {

bool IsAbsolute(const char* path)
{
    // An empty value fails too, as its first character is the terminator.
    return path && path[0] == '/';
}

std::string HomeFolder(const EnvironmentLookup& getenv)
{
    if (const char* home = getenv("HOME"); IsAbsolute(home))
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with a null `found` when the user has no entry. pw_dir points into
    // `buffer`, so it is copied into the result before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && IsAbsolute(found->pw_dir))
        return found->pw_dir;
    return {};
}

}  // namespace

std::string DefaultHistoryPath(const EnvironmentLookup& lookup)
{
    const EnvironmentLookup getenv = lookup ? lookup : [](const char* name) { return std::getenv(name); };
    std::string data;
    if (const char* xdg = getenv("XDG_DATA_HOME"); IsAbsolute(xdg)) {
        data = xdg;
    } else {
        const std::string home = HomeFolder(getenv);
        if (home.empty())
            return {};
        data = home + "/.local/share";
    }
    // "/data//" is trimmed to "/data" before the rest is added; a lone "/" is kept.
    while (data.size() > 1 && data.back() == '/')
        data.pop_back();
    return data + "/tavolen/history.sqlite3";
}

}  // namespace tavolen::history
