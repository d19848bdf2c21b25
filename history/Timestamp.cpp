#include "history/Timestamp.h"

#include <cstdio>
#include <ctime>

namespace tavolen::history {
namespace {

std::tm Utc(Clock::time_point time)
{
    const std::time_t seconds = Clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    return parts;
}

}  // namespace

std::string IsoUtc(Clock::time_point time)
{
    const std::tm t = Utc(time);
    const auto millis = std::chrono::floor<std::chrono::milliseconds>(time.time_since_epoch()).count() % 1000;
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec, static_cast<int>(millis < 0 ? millis + 1000 : millis));
    return text;
}

std::optional<Clock::time_point> ParseIsoUtc(const std::string& text)
{
    std::tm t{};
    int millis = 0;
    int used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour,
                    &t.tm_min, &t.tm_sec, &used) != 6)
        return std::nullopt;
    std::string rest = text.substr(static_cast<std::size_t>(used));
    if (rest.size() == 5 && rest[0] == '.' && std::sscanf(rest.c_str(), ".%3d", &millis) == 1)
        rest = rest.substr(4);
    if (rest != "Z")
        return std::nullopt;
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    const std::time_t seconds = timegm(&t);
    return Clock::from_time_t(seconds) + std::chrono::milliseconds(millis);
}

std::string FileStampUtc(Clock::time_point time)
{
    const std::tm t = Utc(time);
    char text[80];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
    return text;
}

}  // namespace tavolen::history
