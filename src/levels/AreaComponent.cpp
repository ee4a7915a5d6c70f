/*
 * Loads the area table once into two views of the same rows, a map for lookups by id and a list in
 * table order, and answers the map screen's questions from them. InitAreaData has to run first;
 * until then the queries fall back to their defaults. The current area is worked out afresh from
 * the player's progress on each call, and the star count and the visible background follow from
 * it.
 */
#include "levels/AreaComponent.h"

#include "levels/DRArea.h"
#include "levels/LevelComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/DataTableComponent.h"
#include "shell/GameEntry.h"
#include "shell/UserDataComponent.h"

#include <algorithm>
#include <string>

void AreaComponent::InitAreaData()
{
    // Emptying both views first lets a second call reload the table without listing areas twice.
    // If the table is missing they stay empty.
    _areas.clear();
    _areaOrder.clear();
    auto* table = GameEntry::DataTable()->GetDataTable<DRArea>();
    if (table == nullptr)
        return;
    for (const DRArea* row : table->GetAllDataRows()) {
        // The pointers are borrowed from the table. On a repeated id the map keeps the later row
        // while the list keeps both.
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
    // The map runs in id order, so where ranges overlap the lowest id wins.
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
        // With areas 1-10 and 11-20, a newly opened level 11 still gives area 1; once the flag
        // drops it gives area 2. The first area has no predecessor, so it falls through to its own
        // row.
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
    // Ids count from 1 and backgrounds from 0, so area 3 turns on entry 2. An index past the list
    // turns them all off.
    const int index = GetCurAreaId() - 1;
    for (std::size_t i = 0; i < _areaBgs.size(); ++i)
        if (_areaBgs[i] != nullptr)
            _areaBgs[i]->setActive(static_cast<int>(i) == index);
}

int AreaComponent::GetCurAreaStar() const
{
    const DRArea* area = GetCurArea();
    return area != nullptr ? GetAreaStar(area->Id()) : 0;
}

int AreaComponent::GetAreaStar(int area) const
{
    auto it = _areas.find(area);
    const UserDataComponent* user = GameEntry::UserData();
    if (it == _areas.end() || user == nullptr)
        return 0;
    int stars = 0;
    for (int lv = it->second->MinLv(); lv <= it->second->MaxLv(); ++lv)
        stars += user->GetStar(lv);
    return stars;
}

std::string AreaComponent::GetAreaName(int area) const
{
    auto it = _areas.find(area);
    return it != _areas.end() ? it->second->AreaName() : std::string();
}

int AreaComponent::GetAreaMinLv(int area) const
{
    auto it = _areas.find(area);
    return it != _areas.end() ? it->second->MinLv() : 0;
}

int AreaComponent::GetAreaMaxLv(int area) const
{
    auto it = _areas.find(area);
    return it != _areas.end() ? it->second->MaxLv() : 0;
}

std::string AreaComponent::CheckAreas() const
{
    if (_areaOrder.empty())
        return "the area table has no areas";
    // Ranges 1-10 and 11-20 move this from 1 to 11 to 21. Only the first problem found is
    // reported.
    int next = 1; // the first level no area has held yet
    for (std::size_t i = 0; i < _areaOrder.size(); ++i) {
        const DRArea* row = _areaOrder[i];
        const std::string name = "area " + std::to_string(row->Id());
        if (row->Id() != static_cast<int>(i) + 1)
            return name + " is listed " + std::to_string(i + 1) + ". (ids must run 1, 2, ... in map order)";
        if (row->MaxLv() < row->MinLv())
            return name + " ends (level " + std::to_string(row->MaxLv()) + ") before it begins (level " +
                   std::to_string(row->MinLv()) + ")";
        // With next at 11, a start at 12 reports level 11 and a start at 15 reports levels 11-14.
        if (row->MinLv() > next)
            return next == row->MinLv() - 1 ? "no area holds level " + std::to_string(next)
                                            : "no area holds levels " + std::to_string(next) + "-" +
                                                  std::to_string(row->MinLv() - 1);
        if (row->MinLv() < next)
            return name + " starts at level " + std::to_string(row->MinLv()) +
                   ", already held by the area before it";
        next = row->MaxLv() + 1;
    }
    return {};
}
