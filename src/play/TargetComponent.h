#pragma once
// The goal of the current level and its counters: clear every ball, collect the fairies and birds
// riding in the chain, or survive a number of seconds.
#include "platform/framework/FrameworkComponent.h"
#include "shell/SharedTypes.h"

#include <vector>

// What a collect level asks for. CollectionType is a bit set: 1 fairies, 2 birds, 3 both, 0 none.
struct CollectionConfigData
{
    int CollectionType = 0;
    int FairyNum = 0;
    int BirdNum = 0;
};

class TargetComponent : public platform::FrameworkComponent
{
public:
    // The counts of a level's bird and fairy positions.
    static CollectionConfigData GetCollectionConfigData(const std::vector<int>& birdBallPos,
                                                        const std::vector<int>& fairyBallPos);

    // A level started from the menu: the time for TimeOut, the collection for Collections; the
    // other fields keep their values.
    void StartGame(TargetType targetType, int type, int fairyNum, int birdNum, int totalSeconds);
    // A level restarted after a defeat: the current level's target again, read from the level
    // component. TotalTime keeps its value.
    void Retry();
    // The same from the current level's target, mode argument and bird and fairy positions.
    void Retry(TargetType curLevelTarget, int modeArgs, const std::vector<int>& birdBallPos,
               const std::vector<int>& fairyBallPos);

    void CollectFairy() { --_curFairyNum; }
    void CollectBird() { --_curBirdNum; }

    // One second of survive time has passed; raises TargetUpdateEventArgs.
    void ReduceSecond();
    // A revive gives time back; raises TargetUpdateEventArgs.
    void AddSecond(int seconds);

    // TimeOut: the time has run out; Collections: nothing left to collect; ClearAll: always false
    // (the chain controller decides that goal itself).
    bool CheckTargetVictory() const;

    TargetType CurTargetType() const { return _curTargetType; }
    int CurCollectionType() const { return _curCollectionType; }
    int CurFairyNum() const { return _curFairyNum; }
    int CurBirdNum() const { return _curBirdNum; }
    int LastTime() const { return _lastTime; }
    int TotalTime() const { return _totalTime; }

private:
    void fireUpdate();

    TargetType _curTargetType = TargetType::ClearAll;
    int _curCollectionType = 0;
    int _curFairyNum = 0;
    int _curBirdNum = 0;
    int _lastTime = 0;
    int _totalTime = 0;
};
