/*
 * Indexes the revive price rows by their count, so that a lookup can find the matching row or fall
 * back to the last one.
 */
#include "meta/ResurrectionComponent.h"

#include "levels/DRResurrection.h"
#include "platform/framework/DataTableComponent.h"
#include "shell/GameEntry.h"

#include <algorithm>

void ResurrectionComponent::InitResurrectionData()
{
    _resurrectionsData.clear();
    _maxResurrectionTimes = 0;
    auto* tables = GameEntry::DataTable();
    auto* table = tables != nullptr ? tables->GetDataTable<DRResurrection>() : nullptr;
    if (table == nullptr)
        return;
    for (const DRResurrection* row : table->GetAllDataRows()) {
        _maxResurrectionTimes = std::max(_maxResurrectionTimes, row->Times());
        // If two rows share a Times value, the later one replaces the earlier.
        _resurrectionsData[row->Times()] = row;
    }
}

const DRResurrection* ResurrectionComponent::GetResurrection(int times) const
{
    if (_resurrectionsData.empty())
        return nullptr;
    // A count below the first row (never asked by the game) pays the first row, not nothing.
    auto it = _resurrectionsData.lower_bound(std::min(times, _maxResurrectionTimes));
    // With rows 1, 2 and 4, a count of 3 takes row 4, the next one up, and a count of 9 is first
    // lowered to 4.
    return it != _resurrectionsData.end() ? it->second : _resurrectionsData.rbegin()->second;
}
