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

std::string FileStampUtc(Clock::time_point time)
{
    const std::tm t = Utc(time);
    char text[80];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
    return text;
}

}  // namespace tavolen::history
