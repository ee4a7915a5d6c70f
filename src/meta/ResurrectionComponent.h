#pragma once
// Revive prices by revive count: the n-th revive of a level play pays the row whose Times is n,
// and every revive past the last row pays what the last row asks.
#include "platform/framework/FrameworkComponent.h"

#include <map>

class DRResurrection;

class ResurrectionComponent : public platform::FrameworkComponent
{
public:
    // Reads the "Resurrection" table; once, at start-up.
    void InitResurrectionData();
    // The price row for the revive count, none before loading or with an empty table.
    const DRResurrection* GetResurrection(int times) const;
    int MaxResurrectionTimes() const { return _maxResurrectionTimes; }

private:
    std::map<int, const DRResurrection*> _resurrectionsData;
    int _maxResurrectionTimes = 0;
};
