#pragma once
// Areas of the island map: which levels each holds, the stars won in the current one, and the
// game background of each.
#include "platform/framework/FrameworkComponent.h"

#include <map>
#include <string>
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
    // Stars won on the current area's levels.
    int GetCurAreaStar() const;
    // Stars won on the levels of one area (0 for an unknown area).
    int GetAreaStar(int area) const;
    bool HasArea(int area) const { return _areas.count(area) != 0; }
    // Lookups by Id; an unknown area gives "" and 0.
    std::string GetAreaName(int area) const;
    int GetAreaMinLv(int area) const;
    int GetAreaMaxLv(int area) const;
    // The rows in table order.
    const std::vector<const DRArea*>& GetAllAreas() const { return _areaOrder; }
    // What is wrong with the table for the map: ids not 1, 2, ... in order, a level of 1 ... the
    // last level held by no area or by two, a range upside down. Empty when it is sound.
    std::string CheckAreas() const;
    void RegistAreaBg(std::vector<platform::GameObject*> bgs) { _areaBgs = std::move(bgs); }
    // Only the current area's game background stays on.
    void ShowCurrentGameBg();
    const std::vector<platform::GameObject*>& AreaBgs() const { return _areaBgs; }

private:
    std::map<int, const DRArea*> _areas;
    std::vector<const DRArea*> _areaOrder; // as the table lists them
    std::vector<platform::GameObject*> _areaBgs;
};
