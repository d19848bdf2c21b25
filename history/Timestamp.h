#pragma once
// UTC times as the history writes them.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tavolen::history {

using Clock = std::chrono::system_clock;

// ISO 8601 with milliseconds: "2026-12-20T08:03:05.123Z".
std::string IsoUtc(Clock::time_point time);
// Reads what IsoUtc writes (milliseconds optional); nullopt for anything else.
std::optional<Clock::time_point> ParseIsoUtc(std::string_view text);
// Compact and free of colons, for file names: "20261220T080305Z".
std::string FileStampUtc(Clock::time_point time);

}  // namespace tavolen::history
