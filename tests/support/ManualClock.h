/*
 * Puts a settable time behind TimeUtility's "now" until the object is destroyed.
 */
#pragma once
#include "shell/TimeUtility.h"

#include <chrono>

// Replaces "now" for the lifetime of the object.
class ManualClock
{
public:
    explicit ManualClock(DateTime start) : now(start)
    {
        // The provider reads the member on each call, so changes to `now` show at once.
        TimeUtility::SetNowProvider([this] { return now; });
    }
    ~ManualClock() { TimeUtility::SetNowProvider(nullptr); }
    void advanceMinutes(double m)
    {
        now += std::chrono::duration_cast<DateTime::duration>(std::chrono::duration<double>(m * 60));
    }
    double seconds() const { return TimeUtility::GetTotalSeconds(now); }
    DateTime now;
};
