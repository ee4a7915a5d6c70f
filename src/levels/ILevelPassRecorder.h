#pragma once
// Hears of the newest unlocked level passed for the first time (analytics, above this floor).
class ILevelPassRecorder
{
public:
    virtual ~ILevelPassRecorder() = default;
    virtual void RecordPassLevel(int lvId) = 0;
};
