#pragma once
// Owns the game's levels: loads every level and rail file at start-up, answers questions about a
// level, records a won level and keeps the ball lists of prepared levels.
// Provisional: the data side is complete; preparing the balls as entities (LoadBalls, GetBalls,
// GetTimeBalls) comes with the game flow and only remembers the level asked for until then.
#include "levels/LevelBallLists.h"
#include "levels/LevelCatalog.h"
#include "platform/framework/FrameworkComponent.h"
#include "shell/SharedTypes.h"

#include <string>
#include <vector>

enum class LoadLvState : int
{
    None = 0,
    Loading = 1,
    Loaded = 2,
};

class LevelComponent : public platform::FrameworkComponent
{
public:
    // Start-up: asks the resource module for levels 1..MaxLevel and rails 1..MaxRail and fires
    // LoadLevelCompleteArgs once every request has answered; files that cannot be used are logged
    // with their reason and left out.
    void InitLevelData();

    int MaxLevel = 0;
    bool IsOpenCurLevel = false;
    int MaxRail = LevelCatalog::DefaultMaxRail;
    int CurLevelId = 1;
    int PassedLevelId() const;

    // The level's configuration; none for a level that did not load.
    const LevelConfig* LoadLevelData(int level) const;
    const LevelConfig* LoadCurLevelData() const { return LoadLevelData(CurLevelId); }
    // The rail with that id, or rail 1 when there is none.
    const RailConfig* GetRailConfig(int railId) const { return _catalog.GetRailConfig(railId); }
    bool IsDifficult(int lv) const { return _catalog.IsDifficult(lv); }
    int GetLvMode(int level) const { return _catalog.GetLvMode(level); }
    TargetType GetCurLvTarget() const { return static_cast<TargetType>(GetLvMode(CurLevelId)); }
    // lv = -1 means the current level.
    int GetLvModeArgs(int lv = -1) const { return _catalog.GetLvModeArgs(lv == -1 ? CurLevelId : lv); }
    void GetCollectData(std::vector<int>& birds, std::vector<int>& fairy, int lv = -1) const
    {
        _catalog.GetCollectData(birds, fairy, lv == -1 ? CurLevelId : lv);
    }
    // Records a won level with its stars; the newest unlocked level unlocks the next one.
    void PassLevel(int star);
    bool IsPassedAllLevel() const { return CurLevelId >= MaxLevel; }

    // Starts preparing level lv's balls (provisional: remembers lv).
    void LoadBalls(int lv);
    bool CheckHasLoadedBalls() const
    {
        return _loadBallState != LoadLvState::None && _loadLvId == CurLevelId;
    }

    const LevelCatalog& Catalog() const { return _catalog; }
    LevelBallLists& BallLists() { return _ballLists; }
    bool IsLoadComplete() const { return _loadComplete; }

private:
    void onLoaded();

    LevelCatalog _catalog;
    LevelBallLists _ballLists;
    LoadLvState _loadBallState = LoadLvState::None;
    LoadLvState _loadTimeBallsState = LoadLvState::None;
    int _loadLvId = 0;
    bool _loadComplete = false;
};
