/*
 * Duplicates a ball record by value, then resets its timed-mode loading flag.
 */
#include "levels/BallData.h"

BallData BallData::Copy() const
{
    BallData c = *this;
    c.IsTimeMode = false;
    return c;
}
