#pragma once
// Where the history lives: $XDG_DATA_HOME/tavolen/history.sqlite3, or under ~/.local/share when
// XDG_DATA_HOME is unset, empty or not absolute (the XDG base directory rule).

#include <functional>
#include <string>

namespace tavolen::history {

using EnvironmentLookup = std::function<const char*(const char* name)>;

// Empty when no absolute folder can be found (no XDG_DATA_HOME, no HOME, no password entry).
std::string DefaultHistoryPath(const EnvironmentLookup& getenv = {});

}  // namespace tavolen::history
