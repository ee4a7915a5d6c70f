/*
 * Indexes the area table's rows by id and answers level questions from their ranges; InitAreaData
 * must run first, and the rows stay in the table, so the table must outlive the index.
 */
#include "meta/AreaComponent.h"

#include "levels/DRArea.h"
#include "platform/framework/DataTableComponent.h"
#include "shell/GameEntry.h"

#include <algorithm>

void AreaComponent::InitAreaData()
{
    _areas.clear();
    auto* table = GameEntry::DataTable()->GetDataTable<DRArea>();
    if (table == nullptr)
        return;
    for (const DRArea* row : table->GetAllDataRows())
        _areas[row->Id()] = row;
}

int AreaComponent::GetGameMaxLevel() const
{
    // Stays 0 when no areas are loaded.
    int maxLevel = 0;
    for (auto& [id, row] : _areas)
        maxLevel = std::max(maxLevel, row->MaxLv());
    return maxLevel;
}

int AreaComponent::GetAreaIdOfLevel(int levelId) const
{
    for (auto& [id, row] : _areas)
        if (levelId >= row->MinLv() && levelId <= row->MaxLv())
            return id;
    // A level outside every range, such as 0 when ranges start at 1, falls back to area 1.
    return 1;
}
