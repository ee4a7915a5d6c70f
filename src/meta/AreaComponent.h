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
    // The area holding a level, 1 when no area does.
    int GetAreaIdOfLevel(int levelId) const;
    void RegistAreaBg(std::vector<platform::GameObject*> bgs) { _areaBgs = std::move(bgs); }
    const std::vector<platform::GameObject*>& AreaBgs() const { return _areaBgs; }

private:
    std::map<int, const DRArea*> _areas;
    std::vector<platform::GameObject*> _areaBgs;
};
