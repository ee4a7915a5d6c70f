/*
 * Converts between clock time points, local calendar dates and the plain second counts that get
 * stored. Calendar work runs through two helpers, one splitting a time point into local fields and
 * one joining fields back, so day steps are taken on dates and not in blocks of 86400 seconds. The
 * current time is read through one replaceable provider shared by the whole program.
 */
#include "shell/TimeUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

std::function<DateTime()>& nowProvider()
{
    static std::function<DateTime()> provider;
    return provider;
}

std::tm toLocal(DateTime t)
{
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return tm;
}

DateTime fromLocal(std::tm tm)
{
    // A flag carried over from toLocal belongs to the original hour; -1 makes mktime work out
    // daylight saving anew for the changed fields.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

int wholeSeconds(double seconds)
{
    // Written as a negation so that NaN, for which the comparison is false, also gives 0.
    if (!(seconds > 0))
        return 0;
    double s = std::floor(seconds);
    return s > 2147483647.0 ? 2147483647 : static_cast<int>(s);
}

} // namespace

DateTime TimeUtility::TimeBase()
{
    return MakeLocal(2022, 1, 1);
}

double TimeUtility::GetTotalSeconds(DateTime dateTime)
{
    return std::chrono::duration<double>(dateTime - TimeBase()).count();
}

double TimeUtility::GetNowTotalSeconds()
{
    return GetTotalSeconds(Now());
}

double TimeUtility::GetNowTotalMinutes()
{
    return GetNowTotalSeconds() / 60.0;
}

DateTime TimeUtility::GetSecondDataTime(double seconds)
{
    // Stamps come from the save file: keep them inside what the clock type can hold.
    constexpr double kLimit = 5e9; // about 158 years either way
    // NaN would pass through std::clamp unchanged. An infinity becomes the time base, not one of
    // the limits.
    if (!std::isfinite(seconds))
        seconds = 0;
    seconds = std::clamp(seconds, -kLimit, kLimit);
    auto span = std::chrono::duration_cast<DateTime::duration>(std::chrono::duration<double>(seconds));
    return TimeBase() + span;
}

DateTime TimeUtility::Now()
{
    if (nowProvider())
        return nowProvider()();
    return std::chrono::system_clock::now();
}

void TimeUtility::SetNowProvider(std::function<DateTime()> provider)
{
    nowProvider() = std::move(provider);
}

DateTime TimeUtility::MakeLocal(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return fromLocal(tm);
}

DateTime TimeUtility::LocalMidnight(DateTime t)
{
    std::tm tm = toLocal(t);
    tm.tm_hour = 0;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    return fromLocal(tm);
}

DateTime TimeUtility::NextLocalMidnight(DateTime t)
{
    std::tm tm = toLocal(t);
    // mktime carries the overflow, so 31 January becomes day 32 and then 1 February. A time
    // already at midnight still moves on to the next date.
    tm.tm_mday += 1;
    tm.tm_hour = 0;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    return fromLocal(tm);
}

int TimeUtility::DayOfWeek(DateTime t)
{
    return toLocal(t).tm_wday;
}

std::string TimeUtility::FormatHhMmSs(double seconds)
{
    int s = wholeSeconds(seconds);
    char buf[32];
    // 3725.9 is cut to 3725 and prints 01:02:05; hours do not wrap, so 360000 prints 100:00:00.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600, (s / 60) % 60, s % 60);
    return buf;
}

std::string TimeUtility::FormatMmSs(double seconds)
{
    int s = wholeSeconds(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", (s / 60) % 60, s % 60);
    return buf;
}
