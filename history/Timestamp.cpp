/*
 * Writes UTC times as text and reads the ISO form back. Both writers split the time through Utc,
 * while the reader checks length, separators, digits and ranges and gives nullopt at the first
 * misfit, so a malformed time never becomes a wrong one.
 */
#include "history/Timestamp.h"

#include <cstdio>
#include <ctime>

namespace tavolen::history {
namespace {

std::tm Utc(Clock::time_point time)
{
    // Floor, not a cut toward zero, so that a time before 1970 gets the second it lies in: 1 ms
    // before the epoch is 23:59:59, not 00:00:00.
    const std::time_t seconds = Clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    return parts;
}

}  // namespace

std::string IsoUtc(Clock::time_point time)
{
    const std::tm t = Utc(time);
    // The remainder is negative before 1970; there -1 is written as -1 + 1000 = 999.
    const auto millis = std::chrono::floor<std::chrono::milliseconds>(time.time_since_epoch()).count() % 1000;
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec, static_cast<int>(millis < 0 ? millis + 1000 : millis));
    return text;
}

// Read by hand rather than by sscanf and timegm: a window with ten thousand runs reads as many.
std::optional<Clock::time_point> ParseIsoUtc(std::string_view text)
{
    // "YYYY-MM-DDTHH:MM:SSZ" or "YYYY-MM-DDTHH:MM:SS.mmmZ"
    if (text.size() != 20 && text.size() != 24)
        return std::nullopt;
    // Gives -1 for anything but digits, signs and spaces included, and the range checks below
    // refuse it.
    const auto number = [&text](std::size_t at, std::size_t digits) -> int {
        int value = 0;
        for (std::size_t i = at; i < at + digits; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' || text.back() != 'Z')
        return std::nullopt;
    const bool withMillis = text.size() == 24;
    if (withMillis && text[19] != '.')
        return std::nullopt;
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    const int millis = withMillis ? number(20, 3) : 0;
    // Second 60 is let in for leap seconds and runs over: 23:59:60 becomes 00:00:00 of the next
    // day. The upper limits of month and day are left to date.ok(), which also refuses 30
    // February.
    if (year < 0 || month < 0 || day < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 60 || millis < 0)
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok())
        return std::nullopt;
    return time_point_cast<Clock::duration>(sys_days(date) + hours(hour) + minutes(minute) + seconds(second) +
                                            milliseconds(millis));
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
