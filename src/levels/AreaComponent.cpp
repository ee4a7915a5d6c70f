#include "levels/AreaComponent.h"

#include "levels/DRArea.h"
#include "levels/LevelComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/DataTableComponent.h"
#include "shell/GameEntry.h"

#include <algorithm>

void AreaComponent::InitAreaData()
{
    _areas.clear();
    _areaOrder.clear();
    auto* table = GameEntry::DataTable()->GetDataTable<DRArea>();
    if (table == nullptr)
        return;
    for (const DRArea* row : table->GetAllDataRows()) {
        _areas[row->Id()] = row;
        _areaOrder.push_back(row);
    }
}

int AreaComponent::GetGameMaxLevel() const
{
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
    return 1;
}

const DRArea* AreaComponent::GetCurArea() const
{
    const LevelComponent* level = GameEntry::Level();
    if (level == nullptr)
        return nullptr;
    const int p = level->PassedLevelId();
    for (const DRArea* row : _areaOrder) {
        if (p < row->MinLv() || p > row->MaxLv())
            continue;
        if (level->IsOpenCurLevel && p == row->MinLv()) {
            auto before = _areas.find(row->Id() - 1);
            if (before != _areas.end())
                return before->second;
        }
        return row;
    }
    return nullptr;
}

int AreaComponent::GetCurAreaId() const
{
    const DRArea* area = GetCurArea();
    return area != nullptr ? area->Id() : 1;
}

void AreaComponent::ShowCurrentGameBg()
{
    const int index = GetCurAreaId() - 1;
    for (std::size_t i = 0; i < _areaBgs.size(); ++i)
        if (_areaBgs[i] != nullptr)
            _areaBgs[i]->setActive(static_cast<int>(i) == index);
}
