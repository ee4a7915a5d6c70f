#pragma once
// Areas of the island map: which levels each holds, and the background of each.
// Provisional: the map and the treasure boxes come with the island map.
#include "platform/framework/FrameworkComponent.h"

#include <map>
#include <vector>

class DRArea;

class AreaComponent : public platform::FrameworkComponent
{
public:
    void InitAreaData();
    // The last level of the game: the largest MaxLv of all areas (0 without areas).
    int GetGameMaxLevel() const;
    int GetMapCount() const { return static_cast<int>(_areaOrder.size()); }
    // The area holding a level, 1 when no area does.
    int GetAreaIdOfLevel(int levelId) const;
    // The area of the newest unlocked level; while that level has just been unlocked and is the
    // first of its area, still the area before it, so the old area can finish its celebration.
    const DRArea* GetCurArea() const;
    // GetCurArea's id, 1 without areas: it picks the island's look of the board.
    int GetCurAreaId() const;
    void RegistAreaBg(std::vector<platform::GameObject*> bgs) { _areaBgs = std::move(bgs); }
    // Only the current area's game background stays on.
    void ShowCurrentGameBg();
    const std::vector<platform::GameObject*>& AreaBgs() const { return _areaBgs; }

private:
    std::map<int, const DRArea*> _areas;
    std::vector<const DRArea*> _areaOrder; // as the table lists them
    std::vector<platform::GameObject*> _areaBgs;
};
