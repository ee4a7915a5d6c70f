#pragma once
// The record's time base: persisted time stamps are seconds (or minutes) since 2022-01-01 00:00:00
// of the device's local clock. "Now" can be replaced so tests and tools control the calendar.
#include <chrono>
#include <functional>
#include <string>

using DateTime = std::chrono::system_clock::time_point;

class TimeUtility
{
public:
    // Local 2022-01-01 00:00:00.
    static DateTime TimeBase();
    static double GetTotalSeconds(DateTime dateTime);
    static double GetNowTotalSeconds();
    static double GetNowTotalMinutes();
    static DateTime GetSecondDataTime(double seconds);

    // The local clock. SetNowProvider(nullptr) restores the system clock.
    static DateTime Now();
    static void SetNowProvider(std::function<DateTime()> provider);

    // Calendar helpers on local time.
    static DateTime MakeLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // 00:00:00 of the local day holding t.
    static DateTime LocalMidnight(DateTime t);
    // 00:00:00 of the next local calendar day (a DST day is 23 or 25 hours long).
    static DateTime NextLocalMidnight(DateTime t);
    static DateTime TodayMidnight() { return LocalMidnight(Now()); }
    // Sunday 0 ... Saturday 6.
    static int DayOfWeek(DateTime t);
    // "hh:mm:ss" and "mm:ss" of a non-negative span (negative spans print as zero).
    static std::string FormatHhMmSs(double seconds);
    static std::string FormatMmSs(double seconds);
};
